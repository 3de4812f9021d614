// Functions of the system that older versions of Windows lack, bound when
// first asked for, from the system's own folder only.
#pragma once

#include <windows.h>

// The function `name` of the system DLL `module`, or nothing where that
// version of Windows has none, or cannot load from its folder alone (Vista
// and 7 without their update).
template <class Function>
Function system_function(const wchar_t* module, const char* name) {
  HMODULE loaded = GetModuleHandleW(module);
  if (!loaded) loaded = LoadLibraryExW(module, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  return loaded ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(loaded, name)))
                : nullptr;
}

// What the desktop compositor tells of a window: false where the system has
// no compositor, or the question fails.
inline bool compositor_attribute(HWND hwnd, DWORD attribute, void* value, DWORD size) {
  using GetAttribute = HRESULT(WINAPI*)(HWND, DWORD, void*, DWORD);
  const auto get = system_function<GetAttribute>(L"dwmapi.dll", "DwmGetWindowAttribute");
  return get && SUCCEEDED(get(hwnd, attribute, value, size));
}
