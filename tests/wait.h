// Waiting in the window tests: for a condition, handling this thread's
// messages meanwhile, under one deadline that only a hang reaches; and for
// this thread to have handled the input sent to it.
#pragma once

#include <windows.h>

#include <cstdio>
#include <stdexcept>
#include <string>

namespace wait {

// Every wait ends as soon as what it awaits is there; this is for a hang.
constexpr DWORD k_deadline_ms = 30000;

// A wait that reached the deadline: what it awaited, and what was there.
// GoogleTest reports one thrown in a test as that test's failure, with this
// message; a thread of the test's own catches it and passes it on.
class TimedOut : public std::runtime_error {
 public:
  TimedOut(const std::string& awaited, const std::string& seen, DWORD waited_ms = k_deadline_ms)
      : std::runtime_error("waited " + std::to_string(waited_ms / 1000) + " s for " + awaited +
                           "; instead: " + seen) {}
};

// Handles the messages waiting for this thread, as the program's loop does.
inline void handle_messages(HWND dialog) {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) continue;
    if (dialog && IsDialogMessageW(dialog, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

// Handles this thread's messages until `came()` holds; throws TimedOut with
// what `seen()` describes if it does not within `deadline_ms`. It wakes at each
// message, and every few milliseconds for what no message of this thread
// announces (another thread's or process's windows, a file).
template <class Came, class Seen>
void within(DWORD deadline_ms, const std::string& awaited, Came came, Seen seen,
            HWND dialog = nullptr) {
  const DWORD start = GetTickCount();
  for (;;) {
    handle_messages(dialog);
    if (came()) return;
    if (GetTickCount() - start >= deadline_ms) throw TimedOut(awaited, seen(), deadline_ms);
    // Not MWMO_INPUTAVAILABLE: under Wine 8, a thread of no window waiting
    // with it kept another process's window from handling a click sent just
    // before.
    MsgWaitForMultipleObjectsEx(0, nullptr, 5, QS_ALLINPUT, 0);
  }
}

// The same under the one deadline; `within` is for what comes only after a
// delay of its own, to which the deadline is added.
template <class Came, class Seen>
void until(const std::string& awaited, Came came, Seen seen, HWND dialog = nullptr) {
  within(k_deadline_ms, awaited, came, seen, dialog);
}

// A window for a message: its handle, class, text and whether it shows.
inline std::string name_of(HWND hwnd) {
  if (!hwnd) return "none";
  if (!IsWindow(hwnd)) return "a destroyed window";
  char name[64] = {}, text[128] = {};
  GetClassNameA(hwnd, name, sizeof name);
  GetWindowTextA(hwnd, text, sizeof text);
  char handle[32];
  std::snprintf(handle, sizeof handle, "%p", static_cast<void*>(hwnd));
  return std::string(handle) + " " + name + " \"" + text + "\"" +
         (IsWindowVisible(hwnd) ? "" : " (hidden)");
}

// Where a thread's keyboard is: its active window and its focus.
inline std::string keyboard_of(DWORD thread) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  if (!GetGUIThreadInfo(thread, &info)) return "no keyboard state";
  return "active " + name_of(info.hwndActive) + ", focus " + name_of(info.hwndFocus) +
         ", foreground " + name_of(GetForegroundWindow());
}

// The first dialog box that `owner` owns (nothing: a box of no owner) and
// that shows, or nothing.
inline HWND shown_box(HWND owner) {
  for (HWND w = FindWindowExA(nullptr, nullptr, "#32770", nullptr); w;
       w = FindWindowExA(nullptr, w, "#32770", nullptr)) {
    if (GetWindow(w, GW_OWNER) == owner && IsWindowVisible(w)) return w;
  }
  return nullptr;
}

// The active window of its thread, with the keyboard's focus on it or in
// it: a dialog box is so once its modal loop has shown it.
inline bool has_keyboard(HWND hwnd) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  return GetGUIThreadInfo(GetWindowThreadProcessId(hwnd, nullptr), &info) &&
         info.hwndActive == hwnd && info.hwndFocus &&
         (info.hwndFocus == hwnd || IsChild(hwnd, info.hwndFocus));
}

// Where the keyboard of a window's thread is, for a message.
inline std::string keyboard_of(HWND hwnd) {
  return hwnd ? keyboard_of(GetWindowThreadProcessId(hwnd, nullptr)) : "no window";
}

// Waits until a dialog box that `owner` owns shows with the keyboard, as it
// does once its modal loop runs. `box` is the box seen, also when the wait
// times out, so that the caller can still close it.
inline void until_box_has_keyboard(HWND owner, HWND& box) {
  until(
      "a dialog box to show with the keyboard",
      [&] { return (box = shown_box(owner)) && has_keyboard(box); },
      [&] { return "box " + name_of(box) + ", " + keyboard_of(box ? box : owner); });
}

// The marker key that input_handled sends after the input: a virtual key
// nothing uses, told apart by its extra information, which counts the
// markers sent.
namespace marker {

constexpr WORD k_key = 0x97;  // unassigned
constexpr ULONG_PTR k_first = 0x4B560000;
inline unsigned sent = 0;
inline ULONG_PTR expected = 0;
inline bool taken = false;

// Turns every marker into WM_NULL, and notes the one awaited once it is
// taken out of the queue whole (its key's release).
inline LRESULT CALLBACK on_message(int code, WPARAM removed, LPARAM message) {
  auto* m = reinterpret_cast<MSG*>(message);
  if (code == HC_ACTION && m->wParam == k_key &&
      (m->message == WM_KEYDOWN || m->message == WM_KEYUP || m->message == WM_SYSKEYDOWN ||
       m->message == WM_SYSKEYUP)) {
    const auto extra = static_cast<ULONG_PTR>(GetMessageExtraInfo());
    if (extra >= k_first && extra <= k_first + 0xFFFF) {
      if (removed == PM_REMOVE && extra == expected &&
          (m->message == WM_KEYUP || m->message == WM_SYSKEYUP)) {
        taken = true;
      }
      m->message = WM_NULL;
    }
  }
  return CallNextHookEx(nullptr, code, removed, message);
}

}  // namespace marker

// Waits until this thread has handled the input sent before, and whatever
// that handling queued. Messages come out of a queue in the order sent,
// posted, input, paint, timer, so a posted or sent marker can overtake input
// still queued; a key sent as input after it cannot. So a marker key follows
// the input; a hook on this thread, which also sees the messages a modal loop
// (a message box's, a dialog's) takes, notes it. Keys go to the thread that
// has the keyboard, so this thread's window must have it.
inline void input_handled(HWND dialog) {
  const HHOOK hook =
      SetWindowsHookExW(WH_GETMESSAGE, marker::on_message, nullptr, GetCurrentThreadId());
  marker::expected = marker::k_first + (++marker::sent & 0xFFFF);
  marker::taken = false;
  INPUT in[2]{};
  in[0].type = in[1].type = INPUT_KEYBOARD;
  in[0].ki.wVk = in[1].ki.wVk = marker::k_key;
  in[1].ki.dwFlags = KEYEVENTF_KEYUP;
  in[0].ki.dwExtraInfo = in[1].ki.dwExtraInfo = marker::expected;
  SendInput(2, in, sizeof in[0]);
  try {
    until(
        "this thread to take the input sent", [] { return marker::taken; },
        [] { return "the marker key not taken; " + keyboard_of(GetCurrentThreadId()); }, dialog);
  } catch (...) {
    UnhookWindowsHookEx(hook);
    throw;
  }
  UnhookWindowsHookEx(hook);
  handle_messages(dialog);
}

}  // namespace wait
