#include "density.h"

#include "system_library.h"

int screen_dpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi;
}

// Systems before Windows 10 1607 know one density for every screen, and
// neither function.
int window_dpi(HWND hwnd, int fallback) {
  using ForWindow = UINT(WINAPI*)(HWND);
  static const auto for_window = system_function<ForWindow>(L"user32.dll", "GetDpiForWindow");
  const UINT dpi = for_window ? for_window(hwnd) : 0;
  return dpi ? static_cast<int>(dpi) : fallback;
}

SIZE window_size(int dpi, DWORD style, DWORD ex_style) {
  RECT frame{0, 0, scaled(layout::k_client_width, dpi), scaled(layout::k_client_height, dpi)};
  using ForDpi = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
  static const auto for_dpi = system_function<ForDpi>(L"user32.dll", "AdjustWindowRectExForDpi");
  if (!for_dpi || !for_dpi(&frame, style, FALSE, ex_style, static_cast<UINT>(dpi))) {
    AdjustWindowRectEx(&frame, style, FALSE, ex_style);
  }
  return {frame.right - frame.left, frame.bottom - frame.top};
}

layout::Point opening_origin(SIZE size) {
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  return layout::window_origin(size.cx, size.cy, work.left, work.top, work.right, work.bottom);
}
