// Finding the windows that another process shows, from outside it: for the
// tests that drive the programs and for the benchmarks that time them.
#pragma once

#include <windows.h>

#include <cstring>
#include <cwchar>

// One pass over the top-level windows: the first of `process` that is
// visible and has no parent, of class `window_class` when one is named; or
// nothing. The callback calls only the system and wcscmp, so no exception
// can leave it into EnumWindows; noexcept holds it to that.
inline HWND shown_window_of(DWORD process, const wchar_t* window_class = nullptr) {
  struct Search {
    DWORD process;
    const wchar_t* window_class;
    HWND found;
  } search{process, window_class, nullptr};
  EnumWindows(
      [](HWND hwnd, LPARAM param) noexcept CALLBACK -> BOOL {
        auto& s = *reinterpret_cast<Search*>(param);
        DWORD owner = 0;
        GetWindowThreadProcessId(hwnd, &owner);
        if (owner != s.process || !IsWindowVisible(hwnd) || GetParent(hwnd)) return TRUE;
        if (s.window_class) {
          wchar_t name[64] = {};
          GetClassNameW(hwnd, name, 64);
          if (std::wcscmp(name, s.window_class) != 0) return TRUE;
        }
        s.found = hwnd;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// The message box captioned "Kavul" that `process` shows, the resizer's
// error box, or nothing: a top-level window of the dialog boxes' class,
// visible, with exactly that caption.
inline HWND box_of(DWORD process) {
  for (HWND w = FindWindowExA(nullptr, nullptr, "#32770", "Kavul"); w;
       w = FindWindowExA(nullptr, w, "#32770", "Kavul")) {
    DWORD owner = 0;
    GetWindowThreadProcessId(w, &owner);
    char title[16] = {};
    GetWindowTextA(w, title, sizeof title);
    if (owner == process && IsWindowVisible(w) && std::strcmp(title, "Kavul") == 0) return w;
  }
  return nullptr;
}
