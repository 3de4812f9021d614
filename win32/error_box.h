// The error box: an error's message in a modal box with the program's
// title, the stop icon and a single OK button.
#pragma once

#include <windows.h>

// Shows the error being handled over `owner` (or over no window), captioned
// `title`, one of the program's own texts; `more_style` adds to the box's
// styles (MB_SETFOREGROUND for a program with no window of its own). Called
// inside a handler. It throws nothing: where the box's text cannot be made
// (no memory left for it), the message shows as it is.
void show_error_box(HWND owner, const char* title, UINT more_style = 0) noexcept;
