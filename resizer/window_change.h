// What the resizer does to a window: its new styles and rectangle, worked
// out from the option values and from the window and its monitor as
// measured, in the monitor's own pixels. Plain values, so that a test
// reaches every case without a screen.
#pragma once

#include <cstdint>
#include <functional>

struct OptionValues;

namespace resizer {

// The style bits it changes, as the system defines them.
inline constexpr std::uint32_t k_caption = 0x00C00000;  // the title bar and its border
inline constexpr std::uint32_t k_thick_frame = 0x00040000;
inline constexpr std::uint32_t k_system_menu = 0x00080000;
inline constexpr std::uint32_t k_minimize_box = 0x00020000;
inline constexpr std::uint32_t k_maximize_box = 0x00010000;
// And the extended ones.
inline constexpr std::uint32_t k_dialog_modal_frame = 0x00000001;
inline constexpr std::uint32_t k_window_edge = 0x00000100;
inline constexpr std::uint32_t k_client_edge = 0x00000200;
inline constexpr std::uint32_t k_static_edge = 0x00020000;

struct Styles {
  std::uint32_t style = 0;
  std::uint32_t ex_style = 0;
  bool operator==(const Styles&) const = default;
};

// A rectangle of the screen: right and bottom lie just outside it.
struct Rect {
  std::int32_t left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const Rect&) const = default;
};

// What a window's frame adds to its client area on each side.
struct Frame {
  std::int32_t left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const Frame&) const = default;
};

// The window and its monitor, once a minimised or maximised window is
// restored.
struct Measured {
  Styles styles;
  Rect window;     // the whole window
  Rect client;     // its client area
  Rect monitor;    // the monitor it is on
  Rect work_area;  // that monitor's, without the taskbar and the bars docked to it
};

struct Change {
  Styles styles;
  Rect window;
  bool operator==(const Change&) const = default;
};

// The frame the system gives the window with these styles.
using FrameOf = std::function<Frame(const Styles&)>;

// A hidden title bar takes the title bar, the frame and the edges away; the
// buttons add the title bar with its menu and buttons; either way the
// client area keeps its place and size. Then maximise covers the work area,
// or the whole monitor without a title bar; otherwise a width or height
// above 0 becomes the window's, and the upper-left corner goes to the work
// area's.
Change window_change(const OptionValues& values, const Measured& now, const FrameOf& frame_of);

}  // namespace resizer
