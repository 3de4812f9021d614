// The main window's class: its procedure, its icons from the program's
// resources, its cursor and its background.
#pragma once

#include <windows.h>

// The class's name, which tools and tests find the window by.
inline constexpr const wchar_t* k_main_window_class = L"Tfrm_principal";

// Registers the class of this module, once for the run.
void register_main_window_class(HINSTANCE instance, WNDPROC procedure);
