#include "main_window.h"

#include "captions.h"
#include "control_windows.h"
#include "density.h"
#include "entry.h"
#include "error_box.h"
#include "flag_drawing.h"
#include "layout.h"
#include "main_window_class.h"
#include "system_windows.h"
#include "window_text.h"

namespace {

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
      hint_(std::make_unique<HintWindow>(instance, fonts_->regular(), dpi_)),
      children_(form) {
  register_main_window_class(instance, window_proc);

  const SIZE size = window_size(dpi_, k_main_window_style, k_main_window_ex_style);
  const layout::Point origin = opening_origin(size);
  // Its messages find every member they reach made: a move to a screen of
  // another density may come while it is being made.
  create_window(k_main_window_ex_style, k_main_window_class,
                from_own_text(k_application_title).c_str(), k_main_window_style, origin.x, origin.y,
                size.cx, size.cy, nullptr, nullptr, instance, this);
  try {
    children_.create(hwnd_, instance, dpi_, *fonts_, *hint_);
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

// What can fail is made first: the fonts, and every child's place with
// them. Then nothing can: the density, the children and the hint all take
// the new ones, and the old fonts go once nothing holds them.
void MainWindow::apply_density(int dpi) {
  auto fonts = std::make_unique<WindowFonts>(form_, dpi);
  const std::vector<ChildWindows::Placed> placed = children_.placed_at(dpi, *fonts);
  dpi_ = dpi;
  std::swap(fonts_, fonts);
  ChildWindows::move(placed);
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
    for (const ChildWindows::Child& child : children_.all()) {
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
    show_error_box(hwnd_, k_application_title);
  }
}

// Copies every difference between the form and the windows into the
// windows. The notifications this causes are not taken for the user's.
void MainWindow::mirror() {
  const Raised mirroring(mirroring_);
  for (const ChildWindows::Child& child : children_.all()) {
    const Control& control = *child.control;
    if (control.kind() != ControlKind::picture && !shows(child.hwnd, control)) {
      SetWindowTextW(child.hwnd, shown_text(control).c_str());
      if (control.kind() == ControlKind::label) {
        children_.fit_to_caption(child, dpi_, fonts_->regular());
      }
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
  const ChildWindows::Child* child = children_.with_id(id);
  if (!child || mirroring_) return;
  Control& control = *child->control;
  const HWND hwnd = child->hwnd;
  switch (control.kind()) {
    case ControlKind::text_field:
      if (code == EN_CHANGE) {
        dispatch([&] {
          CodePageText text = window_text_in_code_page(hwnd);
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
  for (const ChildWindows::Child& child : children_.all()) {
    if (child.hwnd == item.hwndItem && child.place->flag != flags::Flag::none) {
      flags::draw(item.hDC, item.rcItem, flags::picture_of(child.place->flag), dpi_);
    }
  }
}
