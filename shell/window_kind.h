// The main window's class and its system's window styles, and the class and
// styles of each kind of control: the same for the program and for the
// benchmarks' least dialog, and where the tests look for them.
#pragma once

#include <windows.h>

#include "control.h"
#include "layout.h"

// The main window's class, by which the tests and the benchmarks find it.
inline constexpr wchar_t k_main_window_class[] = L"Tfrm_principal";

// A single fixed border, a caption, and no system menu or buttons.
inline constexpr DWORD k_main_window_style = WS_OVERLAPPED | WS_CAPTION | WS_CLIPCHILDREN;
inline constexpr DWORD k_main_window_ex_style = WS_EX_CONTROLPARENT;

struct WindowKind {
  const wchar_t* window_class;
  DWORD style;
  DWORD ex_style;
};

inline WindowKind window_kind(ControlKind kind, layout::Sizing sizing) {
  switch (kind) {
    case ControlKind::check_box:
      return {L"BUTTON", BS_CHECKBOX | WS_TABSTOP, 0};
    case ControlKind::text_field:
      return {L"EDIT", ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE};
    case ControlKind::button:
      return {L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, 0};
    case ControlKind::group_box:
      return {L"BUTTON", BS_GROUPBOX, WS_EX_CONTROLPARENT};
    case ControlKind::picture:
      return {L"STATIC", SS_OWNERDRAW | SS_NOTIFY, 0};
    case ControlKind::label:
      break;
  }
  const DWORD wrapping = sizing == layout::Sizing::wraps ? SS_LEFT : SS_LEFTNOWORDWRAP;
  return {L"STATIC", SS_NOPREFIX | wrapping, 0};
}
