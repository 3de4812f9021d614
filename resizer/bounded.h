// Waits on another program, each one bounded. The window's program may not
// answer (hung, or busy loading a game), and every call that sends its
// window a message waits for it: the resizer would otherwise wait for ever.
#pragma once

#include <windows.h>

#include <string>

// The end of the search, a time from its start.
class Deadline {
 public:
  explicit Deadline(DWORD ms) : end_(GetTickCount64() + ms) {}
  bool passed() const { return GetTickCount64() >= end_; }
  DWORD left_ms() const {
    const ULONGLONG now = GetTickCount64();
    return now >= end_ ? 0 : static_cast<DWORD>(end_ - now);
  }

 private:
  ULONGLONG end_;
};

// How long one question to the window's program may take; a program that
// does not answer is asked again, until the deadline.
inline constexpr DWORD k_answer_ms = 1000;

// Whether the window's program answers, asked again until it does: true
// once it does, false when the window is gone meanwhile. Throws, naming the
// title, when it has not answered by the deadline.
bool answered(HWND hwnd, const Deadline& deadline, const std::string& title);

// The calls that change another program's window, each of which waits for
// that program.
struct Request {
  enum { show, set_style, set_rect } call;
  HWND hwnd;
  int value;       // ShowWindow's command, or the style word's index
  LONG_PTR style;  // the new style word
  RECT rect;       // the window's new rectangle
};

// What a call gave, made on a thread of its own, so that the wait for it
// ends within its bound whether the call does or not. A call that has not
// ended is left to end, or not, on its thread.
struct Called {
  enum { ended, late, not_made } outcome;
  LONG_PTR result;
  DWORD error;  // the thread's last error after the call, or why it was not made
};
Called call_within(DWORD ms, const Request& request);
