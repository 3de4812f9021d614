#include "main_window.h"

#include "captions.h"
#include "control_windows.h"
#include "density.h"
#include "entry.h"
#include "flags.h"
#include "layout.h"
#include "system_windows.h"
#include "window_text.h"

namespace {

constexpr const wchar_t* k_class_name = k_main_window_class;
constexpr int k_icon_id = 1;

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
  // The small icon loaded at its size here: otherwise the system makes it
  // from the icon resource again as the class is registered. Loaded once,
  // not shared: a shared load of the same resource may give back the large one.
  static const auto small_icon = static_cast<HICON>(
      LoadImageW(instance, MAKEINTRESOURCEW(k_icon_id), IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                 GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
  window_class.hIconSm = small_icon;
  window_class.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  window_class.lpszClassName = k_class_name;
  register_class(window_class);

  const SIZE size = window_size(dpi_, k_main_window_style, k_main_window_ex_style);
  const layout::Point origin = opening_origin(size);
  // Its messages find every member they reach made: a move to a screen of
  // another density may come while it is being made.
  create_window(k_main_window_ex_style, k_class_name, from_own_text(k_application_title).c_str(),
                k_main_window_style, origin.x, origin.y, size.cx, size.cy, nullptr, nullptr,
                instance, this);
  try {
    create_children(instance);
    // The screen it opens on may have a density other than the system's.
    const int opened = window_dpi(hwnd_, dpi_);
    if (!dpi && opened != dpi_) {
      apply_density(opened);
      const SIZE resized = window_size(dpi_, k_main_window_style, k_main_window_ex_style);
      const layout::Point at = opening_origin(resized);
      SetWindowPos(hwnd_, nullptr, at.x, at.y, resized.cx, resized.cy,
                   SWP_NOZORDER | SWP_NOACTIVATE);
    }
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

// Each child is made at its place, so that none is moved or sized again.
void MainWindow::create_children(HINSTANCE instance) {
  for (const layout::Placement& place : layout::k_placements) {
    Control& control = form_.*place.control;
    const WindowKind kind = window_kind(control.kind(), place.sizing);
    const HWND parent = control.container() ? window_of(*control.container()) : hwnd_;
    const Box box = box_of(place, control, dpi_, fonts_->regular());
    // A picture's text is its hint: assistive tools read it as its name,
    // and the hint window shows it; an owner-drawn picture never draws it.
    const auto id = layout::k_first_id + static_cast<int>(children_.size());
    const HWND child =
        create_window(kind.ex_style, kind.window_class, shown_text(control).c_str(),
                      kind.style | WS_CHILD | WS_VISIBLE | (control.enabled() ? 0 : WS_DISABLED),
                      box.left, box.top, box.width, box.height, parent,
                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
    children_.push_back({&control, &place, child});
    SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font_of(place, control, *fonts_)),
                 FALSE);
    give_own_behaviour(child, control, place);
    if (control.kind() == ControlKind::picture) hint_->attach(child);
  }
}

MainWindow::Box MainWindow::box_of(const layout::Placement& place, const Control& control, int dpi,
                                   HFONT regular) {
  const int width = place.sizing == layout::Sizing::to_caption ? caption_width(control, regular)
                                                               : scaled(place.width, dpi);
  return {scaled(place.left, dpi), scaled(place.top, dpi), width, scaled(place.height, dpi)};
}

HFONT MainWindow::font_of(const layout::Placement& place, const Control& control,
                          const WindowFonts& fonts) {
  if (control.kind() == ControlKind::group_box) return fonts.bold();
  return layout::shows_user_text(place.control) ? fonts.user_text() : fonts.regular();
}

std::vector<MainWindow::ChildPlace> MainWindow::places_at(int dpi, const WindowFonts& fonts) const {
  std::vector<ChildPlace> places;
  places.reserve(children_.size());
  for (const Child& child : children_) {
    places.push_back({child.hwnd, box_of(*child.place, *child.control, dpi, fonts.regular()),
                      font_of(*child.place, *child.control, fonts)});
  }
  return places;
}

void MainWindow::place(const std::vector<ChildPlace>& places) noexcept {
  for (const ChildPlace& child : places) {
    SetWindowPos(child.hwnd, nullptr, child.box.left, child.box.top, child.box.width,
                 child.box.height, SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageW(child.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(child.font), FALSE);
  }
}

// What can fail is made first: the fonts, and every child's place with
// them. Then nothing can: the density, the children and the hint all take
// the new ones, and the old fonts go once nothing holds them.
void MainWindow::apply_density(int dpi) {
  auto fonts = std::make_unique<WindowFonts>(form_, dpi);
  const std::vector<ChildPlace> places = places_at(dpi, *fonts);
  dpi_ = dpi;
  std::swap(fonts_, fonts);
  place(places);
  hint_->set_density(fonts_->regular(), dpi_);
}

void MainWindow::on_dpi_changed(int dpi, const RECT& suggested) {
  apply_density(dpi);
  // The system suggests the old size scaled; the layout's own size at the
  // new density keeps every control where it belongs.
  const SIZE size = window_size(dpi_, k_main_window_style, k_main_window_ex_style);
  SetWindowPos(hwnd_, nullptr, suggested.left, suggested.top, size.cx, size.cy,
               SWP_NOZORDER | SWP_NOACTIVATE);
  RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

bool MainWindow::on_activate(bool active) {
  if (!active) {
    focus_ = GetFocus();
    return false;
  }
  // The first activation, and any after the control that had the focus
  // went, takes the layout's first: before the window is first painted, so
  // that no control is drawn without the focus and again with it.
  if (!focus_ || !IsWindow(focus_)) {
    focus_ = nullptr;
    for (const Child& child : children_) {
      if (child.place->first_focus) focus_ = child.hwnd;
    }
  }
  if (!focus_) return false;
  SetFocus(focus_);
  return true;
}

void MainWindow::on_destroy() {
  hwnd_ = nullptr;
  PostQuitMessage(0);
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
  if (child.place->sizing != layout::Sizing::to_caption) return;
  const Box box = box_of(*child.place, *child.control, dpi_, fonts_->regular());
  SetWindowPos(child.hwnd, nullptr, 0, 0, box.width, box.height,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Measured on the screen, where the label draws it. The text is made before
// the device context is taken: nothing that can fail comes while it is held.
int MainWindow::caption_width(const Control& control, HFONT font) {
  const std::wstring text = shown_text(control);
  HDC dc = GetDC(nullptr);
  const HGDIOBJ old = SelectObject(dc, font);
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return size.cx;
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
    case WM_ACTIVATE:
      if (on_activate(LOWORD(wparam) != WA_INACTIVE)) return 0;
      return DefWindowProcW(hwnd, message, wparam, lparam);
    case WM_DESTROY:
      on_destroy();
      return 0;
    default:
      return DefWindowProcW(hwnd, message, wparam, lparam);
  }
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
  for (const Child& child : children_) {
    if (child.hwnd == item.hwndItem && child.place->flag) {
      flags::draw(item.hDC, item.rcItem, child.place->flag(), dpi_);
    }
  }
}
