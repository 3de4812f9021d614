// The text the error box shows for an error's message.
#pragma once

#include <string>

// The message with a full stop added when it is not empty and its last
// character sorts after "."; "value" gets one, "file." gets none.
std::string error_box_text(const std::string& message);

// The message of the error being handled; called inside a handler. An
// exception's own text, or "Not enough memory" when memory ran out, or "An
// unexpected error occurred" for what is not a standard exception. Making it
// takes no memory: it holds as long as the handler runs.
const char* current_error_message() noexcept;
