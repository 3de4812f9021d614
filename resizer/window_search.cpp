#include "window_search.h"

#include <dwmapi.h>

#include <algorithm>
#include <new>
#include <optional>
#include <vector>

#include "bounded.h"
#include "code_page.h"
#include "error.h"
#include "launcher.h"
#include "system_function.h"
#include "window_choice.h"

namespace {

struct Search {
  const std::wstring& title;
  std::wstring text;  // room for the title and one character more
  std::vector<resizer::Candidate> candidates;
  bool out_of_memory = false;
};

// The windows come topmost first. The whole title is compared, ignoring
// case as FindWindow does; it is read from the system, without a message to
// the window's program, which may not answer. Whether the window is cloaked
// is asked only of one that shows with the title. No exception leaves the
// callback into EnumWindows.
BOOL CALLBACK gather(HWND hwnd, LPARAM param) noexcept {
  auto& s = *reinterpret_cast<Search*>(param);
  resizer::Candidate c;
  c.window = reinterpret_cast<std::uintptr_t>(hwnd);
  c.visible = IsWindowVisible(hwnd);
  if (c.visible) {
    const int length = GetWindowTextW(hwnd, s.text.data(), static_cast<int>(s.text.size()));
    c.titled =
        length == static_cast<int>(s.title.size()) &&
        CompareStringOrdinal(s.text.data(), length, s.title.data(), length, TRUE) == CSTR_EQUAL;
  }
  if (c.titled) {
    DWORD cloaked = 0;
    c.cloaked = compositor_attribute(hwnd, DWMWA_CLOAKED, &cloaked, sizeof cloaked) && cloaked;
  }
  DWORD process = 0;
  GetWindowThreadProcessId(hwnd, &process);
  c.process = process;
  try {
    s.candidates.push_back(c);
  } catch (...) {
    s.out_of_memory = true;
    return FALSE;
  }
  return TRUE;
}

HWND find_window(const std::wstring& title, const LaunchedProgram* launched) {
  Search search{title, std::wstring(title.size() + 2, L'\0'), {}};
  EnumWindows(gather, reinterpret_cast<LPARAM>(&search));
  if (search.out_of_memory) throw std::bad_alloc();
  std::optional<resizer::Family> family;
  if (launched) family = launched->family();
  const auto taken = resizer::window_to_take(search.candidates, family);
  return taken ? reinterpret_cast<HWND>(search.candidates[*taken].window) : nullptr;
}

// A notice of a top-level window that showed or took a name wakes the
// search's wait with a message of no meaning, which makes it look again.
// The system calls this inside the wait's handling of messages.
void CALLBACK on_notice(HWINEVENTHOOK, DWORD, HWND hwnd, LONG object, LONG child, DWORD,
                        DWORD) noexcept {
  if (hwnd && object == OBJID_WINDOW && child == CHILDID_SELF &&
      GetAncestor(hwnd, GA_PARENT) == GetDesktopWindow()) {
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
  const Notices shown(EVENT_OBJECT_SHOW), named(EVENT_OBJECT_NAMECHANGE);
  for (;;) {
    if (const HWND found = find_window(wanted, launched)) return found;
    if (deadline.passed()) throw window_not_found(title, k_search_seconds);
    wait_for_news(deadline);
  }
}
