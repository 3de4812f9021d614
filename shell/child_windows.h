// The control windows of the form, one for each row of the layout table and
// in its order: made at their places with their fonts, laid out again at
// another density, and a label sized to its caption fitted to it again.
#pragma once

#include <windows.h>

#include <array>
#include <vector>

#include "UOption_Kavul.h"
#include "font_choice.h"
#include "hint_window.h"
#include "layout.h"

class ChildWindows {
 public:
  struct Child {
    Control* control;
    const layout::Placement* place;
    HWND hwnd;
  };
  // Where a child goes at a density, and the font it draws with there.
  struct Placed {
    HWND hwnd;
    layout::Box box;
    HFONT font;
  };

  explicit ChildWindows(Tfrm_principal& form) : form_(form) {}

  // Makes every child, in the main window or in its group box, at `dpi` and
  // with `fonts`, in the form's state; the pictures show their hints.
  void create(HWND main, HINSTANCE instance, int dpi, const WindowFonts& fonts, HintWindow& hint);

  // Where every child goes at another density, with its fonts there; then
  // moving them there, which cannot fail.
  std::vector<Placed> placed_at(int dpi, const WindowFonts& fonts) const;
  static void move(const std::vector<Placed>& placed) noexcept;

  // A label sized to its caption takes its caption's width again.
  void fit_to_caption(const Child& child, int dpi, HFONT regular) const;

  const std::vector<Child>& all() const { return children_; }
  // The window of a control of the form, or nothing.
  HWND window_of(const Control& control) const;
  // The child a notification's identifier names, or nothing.
  const Child* with_id(int id) const;

 private:
  // Every control laid out at a density, its labels sized to their captions
  // in the regular font.
  std::array<layout::Laid, layout::k_placements.size()> laid_at(int dpi, HFONT regular) const;
  static HFONT font_of(const layout::Placement& place, const Control& control,
                       const WindowFonts& fonts);

  Tfrm_principal& form_;
  std::vector<Child> children_;  // in layout order
};
