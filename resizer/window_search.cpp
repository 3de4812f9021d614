#include "window_search.h"

#include <dwmapi.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "bounded.h"
#include "code_page.h"
#include "compositor.h"
#include "launcher.h"
#include "resizer_errors.h"
#include "window_choice.h"

namespace {

// The windows of that title, topmost first, as FindWindow finds them: the
// system compares the whole title, ignoring case, with the text it holds
// for each window, and sends no message to the window's program, which may
// not answer. The search goes below a window only where the rule takes none
// yet, as its answer stands whatever lies below; and it never asks for the
// desktop's own window, as IsWindowVisible does: under Wine, both load the
// display's driver, dearer than the rest of the search.
HWND find_window(const std::wstring& title, const LaunchedProgram* launched) {
  std::optional<resizer::Family> family;
  if (launched) family = launched->family();
  std::vector<resizer::Candidate> candidates;
  for (HWND hwnd = FindWindowExW(nullptr, nullptr, nullptr, title.c_str()); hwnd;
       hwnd = FindWindowExW(nullptr, hwnd, nullptr, title.c_str())) {
    resizer::Candidate c;
    c.window = reinterpret_cast<std::uintptr_t>(hwnd);
    // A top-level window shows where it has the style: its parent, the
    // desktop, always does.
    c.visible = (GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_VISIBLE) != 0;
    DWORD cloaked = 0;
    c.cloaked =
        c.visible && compositor_attribute(hwnd, DWMWA_CLOAKED, &cloaked, sizeof cloaked) && cloaked;
    DWORD process = 0;
    if (launched) GetWindowThreadProcessId(hwnd, &process);
    c.process = process;
    candidates.push_back(c);
    if (const auto taken = resizer::window_to_take(candidates, family)) {
      return reinterpret_cast<HWND>(candidates[*taken].window);
    }
  }
  return nullptr;
}

// A notice of a top-level window that showed or took a name wakes the
// search's wait with a message of no meaning, which makes it look again.
// The system calls this inside the wait's handling of messages.
void CALLBACK on_notice(HWINEVENTHOOK, DWORD, HWND hwnd, LONG object, LONG child, DWORD,
                        DWORD) noexcept {
  if (hwnd && object == OBJID_WINDOW && child == CHILDID_SELF &&
      GetAncestor(hwnd, GA_ROOT) == hwnd) {
    PostThreadMessageW(GetCurrentThreadId(), WM_NULL, 0, 0);
  }
}

// The notices of one event, from every process, for as long as it lives.
class Notices {
 public:
  explicit Notices(DWORD event)
      : hook_(SetWinEventHook(event, event, nullptr, on_notice, 0, 0, WINEVENT_OUTOFCONTEXT)) {}
  ~Notices() {
    if (hook_) UnhookWinEvent(hook_);
  }
  Notices(const Notices&) = delete;
  Notices& operator=(const Notices&) = delete;

 private:
  HWINEVENTHOOK hook_;
};

// How often the windows are looked at whatever the notices: Wine sends
// none of them to another process, and no notice tells of a launched
// program's end.
constexpr DWORD k_look_ms = 500;

// Waits for a message, the next look or the deadline, whichever comes
// first, and takes the messages that came, which calls the notices.
void wait_for_news(const Deadline& deadline) {
  MsgWaitForMultipleObjectsEx(0, nullptr, std::min(k_look_ms, deadline.left_ms()), QS_ALLINPUT, 0);
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
  }
}

}  // namespace

HWND wait_for_window(const std::string& title, const LaunchedProgram* launched,
                     const Deadline& deadline) {
  const std::wstring wanted = code_page::from_system(title);
  // The notices are asked for only once there is a window to wait for.
  if (const HWND found = find_window(wanted, launched)) return found;
  const Notices shown(EVENT_OBJECT_SHOW), named(EVENT_OBJECT_NAMECHANGE);
  for (;;) {
    if (const HWND found = find_window(wanted, launched)) return found;
    if (deadline.passed()) throw window_not_found(title, k_search_seconds);
    wait_for_news(deadline);
  }
}
