// The window's layout worked out without a window: every control's box and
// every caption's room at a density, against the dialog's design.
#include "layout.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "layout_design.h"

namespace layout {

void PrintTo(const Box& b, std::ostream* out) {
  *out << "at " << b.left << ", " << b.top << ", " << b.width << " x " << b.height;
}

void PrintTo(const CaptionRoom& r, std::ostream* out) {
  *out << r.width << " x " << r.height << (r.bold ? ", bold" : "") << (r.wraps ? ", wraps" : "");
}

}  // namespace layout

namespace {

using layout_design::k_layout;
using layout_design::T;

// A length at a density, rounded to the nearest pixel, a half up.
int at(int pixels, int dpi) { return (pixels * dpi + 48) / 96; }

bool sized_to_caption(const layout::Placement& place) {
  return place.control == &T::lbl_XDimension || place.control == &T::lbl_parametrelanceur;
}

// The width the labels sized to their captions are given, told apart by
// their place in the table.
int fake_caption_width(const layout::Placement& place) { return 1000 + place.left; }

// Each control stands where the design puts it, every length scaled alone;
// the labels sized to their captions take their caption's width.
TEST(Layout, EveryBoxAsTheDesignAtEveryDensity) {
  for (const int dpi : {96, 120, 144, 192}) {
    SCOPED_TRACE("at " + std::to_string(dpi) + " pixels per inch");
    const auto laid = layout::laid_out(dpi, fake_caption_width);
    ASSERT_EQ(std::size(k_layout), laid.size());
    for (std::size_t row = 0; row < laid.size(); ++row) {
      const auto& e = k_layout[row];
      const layout::Placement& place = layout::k_placements[row];
      SCOPED_TRACE("row " + std::to_string(row));
      ASSERT_EQ(place.control, e.control);
      const layout::Box expected{at(e.left, dpi), at(e.top, dpi),
                                 sized_to_caption(place) ? 1000 + e.left : at(e.width, dpi),
                                 at(e.height, dpi)};
      EXPECT_EQ(laid[row].box, expected);
    }
  }
}

// Before the font is chosen, a label sized to its caption keeps the
// table's width.
TEST(Layout, WithoutCaptionWidthsTheTablesWidth) {
  const auto laid = layout::laid_out(144);
  for (std::size_t row = 0; row < laid.size(); ++row) {
    EXPECT_EQ(laid[row].box.width, at(k_layout[row].width, 144)) << "row " << row;
  }
}

// Where each caption may be drawn: a check box's right of its mark, a group
// box's and a button's inside their insets, a label's over its box, or up to
// the next control for one sized to its caption; none for a field or a
// picture.
TEST(Layout, EveryCaptionsRoom) {
  struct Room {
    layout_design::Member control;
    int dpi;
    std::optional<layout::CaptionRoom> room;
  };
  const Room rooms[] = {
      {&T::chk_pleinecran, 96, layout::CaptionRoom{263 - 17, 17, false, false}},
      {&T::chk_pleinecran, 144, layout::CaptionRoom{395 - 26, 26, false, false}},
      {&T::groupe_redimension, 96, layout::CaptionRoom{449 - 16, 185, true, false}},
      {&T::groupe_lanceur, 120, layout::CaptionRoom{561 - 20, 171, true, false}},
      {&T::cmd_valider, 96, layout::CaptionRoom{75 - 8, 25, false, false}},
      {&T::cmd_valider, 192, layout::CaptionRoom{150 - 16, 50, false, false}},
      {&T::lbl_titre, 96, layout::CaptionRoom{172, 13, false, true}},
      {&T::lbl_format, 96, layout::CaptionRoom{114, 13, false, false}},
      {&T::lbl_XDimension, 96, layout::CaptionRoom{191 - 178, 13, false, false}},
      {&T::lbl_parametrelanceur, 144, layout::CaptionRoom{240 - 15, 20, false, false}},
      {&T::txt_titre, 96, std::nullopt},
      {&T::image_fr, 96, std::nullopt},
  };
  for (const Room& r : rooms) {
    const auto laid = layout::laid_out(r.dpi);
    for (std::size_t row = 0; row < laid.size(); ++row) {
      if (layout::k_placements[row].control != r.control) continue;
      EXPECT_EQ(laid[row].caption, r.room) << "row " << row << " at " << r.dpi;
    }
  }
}

}  // namespace
