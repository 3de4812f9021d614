// The program: builds the form and its window, loads the settings, shows the
// window and dispatches the user's actions until termination is asked for.
// An error nothing else caught shows in the error box, and the program then
// ends with exit code 1.
#pragma once

#include <windows.h>

int run_application(HINSTANCE instance);

// DLLs load from the system folder only. The program runs elevated, and the
// open-file dialog leaves the current folder wherever the user browsed,
// which the default search order includes.
void restrict_dll_search();
