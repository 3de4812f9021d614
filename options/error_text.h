// The text the error box shows for an error's message.
#pragma once

#include <string>

// The message with a full stop added when it is not empty and its last
// character sorts after "."; "value" gets one, "file." gets none.
std::string error_box_text(const std::string& message);
