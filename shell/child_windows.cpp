#include "child_windows.h"

#include "control_windows.h"
#include "drawing.h"
#include "system_windows.h"

namespace {

// A label's caption as it draws it, on the screen.
int caption_width(const Control& control, HFONT font) {
  return text_size(font, shown_text(control)).cx;
}

}  // namespace

// Each child is made at its place, so that none is moved or sized again.
void ChildWindows::create(HWND main, HINSTANCE instance, int dpi, const WindowFonts& fonts,
                          HintWindow& hint) {
  const auto laid = laid_at(dpi, fonts.regular());
  for (std::size_t row = 0; row < layout::k_placements.size(); ++row) {
    const layout::Placement& place = layout::k_placements[row];
    Control& control = form_.*place.control;
    const WindowKind kind = window_kind(control.kind(), place.sizing);
    const HWND parent = control.container() ? window_of(*control.container()) : main;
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
    SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font_of(place, control, fonts)),
                 FALSE);
    give_own_behaviour(child, control, place);
    if (control.kind() == ControlKind::picture) hint.attach(child);
  }
}

std::array<layout::Laid, layout::k_placements.size()> ChildWindows::laid_at(int dpi,
                                                                            HFONT regular) const {
  return layout::laid_out(dpi, [&](const layout::Placement& place) {
    return caption_width(form_.*place.control, regular);
  });
}

HFONT ChildWindows::font_of(const layout::Placement& place, const Control& control,
                            const WindowFonts& fonts) {
  if (control.kind() == ControlKind::group_box) return fonts.bold();
  return layout::shows_user_text(place.control) ? fonts.user_text() : fonts.regular();
}

std::vector<ChildWindows::Placed> ChildWindows::placed_at(int dpi, const WindowFonts& fonts) const {
  const auto laid = laid_at(dpi, fonts.regular());
  std::vector<Placed> placed;
  placed.reserve(children_.size());
  for (std::size_t row = 0; row < children_.size(); ++row) {
    const Child& child = children_[row];
    placed.push_back({child.hwnd, laid[row].box, font_of(*child.place, *child.control, fonts)});
  }
  return placed;
}

void ChildWindows::move(const std::vector<Placed>& placed) noexcept {
  for (const Placed& child : placed) {
    SetWindowPos(child.hwnd, nullptr, child.box.left, child.box.top, child.box.width,
                 child.box.height, SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageW(child.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(child.font), FALSE);
  }
}

void ChildWindows::fit_to_caption(const Child& child, int dpi, HFONT regular) const {
  if (child.place->sizing != layout::Sizing::to_caption) return;
  const auto row = static_cast<std::size_t>(&child - children_.data());
  const layout::Box box = laid_at(dpi, regular)[row].box;
  SetWindowPos(child.hwnd, nullptr, 0, 0, box.width, box.height,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

HWND ChildWindows::window_of(const Control& control) const {
  for (const Child& child : children_) {
    if (child.control == &control) return child.hwnd;
  }
  return nullptr;
}

const ChildWindows::Child* ChildWindows::with_id(int id) const {
  const auto index = static_cast<std::size_t>(id - layout::k_first_id);
  if (id < layout::k_first_id || index >= children_.size()) return nullptr;
  return &children_[index];
}
