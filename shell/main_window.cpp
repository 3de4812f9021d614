#include "main_window.h"

#include "error_text.h"
#include "flags.h"
#include "layout.h"

namespace {

constexpr const char* k_class_name = "Tfrm_principal";
constexpr int k_icon_id = 1;
constexpr const char* k_hint_class = "KavulHint";
constexpr int k_hint_padding = 2;

// Containers and fields are subclassed: a group box hands its children's
// notifications to the main window, and a field that must not select its
// text when entered from the keyboard says so. The original procedure is
// kept in the window's user data.
WNDPROC original_proc(HWND hwnd) {
  return reinterpret_cast<WNDPROC>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
}

LRESULT CALLBACK group_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_ERASEBKGND: {  // a group box paints only its frame and caption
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
      return SendMessageA(GetAncestor(hwnd, GA_ROOT), message, wparam, lparam);
    default:
      return CallWindowProcA(original_proc(hwnd), hwnd, message, wparam, lparam);
  }
}

LRESULT CALLBACK field_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  const LRESULT result = CallWindowProcA(original_proc(hwnd), hwnd, message, wparam, lparam);
  return message == WM_GETDLGCODE ? result & ~DLGC_HASSETSEL : result;
}

void subclass(HWND hwnd, WNDPROC proc) {
  SetWindowLongPtrA(hwnd, GWLP_USERDATA, GetWindowLongPtrA(hwnd, GWLP_WNDPROC));
  SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(proc));
}

// A picture tells the main window when the mouse rests on it or leaves it.
LRESULT CALLBACK picture_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* window =
      reinterpret_cast<MainWindow*>(GetWindowLongPtrA(GetAncestor(hwnd, GA_ROOT), GWLP_USERDATA));
  switch (message) {
    case WM_MOUSEMOVE: {
      TRACKMOUSEEVENT track{sizeof track, TME_HOVER | TME_LEAVE, hwnd, HOVER_DEFAULT};
      TrackMouseEvent(&track);
      break;
    }
    case WM_MOUSEHOVER:
      if (window) window->show_hint(hwnd);
      break;
    case WM_MOUSELEAVE:
    case WM_LBUTTONDOWN:
      if (window) window->hide_hint();
      break;
    default:
      break;
  }
  return CallWindowProcA(original_proc(hwnd), hwnd, message, wparam, lparam);
}

// The hint: a small bordered window in the system's tooltip colours, owned
// by the main window; its user data is its font.
LRESULT CALLBACK hint_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_PAINT) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(hwnd, &paint);
    RECT area;
    GetClientRect(hwnd, &area);
    FillRect(dc, &area, GetSysColorBrush(COLOR_INFOBK));
    char text[128] = {};
    GetWindowTextA(hwnd, text, sizeof text);
    const HGDIOBJ old =
        SelectObject(dc, reinterpret_cast<HFONT>(GetWindowLongPtrA(hwnd, GWLP_USERDATA)));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_INFOTEXT));
    DrawTextA(dc, text, -1, &area, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, old);
    EndPaint(hwnd, &paint);
    return 0;
  }
  return DefWindowProcA(hwnd, message, wparam, lparam);
}

struct WindowKind {
  const char* window_class;
  DWORD style;
  DWORD ex_style;
};

WindowKind window_kind(const Control& control, layout::Sizing sizing) {
  switch (control.kind()) {
    case ControlKind::check_box:
      return {"BUTTON", BS_CHECKBOX | WS_TABSTOP, 0};
    case ControlKind::text_field:
      return {"EDIT", ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE};
    case ControlKind::button:
      return {"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, 0};
    case ControlKind::group_box:
      return {"BUTTON", BS_GROUPBOX, WS_EX_CONTROLPARENT};
    case ControlKind::picture:
      return {"STATIC", SS_OWNERDRAW | SS_NOTIFY, 0};
    case ControlKind::label:
      break;
  }
  const DWORD wrapping = sizing == layout::Sizing::wraps ? SS_LEFT : SS_LEFTNOWORDWRAP;
  return {"STATIC", SS_NOPREFIX | wrapping, 0};
}

HFONT make_font(int height, int weight) {
  return CreateFontA(height, 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                     DEFAULT_PITCH | FF_DONTCARE, layout::k_font_face);
}

std::string window_text(HWND hwnd) {
  std::string text(static_cast<std::size_t>(GetWindowTextLengthA(hwnd)) + 1, '\0');
  text.resize(
      static_cast<std::size_t>(GetWindowTextA(hwnd, text.data(), static_cast<int>(text.size()))));
  return text;
}

void draw_picture(HDC dc, const RECT& area, const flags::Picture& picture, int dpi) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = flags::k_width;
  info.bmiHeader.biHeight = -flags::k_height;  // top row first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  StretchDIBits(dc, area.left, area.top, MulDiv(flags::k_width, dpi, layout::k_dpi),
                MulDiv(flags::k_height, dpi, layout::k_dpi), 0, 0, flags::k_width, flags::k_height,
                picture.data(), &info, DIB_RGB_COLORS, SRCCOPY);
}

}  // namespace

