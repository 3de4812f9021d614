#include "main_window.h"

#include "entry.h"
#include "flags.h"
#include "layout.h"
#include "subclass.h"
#include "system_library.h"
#include "window_text.h"

namespace {

constexpr const wchar_t* k_class_name = L"Tfrm_principal";
constexpr int k_icon_id = 1;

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

struct WindowKind {
  const wchar_t* window_class;
  DWORD style;
  DWORD ex_style;
};

WindowKind window_kind(const Control& control, layout::Sizing sizing) {
  switch (control.kind()) {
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

// What a control's window shows: a field holds the user's text, in the code
// page; every other text is the program's own, and a picture's is its hint.
std::wstring shown_text(const Control& control) {
  switch (control.kind()) {
    case ControlKind::text_field:
      return from_code_page(control.text());
    case ControlKind::picture:
      return from_own_text(control.hint());
    case ControlKind::check_box:
    case ControlKind::label:
    case ControlKind::button:
    case ControlKind::group_box:
      break;
  }
  return from_own_text(control.text());
}

// A field compares in the code page, so that characters the user typed and
// the code page lacks stay in the window as typed.
bool shows(HWND hwnd, const Control& control) {
  if (control.kind() == ControlKind::text_field) {
    return window_text_in_code_page(hwnd).bytes == control.text();
  }
  return window_text(hwnd) == shown_text(control);
}

int screen_dpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi;
}

// A single fixed border, a caption, and no system menu or buttons.
constexpr DWORD k_style = WS_OVERLAPPED | WS_CAPTION | WS_CLIPCHILDREN;
constexpr DWORD k_ex_style = WS_EX_CONTROLPARENT;

// The window's size for the layout's client area at a density, with the
// frame the system draws at that density.
SIZE window_size(int dpi) {
  RECT frame{0, 0, MulDiv(layout::k_client_width, dpi, layout::k_dpi),
             MulDiv(layout::k_client_height, dpi, layout::k_dpi)};
  using ForDpi = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
  static const auto for_dpi = system_function<ForDpi>(L"user32.dll", "AdjustWindowRectExForDpi");
  if (!for_dpi || !for_dpi(&frame, k_style, FALSE, k_ex_style, static_cast<UINT>(dpi))) {
    AdjustWindowRectEx(&frame, k_style, FALSE, k_ex_style);
  }
  return {frame.right - frame.left, frame.bottom - frame.top};
}

// The density of the screen a window stands on.
int window_dpi(HWND hwnd, int fallback) {
  using ForWindow = UINT(WINAPI*)(HWND);
  static const auto for_window = system_function<ForWindow>(L"user32.dll", "GetDpiForWindow");
  const UINT dpi = for_window ? for_window(hwnd) : 0;
  return dpi ? static_cast<int>(dpi) : fallback;
}

// Set while it lives, however the scope ends.
class Raised {
 public:
  explicit Raised(bool& flag) : flag_(flag) { flag_ = true; }
  ~Raised() { flag_ = false; }
  Raised(const Raised&) = delete;
  Raised& operator=(const Raised&) = delete;

 private:
  bool& flag_;
};

// Where the window opens at a size: its place, within the work area.
layout::Point opening_origin(SIZE size) {
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  return layout::window_origin(size.cx, size.cy, work.left, work.top, work.right, work.bottom);
}

}  // namespace

MainWindow::MainWindow(Tfrm_principal& form, HINSTANCE instance, int dpi)
    : form_(form),
      dpi_(dpi ? dpi : screen_dpi()),
      fonts_(std::make_unique<WindowFonts>(form_, dpi_)),
      hint_(std::make_unique<HintWindow>(instance, fonts_->regular(), dpi_)) {
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof window_class;
  window_class.lpfnWndProc = window_proc;
  window_class.hInstance = instance;
  window_class.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(k_icon_id));
  window_class.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  window_class.lpszClassName = k_class_name;
  RegisterClassExW(&window_class);

