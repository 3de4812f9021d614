#include "system_library.h"

#include <string>

HMODULE system_library(const wchar_t* name) {
  // A DLL already loaded is found by its name alone; any other is loaded by
  // its full path, so that no folder before the system's can stand in.
  if (const HMODULE loaded = GetModuleHandleW(name)) return loaded;
  wchar_t folder[MAX_PATH];
  const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return nullptr;
  return LoadLibraryW((std::wstring(folder, length) + L"\\" + name).c_str());
}
