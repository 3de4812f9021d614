#include "window_search.h"

#include <dwmapi.h>

#include "code_page.h"
#include "error.h"

namespace {

// A window on another virtual desktop, or of a suspended app: the user does
// not see it. DwmGetWindowAttribute is bound from the system's folder when
// a window's title matches; where the system has no such function, or
// cannot load from that folder alone (Vista and 7 without their update,
// which cloak no window either), or the question fails, the window counts
// as not cloaked.
bool cloaked(HWND hwnd) {
  using GetAttribute = HRESULT(WINAPI*)(HWND, DWORD, void*, DWORD);
  HMODULE module = GetModuleHandleW(L"dwmapi.dll");
  if (!module) module = LoadLibraryExW(L"dwmapi.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  const auto get = module ? reinterpret_cast<GetAttribute>(reinterpret_cast<void*>(
                                GetProcAddress(module, "DwmGetWindowAttribute")))
                          : nullptr;
  DWORD value = 0;
  return get && SUCCEEDED(get(hwnd, DWMWA_CLOAKED, &value, sizeof value)) && value != 0;
}

struct Search {
  const std::wstring& title;
  DWORD launched;
  std::wstring text;  // room for the title and one character more
  HWND topmost = nullptr;
  HWND of_launched = nullptr;
};

// The windows come topmost first. The whole title is compared, ignoring
// case as FindWindow does; it is read from the system, without a message to
// the window's program, which may not answer. The callback calls only the
// system, so no exception can leave it into EnumWindows.
BOOL CALLBACK consider(HWND hwnd, LPARAM param) noexcept {
  auto& s = *reinterpret_cast<Search*>(param);
  if (!IsWindowVisible(hwnd)) return TRUE;
  const int length = GetWindowTextW(hwnd, s.text.data(), static_cast<int>(s.text.size()));
  if (length != static_cast<int>(s.title.size()) ||
      CompareStringOrdinal(s.text.data(), length, s.title.data(), length, TRUE) != CSTR_EQUAL ||
      cloaked(hwnd)) {
    return TRUE;
  }
  if (!s.topmost) s.topmost = hwnd;
  DWORD process = 0;
  GetWindowThreadProcessId(hwnd, &process);
  if (s.launched && process == s.launched) {
    s.of_launched = hwnd;
    return FALSE;
  }
  // Without a launched program, the topmost match ends the search.
  return s.launched != 0;
}

HWND find_window(const std::wstring& title, DWORD launched) {
  Search search{title, launched, std::wstring(title.size() + 2, L'\0')};
  EnumWindows(consider, reinterpret_cast<LPARAM>(&search));
  return search.of_launched ? search.of_launched : search.topmost;
}

// A notice of a top-level window that showed or took a name wakes the
// search's loop with a message of no meaning, which makes it look again.
// The system calls this inside the loop's wait for a message.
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

// A WM_TIMER message to this thread at each period, for as long as it
// lives.
class Ticks {
 public:
  explicit Ticks(UINT period_ms) : timer_(SetTimer(nullptr, 0, period_ms, nullptr)) {}
  ~Ticks() {
    if (timer_) KillTimer(nullptr, timer_);
  }
  Ticks(const Ticks&) = delete;
  Ticks& operator=(const Ticks&) = delete;

 private:
  UINT_PTR timer_;
};

}  // namespace

// The window is looked for at each notice, and every half second whatever
// the notices: Wine sends none of them to another process.
HWND wait_for_window(const std::string& title, DWORD launched) {
  const std::wstring wanted = code_page::from_system(title);
  const Notices shown(EVENT_OBJECT_SHOW), named(EVENT_OBJECT_NAMECHANGE);
  const Ticks ticks(500);
  const ULONGLONG deadline = GetTickCount64() + k_search_seconds * 1000ULL;
  for (;;) {
    if (const HWND found = find_window(wanted, launched)) return found;
    if (GetTickCount64() >= deadline) throw window_not_found(title, k_search_seconds);
    MSG message;
    GetMessageW(&message, nullptr, 0, 0);
  }
}
