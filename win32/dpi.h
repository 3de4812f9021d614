// Pixel densities: the screen's, a window's, and the frame the system draws
// at one. Both programs are aware of each monitor's density.
#pragma once

#include <windows.h>

// The density of the system's screen.
int screen_dpi();

// The density of the screen a window stands on, or `fallback` where the
// system cannot tell a screen's own (before Windows 10 1607).
int window_dpi(HWND hwnd, int fallback);

// What the system's frame for these styles adds to a client area on each
// side, drawn at `dpi`; at the system's density where it cannot draw frames
// at another (before Windows 10 1607), or for a `dpi` of 0.
RECT frame_at(int dpi, DWORD style, DWORD ex_style, bool menu);
