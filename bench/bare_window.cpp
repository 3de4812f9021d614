// The opening baseline: a bare window of the dialog's size with the same
// controls at the same places, and nothing else: no form, no settings file,
// no fonts, no pictures; with the program's manifest. It ends on WM_CLOSE.
#include <windows.h>

#include "layout.h"

namespace {

LRESULT CALLBACK window_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_DESTROY) PostQuitMessage(0);
  return DefWindowProcA(hwnd, message, wparam, lparam);
}

// The window class of each kind of control.
const char* class_of(ControlKind kind) {
  switch (kind) {
    case ControlKind::text_field:
      return "EDIT";
    case ControlKind::label:
    case ControlKind::picture:
      return "STATIC";
    case ControlKind::check_box:
    case ControlKind::button:
    case ControlKind::group_box:
      break;
  }
  return "BUTTON";
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  WNDCLASSA window_class{};
  window_class.lpfnWndProc = window_proc;
  window_class.hInstance = instance;
  window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  window_class.lpszClassName = "BareWindow";
  RegisterClassA(&window_class);
  RECT frame{0, 0, layout::k_client_width, layout::k_client_height};
  AdjustWindowRect(&frame, WS_OVERLAPPED | WS_CAPTION, FALSE);
  HWND main = CreateWindowA("BareWindow", "Baseline", WS_OVERLAPPED | WS_CAPTION, layout::k_left,
                            layout::k_top, frame.right - frame.left, frame.bottom - frame.top,
                            nullptr, nullptr, instance, nullptr);
  for (const layout::Placement& place : layout::k_placements) {
    const components::Component& row = *components::row_of(place.control);
    CreateWindowA(class_of(row.kind), row.name, WS_CHILD | WS_VISIBLE, place.left, place.top,
                  place.width, place.height, main, nullptr, instance, nullptr);
  }
  ShowWindow(main, SW_SHOWNORMAL);
  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  return 0;
}
