// What the desktop compositor tells of a window: whether it is cloaked, and
// the frame the user sees. Vista and 7 may run without one, and Wine has
// none to ask.
#pragma once

#include <windows.h>

#include "system_library.h"

// False where the system has no compositor, or the question fails.
inline bool compositor_attribute(HWND hwnd, DWORD attribute, void* value, DWORD size) {
  using GetAttribute = HRESULT(WINAPI*)(HWND, DWORD, void*, DWORD);
  const auto get = system_function<GetAttribute>(L"dwmapi.dll", "DwmGetWindowAttribute");
  return get && SUCCEEDED(get(hwnd, attribute, value, size));
}
