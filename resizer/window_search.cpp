#include "window_search.h"

#include <dwmapi.h>

#include "error.h"
#include "wide_text.h"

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

// Whether the system has told of a top-level window that showed or changed
// its name since the last search. Its notices reach the callback while the
// search's loop takes its messages.
bool g_noticed = false;

void CALLBACK on_notice(HWINEVENTHOOK, DWORD, HWND hwnd, LONG object, LONG child, DWORD,
                        DWORD) noexcept {
  if (hwnd && object == OBJID_WINDOW && child == CHILDID_SELF &&
      GetAncestor(hwnd, GA_PARENT) == GetDesktopWindow()) {
    g_noticed = true;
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

}  // namespace

// The window is looked for at each notice, and every half second whatever
// the notices: Wine does not send every one.
HWND wait_for_window(const std::string& title, DWORD launched) {
  constexpr ULONGLONG k_look_again_ms = 500;
  const std::wstring wanted = from_code_page(title);
  const Notices shown(EVENT_OBJECT_SHOW), named(EVENT_OBJECT_NAMECHANGE);
  const ULONGLONG deadline = GetTickCount64() + k_search_seconds * 1000ULL;
  ULONGLONG next_look = 0;
  for (;;) {
    ULONGLONG now = GetTickCount64();
    if (g_noticed || now >= next_look) {
      g_noticed = false;
      if (const HWND found = find_window(wanted, launched)) return found;
      now = GetTickCount64();
      next_look = now + k_look_again_ms;
    }
    if (now >= deadline) throw window_not_found(title, k_search_seconds);
    MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(std::min(next_look, deadline) - now),
                                QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
  }
}
