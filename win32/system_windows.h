// Window classes and windows made through the system, checked: where the
// system makes none, the error carries its message.
#pragma once

#include <windows.h>

// Registers a class of this module. One this module has registered already
// counts as registered: a window made again finds it.
void register_class(const WNDCLASSEXW& window_class);

// CreateWindowExW's window, never nothing.
HWND create_window(DWORD ex_style, const wchar_t* window_class, const wchar_t* title, DWORD style,
                   int left, int top, int width, int height, HWND parent, HMENU menu,
                   HINSTANCE instance, void* param);
