// The program: builds the form and its window, loads the settings, shows the
// window and dispatches the user's actions until termination is asked for.
#pragma once

#include <windows.h>

int run_application(HINSTANCE instance);
