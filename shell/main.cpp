/*
 * Starts the program; run_application's result becomes the exit code.
 */
#include "application.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) { return run_application(instance); }
