// Subclassing a control: a procedure of ours sees its messages first. The
// control's own procedure is kept in its user data. Our controls are
// Unicode windows, and stay so.
#pragma once

#include <windows.h>

inline WNDPROC original_proc(HWND hwnd) {
  return reinterpret_cast<WNDPROC>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

inline void subclass(HWND hwnd, WNDPROC proc) {
  SetWindowLongPtrW(hwnd, GWLP_USERDATA, GetWindowLongPtrW(hwnd, GWLP_WNDPROC));
  SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(proc));
}

inline LRESULT call_original(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  return CallWindowProcW(original_proc(hwnd), hwnd, message, wparam, lparam);
}
