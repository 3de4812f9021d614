#include "window_update.h"

#include "error.h"
#include "option_values.h"
#include "system_message.h"
#include "window_change.h"

static_assert(resizer::k_caption == WS_CAPTION);
static_assert(resizer::k_thick_frame == WS_THICKFRAME);
static_assert(resizer::k_system_menu == WS_SYSMENU);
static_assert(resizer::k_minimize_box == WS_MINIMIZEBOX);
static_assert(resizer::k_maximize_box == WS_MAXIMIZEBOX);
static_assert(resizer::k_dialog_modal_frame == WS_EX_DLGMODALFRAME);
static_assert(resizer::k_window_edge == WS_EX_WINDOWEDGE);
static_assert(resizer::k_client_edge == WS_EX_CLIENTEDGE);
static_assert(resizer::k_static_edge == WS_EX_STATICEDGE);
static_assert(k_access_denied == ERROR_ACCESS_DENIED);

namespace {

using resizer::Frame;
using resizer::Rect;
using resizer::Styles;

// The error of the call that just failed. The window of a program that runs
// as administrator refuses with ERROR_ACCESS_DENIED.
Error refused(const OptionValues& values) {
  const DWORD code = GetLastError();
  return window_not_changed(values.title, code, system_message(code));
}

template <class Function>
Function user32_function(const char* name) {
  return reinterpret_cast<Function>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), name)));
}

// The frame the system gives the window with these styles, at the window's
// density where the system knows one for each window (Windows 10 1607 on),
// else at the system's.
Frame frame_of(HWND hwnd, const Styles& styles) {
  using DpiOf = UINT(WINAPI*)(HWND);
  using AdjustForDpi = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
  const auto dpi_of = user32_function<DpiOf>("GetDpiForWindow");
  const auto adjust_for_dpi = user32_function<AdjustForDpi>("AdjustWindowRectExForDpi");
  const BOOL menu = GetMenu(hwnd) != nullptr;
  const UINT dpi = dpi_of ? dpi_of(hwnd) : 0;
  RECT r{};
  if (!dpi || !adjust_for_dpi || !adjust_for_dpi(&r, styles.style, menu, styles.ex_style, dpi)) {
    r = {};
    AdjustWindowRectEx(&r, styles.style, menu, styles.ex_style);
  }
  return {-r.left, -r.top, r.right, r.bottom};
}

Rect rect_of(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

// A style word; 0 is a value, and a failure only with an error set.
DWORD style_of(HWND hwnd, int index, const OptionValues& values) {
  SetLastError(ERROR_SUCCESS);
  const LONG_PTR style = GetWindowLongPtrW(hwnd, index);
  if (style == 0 && GetLastError() != ERROR_SUCCESS) throw refused(values);
  return static_cast<DWORD>(style);
}

void set_style(HWND hwnd, int index, DWORD style, const OptionValues& values) {
  SetLastError(ERROR_SUCCESS);
  if (SetWindowLongPtrW(hwnd, index, static_cast<LONG_PTR>(style)) == 0 &&
      GetLastError() != ERROR_SUCCESS) {
    throw refused(values);
  }
}

// The window and its monitor in the monitor's own pixels: the program is
// aware of each monitor's density.
resizer::Measured measured(HWND hwnd, const OptionValues& values) {
  RECT window, client;
  POINT corners[2];
  if (!GetWindowRect(hwnd, &window) || !GetClientRect(hwnd, &client)) throw refused(values);
  corners[0] = {client.left, client.top};
  corners[1] = {client.right, client.bottom};
  if (!ClientToScreen(hwnd, &corners[0]) || !ClientToScreen(hwnd, &corners[1])) {
    throw refused(values);
  }
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  if (!GetMonitorInfoW(MonitorFromWindow(hwnd, MONITOR_DEFAULTTONEAREST), &monitor)) {
    throw refused(values);
  }
  return {{style_of(hwnd, GWL_STYLE, values), style_of(hwnd, GWL_EXSTYLE, values)},
          rect_of(window),
          {corners[0].x, corners[0].y, corners[1].x, corners[1].y},
          rect_of(monitor.rcMonitor),
          rect_of(monitor.rcWork)};
}

}  // namespace

void change_window(HWND hwnd, const OptionValues& values) {
  if (IsIconic(hwnd) || IsZoomed(hwnd)) ShowWindow(hwnd, SW_SHOWNOACTIVATE);
  const resizer::Measured now = measured(hwnd, values);
  const resizer::Change change =
      resizer::window_change(values, now, [&](const Styles& s) { return frame_of(hwnd, s); });
  if (change.styles != now.styles) {
    set_style(hwnd, GWL_STYLE, change.styles.style, values);
    set_style(hwnd, GWL_EXSTYLE, change.styles.ex_style, values);
  }
  const Rect& r = change.window;
  if (!SetWindowPos(hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                    SWP_FRAMECHANGED | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_NOACTIVATE)) {
    throw refused(values);
  }
}