MainWindow::MainWindow(Tfrm_principal& form, HINSTANCE instance) : form_(form) {
  HDC screen = GetDC(nullptr);
  dpi_ = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  regular_ = make_font(scaled(layout::k_font_height), FW_NORMAL);
  bold_ = make_font(scaled(layout::k_font_height), FW_BOLD);

  WNDCLASSEXA window_class{};
  window_class.cbSize = sizeof window_class;
  window_class.lpfnWndProc = window_proc;
  window_class.hInstance = instance;
  window_class.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(k_icon_id));
  window_class.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));  // IDC_ARROW
  window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  window_class.lpszClassName = k_class_name;
  RegisterClassExA(&window_class);

  // A single fixed border, a caption, and no system menu or buttons.
  const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_CLIPCHILDREN;
  const DWORD ex_style = WS_EX_CONTROLPARENT;
  RECT frame{0, 0, scaled(layout::k_client_width), scaled(layout::k_client_height)};
  AdjustWindowRectEx(&frame, style, FALSE, ex_style);
  CreateWindowExA(ex_style, k_class_name, k_application_title, style, layout::k_left, layout::k_top,
                  frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr, instance,
                  this);
  create_children(instance);
  create_hint(instance);
  mirror();
}

MainWindow::~MainWindow() {
  if (hwnd_) {
    // Destroyed by its owner, the window no longer reaches this object.
    SetWindowLongPtrA(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
  }
  DeleteObject(regular_);
  DeleteObject(bold_);
}

int MainWindow::scaled(int pixels) const { return MulDiv(pixels, dpi_, layout::k_dpi); }

void MainWindow::create_children(HINSTANCE instance) {
  for (std::size_t i = 0; i < layout::k_placements.size(); ++i) {
    const layout::Placement& place = layout::k_placements[i];
    Control* control = form_.control(place.name);
    const WindowKind kind = window_kind(*control, place.sizing);
    const HWND parent = control->container() ? window_of(*control->container()) : hwnd_;
    const HWND child = CreateWindowExA(
        kind.ex_style, kind.window_class, control->text().c_str(),
        kind.style | WS_CHILD | WS_VISIBLE, scaled(place.left), scaled(place.top),
        scaled(place.width), scaled(place.height), parent,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(layout::k_first_id + i)), instance, nullptr);
    SendMessageA(
        child, WM_SETFONT,
        reinterpret_cast<WPARAM>(control->kind() == ControlKind::group_box ? bold_ : regular_),
        FALSE);
    children_.push_back({control, child});
    switch (control->kind()) {
      case ControlKind::group_box:
        subclass(child, group_proc);
        break;
      case ControlKind::text_field:
        SendMessageA(child, EM_SETLIMITTEXT, 0, 0);  // no limit of its own
        if (!place.select_all_on_entry) subclass(child, field_proc);
        break;
      case ControlKind::picture:
        subclass(child, picture_proc);
        break;
      case ControlKind::label:
        fit_to_caption(children_.back());
        break;
      case ControlKind::check_box:
      case ControlKind::button:
        break;
    }
  }
}

void MainWindow::create_hint(HINSTANCE instance) {
  WNDCLASSA hint_class{};
  hint_class.lpfnWndProc = hint_proc;
  hint_class.hInstance = instance;
  hint_class.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));  // IDC_ARROW
  hint_class.lpszClassName = k_hint_class;
  RegisterClassA(&hint_class);
  hint_ = CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, k_hint_class, "", WS_POPUP | WS_BORDER,
                          0, 0, 0, 0, hwnd_, nullptr, instance, nullptr);
  SetWindowLongPtrA(hint_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(regular_));
}

void MainWindow::show_hint(HWND picture) {
  const Control* control = control_of(picture);
  if (!control) return;
  const std::string& text = control->hint();
  SetWindowTextA(hint_, text.c_str());
  HDC dc = GetDC(hint_);
  const HGDIOBJ old = SelectObject(dc, regular_);
  SIZE size{};
  GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(hint_, dc);
  POINT cursor;
  GetCursorPos(&cursor);
  const int padding = scaled(k_hint_padding);
  RECT frame{0, 0, size.cx + 2 * padding, size.cy + 2 * padding};
  AdjustWindowRectEx(&frame, WS_POPUP | WS_BORDER, FALSE, WS_EX_TOOLWINDOW);
  SetWindowPos(hint_, HWND_TOPMOST, cursor.x, cursor.y + GetSystemMetrics(SM_CYCURSOR) / 2,
               frame.right - frame.left, frame.bottom - frame.top, SWP_NOACTIVATE | SWP_SHOWWINDOW);
  InvalidateRect(hint_, nullptr, TRUE);
}

