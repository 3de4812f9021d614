// The opening baseline: a bare window of the dialog's size and styles with
// the same controls, of the same classes and styles, in the same containers
// at the same places, and nothing else: no form, no settings file, no fonts,
// no pictures; with the program's manifest. It ends on WM_CLOSE.
#include <windows.h>

#include <array>
#include <iterator>

#include "layout.h"
#include "window_kind.h"

namespace {

LRESULT CALLBACK window_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_DESTROY) PostQuitMessage(0);
  return DefWindowProcW(hwnd, message, wparam, lparam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  WNDCLASSW window_class{};
  window_class.lpfnWndProc = window_proc;
  window_class.hInstance = instance;
  window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  window_class.lpszClassName = L"BareWindow";
  RegisterClassW(&window_class);
  RECT frame{0, 0, layout::k_client_width, layout::k_client_height};
  AdjustWindowRectEx(&frame, k_main_window_style, FALSE, k_main_window_ex_style);
  HWND main =
      CreateWindowExW(k_main_window_ex_style, L"BareWindow", L"Baseline", k_main_window_style,
                      layout::k_left, layout::k_top, frame.right - frame.left,
                      frame.bottom - frame.top, nullptr, nullptr, instance, nullptr);
  std::array<HWND, layout::k_placements.size()> made{};
  for (std::size_t i = 0; i < layout::k_placements.size(); ++i) {
    const layout::Placement& place = layout::k_placements[i];
    const components::Component& row = *components::row_of(place.control);
    HWND parent = main;
    for (std::size_t j = 0; j < i; ++j) {
      if (layout::k_placements[j].control == row.container) parent = made[j];
    }
    // The member's name, plain ASCII, as its text.
    wchar_t name[64] = {};
    for (std::size_t k = 0; row.name[k] && k + 1 < std::size(name); ++k) name[k] = row.name[k];
    const WindowKind kind = window_kind(row.kind, place.sizing);
    made[i] = CreateWindowExW(kind.ex_style, kind.window_class, name,
                              kind.style | WS_CHILD | WS_VISIBLE, place.left, place.top,
                              place.width, place.height, parent, nullptr, instance, nullptr);
  }
  ShowWindow(main, SW_SHOWNORMAL);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}
