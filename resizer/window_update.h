// The change of a window, made in one step: restored where it is minimised
// or maximised, then its new styles, then its new place and size.
#pragma once

#include <windows.h>

struct OptionValues;

// Throws, naming the values' title, with the reason where the system
// refuses.
void change_window(HWND hwnd, const OptionValues& values);