  const SIZE size = window_size(dpi_);
  const layout::Point origin = opening_origin(size);
  // Its messages find every member they reach made: a move to a screen of
  // another density may come while it is being made.
  CreateWindowExW(k_ex_style, k_class_name, from_own_text(k_application_title).c_str(), k_style,
                  origin.x, origin.y, size.cx, size.cy, nullptr, nullptr, instance, this);
  try {
    // The screen it opens on may have a density other than the system's.
    const int opened = window_dpi(hwnd_, dpi_);
    if (!dpi && opened != dpi_) {
      const SIZE resized = window_size(opened);
      const layout::Point at = opening_origin(resized);
      on_dpi_changed(opened, {at.x, at.y, at.x + resized.cx, at.y + resized.cy});
    }
    create_children(instance);
    title_completion_ =
        std::make_unique<Completion>(window_of(form_.txt_titre), Suggestions::window_titles, com_);
    path_completion_ =
        std::make_unique<Completion>(window_of(form_.txt_nomfichier), Suggestions::paths, com_);
  } catch (...) {
    // This object will not be: its window must not reach it.
    let_go();
    throw;
  }
}

MainWindow::~MainWindow() { let_go(); }

void MainWindow::let_go() {
  if (!hwnd_) return;
  // Destroyed by its owner, the window no longer reaches this object.
  SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
  DestroyWindow(hwnd_);
  hwnd_ = nullptr;
}

int MainWindow::scaled(int pixels) const { return MulDiv(pixels, dpi_, layout::k_dpi); }

