#include "main_window.h"

#include "captions.h"
#include "control_windows.h"
#include "density.h"
#include "drawing.h"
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
      hint_(std::make_unique<HintWindow>(instance, fonts_->regular(), dpi_)) {
  register_main_window_class(instance, window_proc);

  const SIZE size = window_size(dpi_, k_main_window_style, k_main_window_ex_style);
  const layout::Point origin = opening_origin(size);
  // Its messages find every member they reach made: a move to a screen of
  // another density may come while it is being made.
  create_window(k_main_window_ex_style, k_main_window_class,
                from_own_text(k_application_title).c_str(), k_main_window_style, origin.x, origin.y,
                size.cx, size.cy, nullptr, nullptr, instance, this);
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
  const auto laid = laid_at(dpi_, fonts_->regular());
  for (std::size_t row = 0; row < layout::k_placements.size(); ++row) {
    const layout::Placement& place = layout::k_placements[row];
    Control& control = form_.*place.control;
    const WindowKind kind = window_kind(control.kind(), place.sizing);
    const HWND parent = control.container() ? window_of(*control.container()) : hwnd_;
    const layout::Box& box = laid[row].box;
    // A picture's text is its hint: assistive tools read it as its name,
    // and the hint window shows it; an owner-drawn picture never draws it.
    const auto id = layout::k_first_id + static_cast<int>(row);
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

std::array<layout::Laid, layout::k_placements.size()> MainWindow::laid_at(int dpi,
                                                                          HFONT regular) const {
  return layout::laid_out(dpi, [&](const layout::Placement& place) {
    return caption_width(form_.*place.control, regular);
  });
}

HFONT MainWindow::font_of(const layout::Placement& place, const Control& control,
                          const WindowFonts& fonts) {
  if (control.kind() == ControlKind::group_box) return fonts.bold();
  return layout::shows_user_text(place.control) ? fonts.user_text() : fonts.regular();
}

// The children are in the layout's order.
std::vector<MainWindow::ChildPlace> MainWindow::places_at(int dpi, const WindowFonts& fonts) const {
  const auto laid = laid_at(dpi, fonts.regular());
  std::vector<ChildPlace> places;
  places.reserve(children_.size());
  for (std::size_t row = 0; row < children_.size(); ++row) {
    const Child& child = children_[row];
    places.push_back({child.hwnd, laid[row].box, font_of(*child.place, *child.control, fonts)});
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
    show_error_box(hwnd_, k_application_title);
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
  const auto row = static_cast<std::size_t>(&child - children_.data());
  const layout::Box box = laid_at(dpi_, fonts_->regular())[row].box;
  SetWindowPos(child.hwnd, nullptr, 0, 0, box.width, box.height,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Measured on the screen, where the label draws it.
int MainWindow::caption_width(const Control& control, HFONT font) {
  return text_size(font, shown_text(control)).cx;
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
    if (child.hwnd == item.hwndItem && child.place->flag != flags::Flag::none) {
      flags::draw(item.hDC, item.rcItem, flags::picture_of(child.place->flag), dpi_);
    }
  }
}
