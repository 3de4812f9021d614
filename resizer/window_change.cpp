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

Rect around(const Rect& client, const Frame& frame) {
  return {clamped(std::int64_t{client.left} - frame.left),
          clamped(std::int64_t{client.top} - frame.top),
          clamped(std::int64_t{client.right} + frame.right),
          clamped(std::int64_t{client.bottom} + frame.bottom)};
}

Rect moved_to(const Rect& r, std::int32_t left, std::int32_t top) {
  return {left, top, clamped(std::int64_t{left} + r.right - r.left),
          clamped(std::int64_t{top} + r.bottom - r.top)};
}

}  // namespace

Change window_change(const OptionValues& values, const Measured& now, const FrameOf& frame_of) {
  Change change{new_styles(values, now.styles), now.window};
  // Where the new styles frame the client area as the old did, the window
  // keeps its rectangle as measured: for a window the system scales to the
  // screen's density, the frame drawn differs from the system's figure.
  if (change.styles != now.styles) {
    const Frame frame = frame_of(change.styles);
    if (frame != frame_of(now.styles)) change.window = around(now.client, frame);
  }
  Rect& window = change.window;
  if (values.maximize) {
    window = values.show_title_bar ? now.work_area : now.monitor;
    return change;
  }
  if (values.width > 0) window.right = clamped(std::int64_t{window.left} + values.width);
  if (values.height > 0) window.bottom = clamped(std::int64_t{window.top} + values.height);
  if (values.most_top_left) window = moved_to(window, now.work_area.left, now.work_area.top);
  return change;
}

}  // namespace resizer
