// What the resizer does to a window, worked out from the values and the
// window and monitor as measured; and what it says when the system refuses.
#include "window_change.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

#include "option_values.h"
#include "resizer_errors.h"

namespace resizer {

std::ostream& operator<<(std::ostream& out, const Change& c) {
  return out << "style " << std::hex << c.styles.style << " ex " << c.styles.ex_style << std::dec
             << " window " << c.window.left << "," << c.window.top << "," << c.window.right << ","
             << c.window.bottom;
}

namespace {

// The values that matter here; the rest are the defaults.
struct Asked {
  std::int32_t width = 0, height = 0;
  bool maximize = false, show_title_bar = true, most_top_left = false, add_icons_window = false;
};

OptionValues values_of(const Asked& asked) {
  OptionValues values = default_options();
  values.width = asked.width;
  values.height = asked.height;
  values.maximize = asked.maximize;
  values.show_title_bar = asked.show_title_bar;
  values.most_top_left = asked.most_top_left;
  values.add_icons_window = asked.add_icons_window;
  return values;
}

// Frames as the classic look draws them at 96 pixels per inch: 3 pixels a
// side and a title bar of 19 for a caption, 1 more a side for a thick
// frame, 2 for a client edge; a menu bar of 20 whatever the styles.
Frame classic_frame(const Styles& s, bool menu) {
  Frame f;
  const auto add = [&](std::int32_t side) {
    f.left += side;
    f.top += side;
    f.right += side;
    f.bottom += side;
  };
  if (s.style & k_caption) {
    add(3);
    f.top += 19;
  }
  if (s.style & k_thick_frame) add(1);
  if (s.ex_style & k_client_edge) add(2);
  if (menu) f.top += 20;
  return f;
}

constexpr std::uint32_t k_visible = 0x10000000;
constexpr std::uint32_t k_popup = 0x80000000;
constexpr std::uint32_t k_overlapped_window =
    k_caption | k_system_menu | k_thick_frame | k_minimize_box | k_maximize_box;
constexpr std::uint32_t k_topmost = 0x00000008;
constexpr std::uint32_t k_app_window = 0x00040000;
constexpr std::uint32_t k_vertical_scroll = 0x00200000;
constexpr std::uint32_t k_clip_siblings = 0x04000000;

// A framed window of client 640 x 480 at 100, 50 on a 1920 x 1080 monitor
// whose taskbar takes 40 pixels at its foot.
constexpr Rect k_client{100, 50, 740, 530};
constexpr Rect k_framed{96, 27, 744, 534};
constexpr Rect k_monitor{0, 0, 1920, 1080};
constexpr Rect k_work_area{0, 0, 1920, 1040};
constexpr Styles k_framed_styles{k_visible | k_overlapped_window, k_window_edge};
// The same window on Windows 10, whose frame is 8 pixels a side below a
// title bar of 31, 7 of them invisible on the left, right and bottom.
constexpr Rect k_win10_framed{92, 19, 748, 538};
constexpr Frame k_win10_invisible{7, 0, 7, 7};
// What the title bar's going leaves of them: the menu and the buttons' bits,
// which show nothing without it.
constexpr std::uint32_t k_framed_without_title_bar =
    k_visible | k_system_menu | k_minimize_box | k_maximize_box;

// The window and its monitor as measured: by default the monitor above,
// with no invisible sides.
Measured at(Styles styles, Rect window, Rect client, Rect monitor = k_monitor,
            Rect work_area = k_work_area, Frame invisible = {}) {
  Measured m;
  m.styles = styles;
  m.window = window;
  m.client = client;
  m.monitor = monitor;
  m.work_area = work_area;
  m.invisible = invisible;
  return m;
}

struct Case {
  const char* what;
  Asked asked;
  Measured now;
  Change expected;
  bool menu = false;
};

const Case k_cases[] = {
    {"nothing asked: nothing changes",
     {},
     at(k_framed_styles, k_framed, k_client),
     {k_framed_styles, k_framed}},
    {"a size only: the top-left corner stays",
     {.width = 800, .height = 600},
     at(k_framed_styles, k_framed, k_client),
     {k_framed_styles, {96, 27, 896, 627}}},
    {"a width only; a height of 0 or less keeps the height",
     {.width = 300, .height = -4},
     at(k_framed_styles, k_framed, k_client),
     {k_framed_styles, {96, 27, 396, 534}}},
    {"the upper-left corner only",
     {.most_top_left = true},
     at(k_framed_styles, k_framed, k_client),
     {k_framed_styles, {0, 0, 648, 507}}},
    {"the upper-left corner of a work area smaller than its monitor: a taskbar on the left",
     {.width = 1000, .most_top_left = true},
     at(k_framed_styles, k_framed, k_client, k_monitor, {62, 0, 1920, 1080}),
     {k_framed_styles, {62, 0, 1062, 507}}},
    {"maximise with the title bar: the work area, without the taskbar",
     {.maximize = true, .most_top_left = true},
     at(k_framed_styles, k_framed, k_client, k_monitor, {0, 30, 1920, 1080}),
     {k_framed_styles, {0, 30, 1920, 1080}}},
    {"maximise without the title bar: the whole monitor, frame and edges gone",
     {.maximize = true, .show_title_bar = false, .most_top_left = true},
     at({k_visible | k_overlapped_window, k_window_edge | k_client_edge | k_topmost}, k_framed,
        k_client),
     {{k_framed_without_title_bar, k_topmost}, k_monitor}},
    {"the title bar hidden: the client area keeps its place and size",
     {.show_title_bar = false},
     at(k_framed_styles, k_framed, k_client),
     {{k_framed_without_title_bar, 0}, k_client}},
    {"the title bar hidden from a window with a menu, which stays above the client area",
     {.show_title_bar = false},
     at(k_framed_styles, {96, 7, 744, 534}, k_client),
     {{k_framed_without_title_bar, 0}, {100, 30, 740, 530}},
     true},
    {"the title bar hidden, every edge taken, other extended styles kept",
     {.show_title_bar = false},
     at({k_visible | k_caption,
         k_dialog_modal_frame | k_window_edge | k_client_edge | k_static_edge | k_app_window},
        {95, 26, 745, 535}, k_client),
     {{k_visible, k_app_window}, k_client}},
    {"the title bar hidden and a size: the size from the client area's corner",
     {.width = 1024, .height = 768, .show_title_bar = false},
     at(k_framed_styles, k_framed, k_client),
     {{k_framed_without_title_bar, 0}, {100, 50, 1124, 818}}},
    {"the buttons added to a window without a title bar: the frame goes around the client area",
     {.add_icons_window = true},
     at({k_visible | k_popup, 0}, k_client, k_client),
     {{k_visible | k_popup | k_caption | k_system_menu | k_minimize_box | k_maximize_box, 0},
      {97, 28, 743, 533}}},
    {"the buttons added to a window with a title bar: its frame and rectangle stay as measured",
     {.add_icons_window = true},
     at({k_visible | k_caption | k_thick_frame, 0}, {90, 20, 750, 540}, k_client),
     {{k_visible | k_overlapped_window, 0}, {90, 20, 750, 540}}},
    {"a monitor left of the main one, at negative coordinates",
     {.most_top_left = true},
     at(k_framed_styles, {-900, 100, -252, 607}, {-896, 123, -256, 603}, {-1280, -200, 0, 824},
        {-1280, -200, 0, 784}),
     {k_framed_styles, {-1280, -200, -632, 307}}},
    {"sizes past the coordinates' range stop at their end",
     {.width = std::numeric_limits<std::int32_t>::max(),
      .height = std::numeric_limits<std::int32_t>::max()},
     at(k_framed_styles, k_framed, k_client),
     {k_framed_styles,
      {96, 27, std::numeric_limits<std::int32_t>::max(),
       std::numeric_limits<std::int32_t>::max()}}},
    {"a right-to-left window's title bar hidden: its client area, mapped left to right, stays",
     {.show_title_bar = false},
     at({k_visible | k_overlapped_window, k_window_edge | k_layout_rtl}, k_framed, k_client),
     {{k_framed_without_title_bar, k_layout_rtl}, k_client}},
    // Windows 10 and 11 at 96 pixels per inch: an overlapped window's frame
    // is 8 pixels a side below a title bar of 23, and 7 of those 8 on the
    // left, right and bottom are invisible.
    {"Windows 10: a size is that of the frame the user sees",
     {.width = 800, .height = 600},
     at(k_framed_styles, k_win10_framed, k_client, k_monitor, k_work_area, k_win10_invisible),
     {k_framed_styles, {92, 19, 906, 626}}},
    {"Windows 10: the upper-left corner of the frame the user sees at the work area's",
     {.most_top_left = true},
     at(k_framed_styles, k_win10_framed, k_client, k_monitor, k_work_area, k_win10_invisible),
     {k_framed_styles, {-7, 0, 649, 519}}},
    {"Windows 10: maximise with the title bar meets the work area's edges, the invisible sides "
     "beyond them",
     {.maximize = true, .most_top_left = true},
     at(k_framed_styles, k_win10_framed, k_client, k_monitor, k_work_area, k_win10_invisible),
     {k_framed_styles, {-7, 0, 1927, 1047}}},
    {"Windows 10 at 144 pixels per inch: the invisible sides scaled",
     {.width = 1200, .height = 900, .most_top_left = true},
     at(k_framed_styles, {88, 3, 752, 542}, k_client, {0, 0, 2880, 1620}, {0, 0, 2880, 1560},
        {11, 0, 11, 11}),
     {k_framed_styles, {-11, 0, 1211, 911}}},
    {"Windows 10: hiding the title bar, whose invisible sides go with the frame",
     {.width = 1024, .height = 768, .show_title_bar = false},
     at(k_framed_styles, k_win10_framed, k_client, k_monitor, k_work_area, k_win10_invisible),
     {{k_framed_without_title_bar, 0}, {100, 50, 1124, 818}}},
};

TEST(WindowChange, StylesAndRectangleFromTheValues) {
  for (const Case& c : k_cases) {
    SCOPED_TRACE(c.what);
    const FrameOf frame_of = [&](const Styles& s) { return classic_frame(s, c.menu); };
    EXPECT_EQ(planned_change(values_of(c.asked), c.now, frame_of), c.expected);
  }
}

// Once the change is made, the window as measured again: what the first
// rectangle could only foresee is put right, and nothing else.
struct Correction {
  const char* what;
  Asked asked;
  Measured before, after;
  Rect expected;
};

// The buttons added to a window without a title bar, as the first change
// foresaw it: the classic frame around the client area.
constexpr Styles k_popup_styles{k_visible | k_popup, 0};
constexpr Styles k_popup_with_buttons{
    k_visible | k_popup | k_caption | k_system_menu | k_minimize_box | k_maximize_box, 0};
constexpr Rect k_foreseen{97, 28, 743, 533};

const Correction k_corrections[] = {
    {"the frame drawn as foreseen: the rectangle asked",
     {.add_icons_window = true},
     at(k_popup_styles, k_client, k_client),
     at(k_popup_with_buttons, k_foreseen, k_client),
     k_foreseen},
    {"a window the system scales draws a wider frame: moved and sized so that its client area "
     "stays",
     {.add_icons_window = true},
     at(k_popup_styles, k_client, k_client),
     at(k_popup_with_buttons, k_foreseen, {101, 61, 739, 529}),
     {96, 17, 744, 534}},
    {"a vertical scroll bar the frame did not count: the client area keeps its width",
     {.show_title_bar = false},
     at({k_visible | k_overlapped_window | k_vertical_scroll, 0}, k_framed, k_client),
     at({k_framed_without_title_bar | k_vertical_scroll, 0}, k_client, {100, 50, 723, 530}),
     {100, 50, 757, 530}},
    {"a menu wrapped onto two lines once the title bar went: the client area back in its place",
     {.show_title_bar = false},
     at(k_framed_styles, {96, 7, 744, 534}, k_client),
     at({k_framed_without_title_bar, 0}, {100, 30, 740, 530}, {100, 70, 740, 530}),
     {100, 10, 740, 530}},
    {"the styles stayed: the window's corner stays, whatever its client area does",
     {.width = 300},
     at(k_framed_styles, k_framed, k_client),
     at(k_framed_styles, {96, 27, 396, 534}, {100, 70, 392, 530}),
     {96, 27, 396, 534}},
    {"a program that kept a larger size: asked again for the same, which it refuses",
     {.width = 200, .height = 100},
     at(k_framed_styles, k_framed, k_client),
     at(k_framed_styles, {96, 27, 446, 327}, {100, 50, 442, 323}),
     {96, 27, 296, 127}},
    {"Windows 10: the buttons added, the invisible sides the new frame has, measured",
     {.width = 800, .height = 600, .add_icons_window = true},
     at(k_popup_styles, k_client, k_client),
     at(k_popup_with_buttons, {97, 28, 897, 628}, {105, 59, 889, 620}, k_monitor, k_work_area,
        k_win10_invisible),
     {92, 19, 906, 626}},
};

TEST(WindowChange, CorrectedOnceMeasured) {
  for (const Correction& c : k_corrections) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(corrected(values_of(c.asked), c.before, c.after), c.expected);
  }
}

// Exit code 0 means the window is as asked: what it kept instead, the
// first that differs, minimised or maximised before styles, size and place.
TEST(WindowChange, WhatTheWindowKept) {
  const Measured before = at(k_framed_styles, k_framed, k_client);
  const Change asked{{k_framed_without_title_bar, 0}, {100, 50, 900, 650}};
  const auto after = [&](Styles styles, Rect window, bool minimized = false,
                         bool maximized = false) {
    Measured m = at(styles, window, window);
    m.minimized = minimized;
    m.maximized = maximized;
    return m;
  };
  struct Seen {
    const char* what;
    Measured after;
    Kept kept;
  };
  const Seen seen[] = {
      {"as asked", after(asked.styles, asked.window), Kept::nothing},
      {"as asked, with a bit the system adds itself",
       after({k_framed_without_title_bar | k_clip_siblings, 0}, asked.window), Kept::nothing},
      {"minimised again", after(asked.styles, asked.window, true), Kept::minimized},
      {"maximised again", after(asked.styles, asked.window, false, true), Kept::maximized},
      {"its title bar kept", after(k_framed_styles, asked.window), Kept::styles},
      {"its edge kept", after({k_framed_without_title_bar, k_window_edge}, asked.window),
       Kept::styles},
      {"a least size of its own", after(asked.styles, {100, 50, 1000, 650}), Kept::size},
      {"the size, elsewhere", after(asked.styles, {0, 0, 800, 600}), Kept::place},
  };
  for (const Seen& s : seen) {
    SCOPED_TRACE(s.what);
    EXPECT_EQ(what_kept(asked, before, s.after), s.kept);
  }
}

// What the error box says when the system refuses: its own message, and
// where that is because the other program runs as administrator, the reason
// and the way around it; and when the window's program does not answer, or
// the window is left other than asked.
TEST(ResizerErrors, RefusalsSayWhyAndWhatToDo) {
  const std::string administrator =
      "run Kavul.exe as administrator: right-click Kavul.exe or its shortcut and choose \"Run as "
      "administrator\"; for a shortcut to do so every time, tick \"Run as administrator\" under "
      "Advanced in its properties";
  struct Refusal {
    Error error;
    std::string expected;
  };
  const Refusal refusals[] = {
      {window_not_changed("Jeu", k_access_denied, "Access denied."),
       "Unable to change the window \"Jeu\": it belongs to a program that runs as administrator. "
       "To change it, " +
           administrator},
      {window_not_changed("Jeu", 1400, "Invalid window handle."),
       "Unable to change the window \"Jeu\": Invalid window handle."},
      {window_not_changed("Jeu", 1400, ""), "Unable to change the window \"Jeu\": error 1400"},
      {program_not_started("C:\\Jeux\\jeu.exe", k_elevation_required,
                           "The requested operation requires elevation."),
       "Unable to start \"C:\\Jeux\\jeu.exe\": The requested operation requires elevation. To "
       "start it, " +
           administrator},
      {program_not_started("C:\\Jeux\\jeu.exe", k_elevation_required, ""),
       "Unable to start \"C:\\Jeux\\jeu.exe\": error 740. To start it, " + administrator},
      {program_not_started("C:\\x.exe", 2, "File not found."),
       "Unable to start \"C:\\x.exe\": File not found."},
      {window_not_responding("Jeu"), "The program of the window \"Jeu\" does not respond"},
      {window_stayed_minimized("Jeu"), "The window \"Jeu\" stayed minimized"},
      {window_stayed_maximized("Jeu"), "The window \"Jeu\" stayed maximized"},
      {window_kept_styles("Jeu"), "The window \"Jeu\" kept its own title bar, frame or buttons"},
      {window_kept_size("Jeu", 640, 480, 200, 100),
       "The window \"Jeu\" kept the size 640 x 480, not the 200 x 100 asked"},
      {window_kept_place("Jeu", -7, 0, 0, 0),
       "The window \"Jeu\" kept its place at -7, 0, not the 0, 0 asked"},
  };
  for (const Refusal& r : refusals) EXPECT_EQ(r.error.what(), r.expected);
}

}  // namespace

}  // namespace resizer
