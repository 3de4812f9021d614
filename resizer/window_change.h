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
inline constexpr std::uint32_t k_layout_rtl = 0x00400000;  // mirrored: right to left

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

// What a window's frame adds to its client area on each side; or what of
// its rectangle lies outside the frame the user sees.
struct Frame {
  std::int32_t left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const Frame&) const = default;
};

// The window and its monitor, once a minimised or maximised window is
// restored.
struct Measured {
  Styles styles;
  Rect window;  // the whole window, as the system places it
  Rect client;  // its client area
  // The monitor it is on, and that monitor's work area, without the taskbar
  // and the bars docked to it: measured where maximise or the upper-left
  // corner is asked, which alone use them.
  Rect monitor;
  Rect work_area;
  // The sides of its rectangle that the system draws invisible, beyond the
  // frame the user sees: the resize borders of Windows 10 and 11 (7, 0, 7
  // and 7 pixels at 96 pixels per inch). None where the system draws every
  // pixel of the frame.
  Frame invisible;
  bool minimized = false, maximized = false;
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
// area's. Sizes and places are those of the frame the user sees: the
// invisible sides as measured, where the styles stay, and none where they
// change, as the new styles' are known only once they are made.
Change planned_change(const OptionValues& values, const Measured& now, const FrameOf& frame_of);

// The window's rectangle once the change is made and measured again
// (`after`), with what the first could only foresee: the frame that new
// styles really drew around the client area (a scroll bar, a menu on two
// lines, a window the system scales to the screen's density) and their
// invisible sides. Where it differs from the rectangle asked, the window is
// set to it once more.
Rect corrected(const OptionValues& values, const Measured& before, const Measured& after);

// How a window ended up other than asked, its program having refused a size
// or a place (a least size of its own), the styles, or to be restored.
enum class Kept { nothing, minimized, maximized, styles, size, place };

// `asked` is the change last made; `before`, the window as it was, tells
// which style bits it changes.
Kept what_kept(const Change& asked, const Measured& before, const Measured& after);

// The part of a rectangle that the user sees.
Rect visible(const Rect& window, const Frame& invisible);

}  // namespace resizer
