#include "window_update.h"

#include <dwmapi.h>

#include <algorithm>

#include "bounded.h"
#include "compositor.h"
#include "dpi.h"
#include "option_values.h"
#include "resizer_errors.h"
#include "system_message.h"
#include "window_change.h"

static_assert(resizer::k_caption == WS_CAPTION);
static_assert(resizer::k_thick_frame == WS_THICKFRAME);
static_assert(resizer::k_system_menu == WS_SYSMENU);
static_assert(resizer::k_minimize_box == WS_MINIMIZEBOX);
static_assert(resizer::k_maximize_box == WS_MAXIMIZEBOX);
static_assert(resizer::k_dialog_modal_frame == WS_EX_DLGMODALFRAME);
static_assert(resizer::k_window_edge == WS_EX_WINDOWEDGE);
static_assert(resizer::k_client_edge == WS_EX_CLIENTEDGE);
static_assert(resizer::k_static_edge == WS_EX_STATICEDGE);
static_assert(resizer::k_layout_rtl == WS_EX_LAYOUTRTL);
static_assert(k_access_denied == ERROR_ACCESS_DENIED);

namespace {

using resizer::Frame;
using resizer::Kept;
using resizer::Measured;
using resizer::Rect;
using resizer::Styles;

Rect rect_of(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

// The window being changed. What only reads it asks the system, which
// answers without the window's program; what changes it sends the program
// messages, and is bounded.
class Target {
 public:
  Target(HWND hwnd, const OptionValues& values, const Deadline& deadline)
      : hwnd_(hwnd), values_(values), deadline_(deadline) {}

  // ShowWindow, whose result is no success or failure.
  void show(int command) const { call({Request::show, hwnd_, command, 0, {}}); }

  // A style word; 0 is a value, and a failure only with an error set.
  void set_style(int index, DWORD style) const {
    const Called called =
        call({Request::set_style, hwnd_, index, static_cast<LONG_PTR>(style), {}});
    if (called.result == 0 && called.error != ERROR_SUCCESS) throw refused(called.error);
  }

  void set_rect(const Rect& r) const {
    const Called called =
        call({Request::set_rect, hwnd_, 0, 0, {r.left, r.top, r.right, r.bottom}});
    if (!called.result) throw refused(called.error);
  }

  // The window, and its monitor where the values need it, in the monitor's
  // own pixels: the program is aware of each monitor's density. The client
  // area's corners are mapped together, which keeps left before right in a
  // mirrored window.
  Measured measured() const {
    Measured m;
    RECT window, client;
    if (!GetWindowRect(hwnd_, &window) || !GetClientRect(hwnd_, &client)) throw refused();
    SetLastError(ERROR_SUCCESS);
    if (MapWindowPoints(hwnd_, nullptr, reinterpret_cast<POINT*>(&client), 2) == 0 &&
        GetLastError() != ERROR_SUCCESS) {
      throw refused();
    }
    // Only maximise and the upper-left corner need the monitor: under Wine,
    // the first question about one loads the display's driver, which takes
    // longer than the rest of the change.
    if (values_.maximize || values_.most_top_left) {
      MONITORINFO monitor{};
      monitor.cbSize = sizeof monitor;
      if (!GetMonitorInfoW(MonitorFromWindow(hwnd_, MONITOR_DEFAULTTONEAREST), &monitor)) {
        throw refused();
      }
      m.monitor = rect_of(monitor.rcMonitor);
      m.work_area = rect_of(monitor.rcWork);
    }
    m.styles = {style(GWL_STYLE), style(GWL_EXSTYLE)};
    m.window = rect_of(window);
    m.client = rect_of(client);
    m.invisible = invisible_sides(window);
    m.minimized = (m.styles.style & WS_MINIMIZE) != 0;
    m.maximized = (m.styles.style & WS_MAXIMIZE) != 0;
    return m;
  }

  // Whether it is minimised or maximised, as IsIconic and IsZoomed tell, from
  // the one style word.
  bool minimized_or_maximized() const {
    return (style(GWL_STYLE) & (WS_MINIMIZE | WS_MAXIMIZE)) != 0;
  }

  // The frame the system gives the window with these styles, at the
  // window's density where the system knows one for each window (Windows 10
  // 1607 on), else at the system's.
  Frame frame_of(const Styles& styles) const {
    const RECT f =
        frame_at(window_dpi(hwnd_, 0), styles.style, styles.ex_style, GetMenu(hwnd_) != nullptr);
    return {f.left, f.top, f.right, f.bottom};
  }

  // Throws what the window kept, if anything.
  void check(Kept kept, const Rect& asked, const Measured& now) const {
    const std::string& title = values_.title;
    const Rect got = resizer::visible(now.window, now.invisible);
    const Rect wanted = resizer::visible(asked, now.invisible);
    switch (kept) {
      case Kept::nothing:
        return;
      case Kept::minimized:
        throw window_stayed_minimized(title);
      case Kept::maximized:
        throw window_stayed_maximized(title);
      case Kept::styles:
        throw window_kept_styles(title);
      case Kept::size:
        throw window_kept_size(title, got.right - got.left, got.bottom - got.top,
                               wanted.right - wanted.left, wanted.bottom - wanted.top);
      case Kept::place:
        throw window_kept_place(title, got.left, got.top, wanted.left, wanted.top);
    }
  }

 private:
  // The call, within the time left or a question's bound where less is
  // left; a program that does not answer by then is not asked again.
  Called call(const Request& request) const {
    const Called called = call_within(std::max(deadline_.left_ms(), k_answer_ms), request);
    if (called.outcome == Called::late) throw window_not_responding(values_.title);
    if (called.outcome == Called::not_made) throw refused(called.error);
    return called;
  }

  // The error of a call that failed. The window of a program that runs as
  // administrator refuses with ERROR_ACCESS_DENIED.
  Error refused(DWORD code = GetLastError()) const {
    return window_not_changed(values_.title, code, system_message(code));
  }

  DWORD style(int index) const {
    SetLastError(ERROR_SUCCESS);
    const LONG_PTR value = GetWindowLongPtrW(hwnd_, index);
    if (value == 0 && GetLastError() != ERROR_SUCCESS) throw refused();
    return static_cast<DWORD>(value);
  }

  // What of the window's rectangle lies outside the frame the compositor
  // draws; none where there is no compositor to ask.
  Frame invisible_sides(const RECT& window) const {
    RECT seen;
    if (!compositor_attribute(hwnd_, DWMWA_EXTENDED_FRAME_BOUNDS, &seen, sizeof seen)) return {};
    return {seen.left - window.left, seen.top - window.top, window.right - seen.right,
            window.bottom - seen.bottom};
  }

  HWND hwnd_;
  const OptionValues& values_;
  const Deadline& deadline_;
};

}  // namespace

// A window minimised from the maximised state comes back maximised: it is
// restored once more.
void apply_change(HWND hwnd, const OptionValues& values, const Deadline& deadline) {
  const Target target(hwnd, values, deadline);
  for (int i = 0; i < 2 && target.minimized_or_maximized(); ++i) target.show(SW_SHOWNOACTIVATE);
  const Measured before = target.measured();
  if (before.minimized || before.maximized) {
    target.check(before.minimized ? Kept::minimized : Kept::maximized, before.window, before);
  }
  resizer::Change asked =
      resizer::planned_change(values, before, [&](const Styles& s) { return target.frame_of(s); });
  if (asked.styles != before.styles) {
    target.set_style(GWL_STYLE, asked.styles.style);
    target.set_style(GWL_EXSTYLE, asked.styles.ex_style);
  }
  target.set_rect(asked.window);
  Measured after = target.measured();
  const Rect right = resizer::corrected(values, before, after);
  if (right != asked.window) {
    asked.window = right;
    target.set_rect(right);
    after = target.measured();
  }
  target.check(resizer::what_kept(asked, before, after), asked.window, after);
}
