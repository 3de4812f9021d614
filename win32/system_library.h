// Functions of the system's DLLs bound when first needed: those of a DLL
// that the program does not load at start (the common dialogs, the desktop
// compositor), and those that older systems lack.
#pragma once

#include <windows.h>

// The DLL of that name from the system's folder, whatever the search order,
// loaded once for the run; nothing where the system has none.
HMODULE system_library(const wchar_t* name);

// A function of a system DLL, or nothing where the system lacks the DLL or
// the function (an older Windows).
template <class Function>
Function system_function(const wchar_t* library, const char* name) {
  const HMODULE module = system_library(library);
  return module ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)))
                : nullptr;
}