void MainWindow::hide_hint() { ShowWindow(hint_, SW_HIDE); }

const Control* MainWindow::control_of(HWND hwnd) const {
  for (const Child& child : children_) {
    if (child.hwnd == hwnd) return child.control;
  }
  return nullptr;
}

HWND MainWindow::window_of(const Control& control) const {
  for (const Child& child : children_) {
    if (child.control == &control) return child.hwnd;
  }
  return nullptr;
}

void MainWindow::show() {
  ShowWindow(hwnd_, SW_SHOWNORMAL);
  UpdateWindow(hwnd_);
  SetFocus(window_of(form_.txt_titre));
}

void MainWindow::dispatch(const std::function<void()>& action) {
  try {
    action();
  } catch (const std::exception& error) {
    MessageBoxA(hwnd_, error_box_text(error.what()).c_str(), k_application_title,
                MB_OK | MB_ICONSTOP);
  }
  mirror();
}

// Copies every difference between the form and the windows into the
// windows. The notifications this causes are not taken for the user's.
void MainWindow::mirror() {
  mirroring_ = true;
  for (const Child& child : children_) {
    const Control& control = *child.control;
    if (control.kind() != ControlKind::picture && window_text(child.hwnd) != control.text()) {
      SetWindowTextA(child.hwnd, control.text().c_str());
      if (control.kind() == ControlKind::label) fit_to_caption(child);
    }
    if ((IsWindowEnabled(child.hwnd) != FALSE) != control.enabled()) {
      EnableWindow(child.hwnd, control.enabled());
    }
    if (control.kind() == ControlKind::check_box) {
      const WPARAM state = control.checked() ? BST_CHECKED : BST_UNCHECKED;
      if (static_cast<WPARAM>(SendMessageA(child.hwnd, BM_GETCHECK, 0, 0)) != state) {
        SendMessageA(child.hwnd, BM_SETCHECK, state, 0);
      }
    }
  }
  mirroring_ = false;
}

void MainWindow::fit_to_caption(const Child& child) {
  const auto& place =
      layout::k_placements[static_cast<std::size_t>(GetDlgCtrlID(child.hwnd) - layout::k_first_id)];
  if (place.sizing != layout::Sizing::to_caption) return;
  HDC dc = GetDC(child.hwnd);
  const HGDIOBJ old = SelectObject(dc, regular_);
  SIZE size{};
  const std::string& text = child.control->text();
  GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(child.hwnd, dc);
  SetWindowPos(child.hwnd, nullptr, 0, 0, size.cx, scaled(place.height),
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CALLBACK MainWindow::window_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    auto* self = static_cast<MainWindow*>(reinterpret_cast<CREATESTRUCTA*>(lparam)->lpCreateParams);
    self->hwnd_ = hwnd;
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<MainWindow*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  if (!self) return DefWindowProcA(hwnd, message, wparam, lparam);
  return self->on_message(message, wparam, lparam);
}

LRESULT MainWindow::on_message(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_COMMAND:
      on_command(LOWORD(wparam), HIWORD(wparam));
      return 0;
    case WM_DRAWITEM:
      on_draw_item(*reinterpret_cast<const DRAWITEMSTRUCT*>(lparam));
      return TRUE;
    case WM_ACTIVATE:  // keeps the focus where it was when the window comes back
      if (LOWORD(wparam) == WA_INACTIVE) {
        focus_ = GetFocus();
      } else if (focus_ && IsWindow(focus_)) {
        SetFocus(focus_);
        return 0;
      }
      break;
    case WM_DESTROY:
      hwnd_ = nullptr;
      PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return DefWindowProcA(hwnd_, message, wparam, lparam);
}

void MainWindow::on_command(int id, int code) {
  const std::size_t index = static_cast<std::size_t>(id - layout::k_first_id);
  if (id < layout::k_first_id || index >= children_.size() || mirroring_) return;
  const Child& child = children_[index];
  Control& control = *child.control;
  switch (control.kind()) {
    case ControlKind::text_field:
      if (code == EN_CHANGE) dispatch([&] { control.set_text(window_text(child.hwnd)); });
      return;
    case ControlKind::check_box:
    case ControlKind::button:
      if (code == BN_CLICKED) dispatch([&] { control.click(); });
      return;
    case ControlKind::picture:
      if (code == STN_CLICKED) dispatch([&] { control.click(); });
      return;
    case ControlKind::label:
    case ControlKind::group_box:
      return;
  }
}

void MainWindow::on_draw_item(const DRAWITEMSTRUCT& item) {
  const Control* control = control_of(item.hwndItem);
  if (control == &form_.image_fr) draw_picture(item.hDC, item.rcItem, flags::french(), dpi_);
  if (control == &form_.image_us) draw_picture(item.hDC, item.rcItem, flags::united_states(), dpi_);
}
