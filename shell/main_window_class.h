// The main window's class: its procedure, its icons from the program's
// resources, its cursor and its background; its name is in window_kind.h.
#pragma once

#include <windows.h>

#include "window_kind.h"

// Registers the class of this module, once for the run.
void register_main_window_class(HINSTANCE instance, WNDPROC procedure);
