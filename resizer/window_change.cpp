#include "window_change.h"

#include <algorithm>
#include <limits>

#include "option_values.h"

namespace resizer {

namespace {

constexpr std::uint32_t k_title_bar = k_caption | k_thick_frame;
constexpr std::uint32_t k_edges =
    k_dialog_modal_frame | k_window_edge | k_client_edge | k_static_edge;
constexpr std::uint32_t k_buttons = k_caption | k_system_menu | k_minimize_box | k_maximize_box;

Styles new_styles(const OptionValues& values, Styles styles) {
  if (!values.show_title_bar) {
    styles.style &= ~k_title_bar;
    styles.ex_style &= ~k_edges;
  } else if (values.add_icons_window) {
    styles.style |= k_buttons;
  }
  return styles;
}

// A coordinate as the system holds one, for a sum past its range.
std::int32_t clamped(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

Rect around(const Rect& inner, const Frame& sides) {
  return {clamped(std::int64_t{inner.left} - sides.left),
          clamped(std::int64_t{inner.top} - sides.top),
          clamped(std::int64_t{inner.right} + sides.right),
          clamped(std::int64_t{inner.bottom} + sides.bottom)};
}

// What `outer` holds around `inner` on each side.
Frame between(const Rect& outer, const Rect& inner) {
  return {clamped(std::int64_t{inner.left} - outer.left),
          clamped(std::int64_t{inner.top} - outer.top),
          clamped(std::int64_t{outer.right} - inner.right),
          clamped(std::int64_t{outer.bottom} - inner.bottom)};
}

Rect moved_to(const Rect& r, std::int32_t left, std::int32_t top) {
  return {left, top, clamped(std::int64_t{left} + r.right - r.left),
          clamped(std::int64_t{top} + r.bottom - r.top)};
}

// The place and size asked, given to the frame the user sees, from the
// window's rectangle for its styles.
Rect placed(const OptionValues& values, const Rect& window, const Measured& now,
            const Frame& invisible) {
  if (values.maximize) {
    return around(values.show_title_bar ? now.work_area : now.monitor, invisible);
  }
  Rect seen = visible(window, invisible);
  if (values.width > 0) seen.right = clamped(std::int64_t{seen.left} + values.width);
  if (values.height > 0) seen.bottom = clamped(std::int64_t{seen.top} + values.height);
  if (values.most_top_left) seen = moved_to(seen, now.work_area.left, now.work_area.top);
  return around(seen, invisible);
}

}  // namespace

Rect visible(const Rect& window, const Frame& invisible) {
  return {clamped(std::int64_t{window.left} + invisible.left),
          clamped(std::int64_t{window.top} + invisible.top),
          clamped(std::int64_t{window.right} - invisible.right),
          clamped(std::int64_t{window.bottom} - invisible.bottom)};
}

Change planned_change(const OptionValues& values, const Measured& now, const FrameOf& frame_of) {
  Change change{new_styles(values, now.styles), now.window};
  Frame invisible = now.invisible;
  // Where the new styles frame the client area as the old did, the window
  // keeps its rectangle as measured: for a window the system scales to the
  // screen's density, the frame drawn differs from the system's figure.
  if (change.styles != now.styles) {
    const Frame frame = frame_of(change.styles);
    if (frame != frame_of(now.styles)) change.window = around(now.client, frame);
    invisible = {};
  }
  change.window = placed(values, change.window, now, invisible);
  return change;
}

// Where the styles stayed, so does the window's corner; where they changed,
// the client area's, in the frame they drew.
Rect corrected(const OptionValues& values, const Measured& before, const Measured& after) {
  const Rect window = after.styles == before.styles
                          ? before.window
                          : around(before.client, between(after.window, after.client));
  return placed(values, window, after, after.invisible);
}

Kept what_kept(const Change& asked, const Measured& before, const Measured& after) {
  if (after.minimized) return Kept::minimized;
  if (after.maximized) return Kept::maximized;
  const std::uint32_t style_bits = before.styles.style ^ asked.styles.style;
  const std::uint32_t ex_style_bits = before.styles.ex_style ^ asked.styles.ex_style;
  if (((after.styles.style ^ asked.styles.style) & style_bits) != 0 ||
      ((after.styles.ex_style ^ asked.styles.ex_style) & ex_style_bits) != 0) {
    return Kept::styles;
  }
  const Rect& got = after.window;
  const Rect& wanted = asked.window;
  if (got.right - got.left != wanted.right - wanted.left ||
      got.bottom - got.top != wanted.bottom - wanted.top) {
    return Kept::size;
  }
  return got == wanted ? Kept::nothing : Kept::place;
}

}  // namespace resizer