void MainWindow::create_children(HINSTANCE instance) {
  for (std::size_t i = 0; i < layout::k_placements.size(); ++i) {
    const layout::Placement& place = layout::k_placements[i];
    Control* control = form_.control(place.name);
    const WindowKind kind = window_kind(*control, place.sizing);
    const HWND parent = control->container() ? window_of(*control->container()) : hwnd_;
    // A picture's text is its hint: assistive tools read it as its name,
    // and the hint window shows it; an owner-drawn picture never draws it.
    const HWND child = CreateWindowExW(
        kind.ex_style, kind.window_class, shown_text(*control).c_str(),
        kind.style | WS_CHILD | WS_VISIBLE | (control->enabled() ? 0 : WS_DISABLED),
        scaled(place.left), scaled(place.top), scaled(place.width), scaled(place.height), parent,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(layout::k_first_id + i)), instance, nullptr);
    SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font_of(*control)), FALSE);
    children_.push_back({control, child});
    switch (control->kind()) {
      case ControlKind::group_box:
        subclass(child, group_proc);
        break;
      case ControlKind::text_field:
        SendMessageW(child, EM_SETLIMITTEXT, 0, 0);  // no limit of its own
        if (!place.select_all_on_entry) subclass(child, field_proc);
        break;
      case ControlKind::picture:
        hint_->attach(child);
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

HFONT MainWindow::font_of(const Control& control) const {
  return control.kind() == ControlKind::group_box ? fonts_->bold() : fonts_->regular();
}

void MainWindow::lay_out() {
  for (const Child& child : children_) {
    const auto& place = layout::k_placements[static_cast<std::size_t>(GetDlgCtrlID(child.hwnd) -
                                                                      layout::k_first_id)];
    SetWindowPos(child.hwnd, nullptr, scaled(place.left), scaled(place.top), scaled(place.width),
                 scaled(place.height), SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageW(child.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font_of(*child.control)), FALSE);
    if (child.control->kind() == ControlKind::label) fit_to_caption(child);
  }
}

void MainWindow::on_dpi_changed(int dpi, const RECT& suggested) {
  dpi_ = dpi;
  auto fonts = std::make_unique<WindowFonts>(form_, dpi_);
  std::swap(fonts_, fonts);
  lay_out();  // the children let go of the old fonts before they go
  hint_->set_density(fonts_->regular(), dpi_);
  // The system suggests the old size scaled; the layout's own size at the
  // new density keeps every control where it belongs.
  const SIZE size = window_size(dpi_);
  SetWindowPos(hwnd_, nullptr, suggested.left, suggested.top, size.cx, size.cy,
               SWP_NOZORDER | SWP_NOACTIVATE);
  RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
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
  guarded(action);
  guarded([this] { mirror(); });
}

void MainWindow::guarded(const std::function<void()>& step) {
  try {
    step();
  } catch (...) {
    show_error_box(hwnd_);
  }
}

// Copies every difference between the form and the windows into the
// windows. The notifications this causes are not taken for the user's.
void MainWindow::mirror() {
  const Raised mirroring(mirroring_);
  for (const Child& child : children_) {
    const Control& control = *child.control;
    if (control.kind() != ControlKind::picture && !shows(child.hwnd, control)) {
      SetWindowTextW(child.hwnd, shown_text(control).c_str());
      if (control.kind() == ControlKind::label) fit_to_caption(child);
    }
    if ((IsWindowEnabled(child.hwnd) != FALSE) != control.enabled()) {
      EnableWindow(child.hwnd, control.enabled());
    }
    if (control.kind() == ControlKind::check_box) {
      const WPARAM state = control.checked() ? BST_CHECKED : BST_UNCHECKED;
      if (static_cast<WPARAM>(SendMessageW(child.hwnd, BM_GETCHECK, 0, 0)) != state) {
        SendMessageW(child.hwnd, BM_SETCHECK, state, 0);
      }
    }
  }
}

void MainWindow::fit_to_caption(const Child& child) {
  const auto& place =
      layout::k_placements[static_cast<std::size_t>(GetDlgCtrlID(child.hwnd) - layout::k_first_id)];
  if (place.sizing != layout::Sizing::to_caption) return;
  HDC dc = GetDC(child.hwnd);
  const HGDIOBJ old = SelectObject(dc, fonts_->regular());
  SIZE size{};
  const std::wstring text = shown_text(*child.control);
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(child.hwnd, dc);
  SetWindowPos(child.hwnd, nullptr, 0, 0, size.cx, scaled(place.height),
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CALLBACK MainWindow::window_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  const auto system = [&] { return DefWindowProcW(hwnd, message, wparam, lparam); };
  return window_entry(
      Entry::main_window, hwnd, message,
      [&] {
        if (message == WM_NCCREATE) {
          auto* self =
              static_cast<MainWindow*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
          self->hwnd_ = hwnd;
          SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        }
        auto* self = reinterpret_cast<MainWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        return self ? self->on_message(hwnd, message, wparam, lparam) : system();
      },
      system);
}

LRESULT MainWindow::on_message(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_COMMAND:
      on_command(LOWORD(wparam), HIWORD(wparam));
      return 0;
    case WM_DRAWITEM:
      on_draw_item(*reinterpret_cast<const DRAWITEMSTRUCT*>(lparam));
      return TRUE;
    case WM_DPICHANGED:
      on_dpi_changed(HIWORD(wparam), *reinterpret_cast<const RECT*>(lparam));
      return 0;
    // The keyboard focus comes back to the control that had it when the
    // window is active again: after the open-file dialog, the error box, or
    // another program.
    case WM_ACTIVATE:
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
  return DefWindowProcW(hwnd, message, wparam, lparam);
}

void MainWindow::on_command(int id, int code) {
  const std::size_t index = static_cast<std::size_t>(id - layout::k_first_id);
  if (id < layout::k_first_id || index >= children_.size() || mirroring_) return;
  const Child& child = children_[index];
  Control& control = *child.control;
  switch (control.kind()) {
    case ControlKind::text_field:
      if (code == EN_CHANGE) {
        dispatch([&] {
          CodePageText text = window_text_in_code_page(child.hwnd);
          control.set_text(std::move(text.bytes), text.whole);
        });
      }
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
  if (item.hwndItem == window_of(form_.image_fr)) {
    flags::draw(item.hDC, item.rcItem, flags::french(), dpi_);
  } else if (item.hwndItem == window_of(form_.image_us)) {
    flags::draw(item.hDC, item.rcItem, flags::united_states(), dpi_);
  }
}
