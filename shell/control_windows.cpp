#include "control_windows.h"

#include "entry.h"
#include "subclass.h"
#include "window_text.h"

namespace {

LRESULT CALLBACK group_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);

// A group box hands its children's notifications to the main window, and
// paints only its frame and caption over the window's background.
LRESULT group_message(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_ERASEBKGND: {
      RECT area;
      GetClientRect(hwnd, &area);
      FillRect(reinterpret_cast<HDC>(wparam), &area, GetSysColorBrush(COLOR_BTNFACE));
      return TRUE;
    }
    case WM_COMMAND:
    case WM_DRAWITEM:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN:
      return SendMessageW(GetAncestor(hwnd, GA_ROOT), message, wparam, lparam);
    default:
      return call_next(hwnd, group_proc, message, wparam, lparam);
  }
}

LRESULT CALLBACK group_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  return window_entry(
      Entry::group_box, hwnd, message, [&] { return group_message(hwnd, message, wparam, lparam); },
      [&] { return call_next(hwnd, group_proc, message, wparam, lparam); });
}

// A field that must not select its text when entered from the keyboard.
LRESULT CALLBACK field_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  const auto original = [&] { return call_next(hwnd, field_proc, message, wparam, lparam); };
  return window_entry(
      Entry::plain_field, hwnd, message,
      [&] {
        const LRESULT result = original();
        return message == WM_GETDLGCODE ? result & ~DLGC_HASSETSEL : result;
      },
      original);
}

}  // namespace

std::wstring shown_text(const Control& control) {
  switch (control.kind()) {
    case ControlKind::text_field:
      return code_page::from_system(control.text());
    case ControlKind::picture:
      return from_own_text(control.hint_text());
    case ControlKind::check_box:
    case ControlKind::label:
    case ControlKind::button:
    case ControlKind::group_box:
      break;
  }
  return from_own_text(control.text());
}

bool shows(HWND hwnd, const Control& control) {
  if (control.kind() == ControlKind::text_field) {
    return window_text_in_code_page(hwnd).bytes == control.text();
  }
  return window_text(hwnd) == shown_text(control);
}

void give_own_behaviour(HWND hwnd, const Control& control, const layout::Placement& place) {
  switch (control.kind()) {
    case ControlKind::group_box:
      subclass(hwnd, group_proc);
      break;
    case ControlKind::text_field:
      SendMessageW(hwnd, EM_SETLIMITTEXT, 0, 0);
      if (!place.select_all_on_entry) subclass(hwnd, field_proc);
      break;
    case ControlKind::check_box:
    case ControlKind::label:
    case ControlKind::button:
    case ControlKind::picture:
      break;
  }
}
