#include "dpi.h"

#include "system_library.h"

int window_dpi(HWND hwnd, int fallback) {
  using ForWindow = UINT(WINAPI*)(HWND);
  const auto for_window = system_function<ForWindow>(L"user32.dll", "GetDpiForWindow");
  const UINT dpi = for_window ? for_window(hwnd) : 0;
  return dpi ? static_cast<int>(dpi) : fallback;
}

RECT frame_at(int dpi, DWORD style, DWORD ex_style, bool menu) {
  using ForDpi = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
  const auto for_dpi = system_function<ForDpi>(L"user32.dll", "AdjustWindowRectExForDpi");
  RECT frame{};
  if (!dpi || !for_dpi || !for_dpi(&frame, style, menu, ex_style, static_cast<UINT>(dpi))) {
    frame = {};
    AdjustWindowRectEx(&frame, style, menu, ex_style);
  }
  return {-frame.left, -frame.top, frame.right, frame.bottom};
}
