// Subclassing a window: a procedure of ours sees its messages before the
// procedure it stands in front of. Each of ours keeps that next procedure,
// and the object it works for, under the window and its own address, so that
// several can stand on one window, each finding its own. Our windows are
// Unicode windows, and stay so.
#pragma once

#include <windows.h>

// Puts `proc` in front of the window's procedure, working for `owner`.
void subclass(HWND hwnd, WNDPROC proc, void* owner = nullptr);

// Takes `proc` away again. It must stand in front: as after `subclass`,
// until another procedure is put in front of it.
void unsubclass(HWND hwnd, WNDPROC proc);

// The object `proc` works for on that window.
void* subclass_owner(HWND hwnd, WNDPROC proc);

// Hands a message to the procedure behind `proc`. As the window goes,
// `proc` leaves it: at WM_DESTROY if it stands in front, else after the
// window's last message (WM_NCDESTROY). Throws nothing.
LRESULT call_next(HWND hwnd, WNDPROC proc, UINT message, WPARAM wparam, LPARAM lparam) noexcept;
