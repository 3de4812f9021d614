// The error box: an error's message in a modal box with the program's title,
// the stop icon and a single OK button.
#pragma once

#include <windows.h>

// Shows the error being handled, over `owner` (or over no window); called
// inside a handler. It throws nothing: where the box's text cannot be made
// (no memory left for it), the message shows as it is.
void show_error_box(HWND owner) noexcept;
