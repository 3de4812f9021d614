// Real input for the window tests: mouse clicks and key presses through
// SendInput (wait.h waits until the window has handled them).
#pragma once

#include <windows.h>

#include <cstring>
#include <string>

namespace input {

// A mouse event at a point of the screen, with what else it does.
inline INPUT mouse_at(int x, int y, DWORD flags) {
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi.dx = MulDiv(x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
  in.mi.dy = MulDiv(y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
  in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | flags;
  return in;
}

inline void move_to(int x, int y) {
  INPUT in = mouse_at(x, y, 0);
  SendInput(1, &in, sizeof in);
}

// A left click in the middle of a window. The press and the release each
// carry that point: a pointer motion that Wine's display reports late, from
// an earlier move, cannot send them to another window.
inline void click(HWND target) {
  RECT r;
  GetWindowRect(target, &r);
  const int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
  INPUT in[] = {mouse_at(x, y, 0), mouse_at(x, y, MOUSEEVENTF_LEFTDOWN),
                mouse_at(x, y, MOUSEEVENTF_LEFTUP)};
  SendInput(3, in, sizeof in[0]);
}

inline void key(WORD vk) {
  INPUT in[2]{};
  in[0].type = in[1].type = INPUT_KEYBOARD;
  in[0].ki.wVk = in[1].ki.wVk = vk;
  // The arrows are keys of the extended set.
  const bool arrow = vk >= VK_LEFT && vk <= VK_DOWN;
  in[0].ki.dwFlags = arrow ? KEYEVENTF_EXTENDEDKEY : 0;
  in[1].ki.dwFlags = KEYEVENTF_KEYUP | in[0].ki.dwFlags;
  SendInput(2, in, sizeof in[0]);
}

// Characters typed as the keyboard would send them, any of UTF-16.
inline void type(const std::wstring& text) {
  for (wchar_t c : text) {
    INPUT in[2]{};
    in[0].type = in[1].type = INPUT_KEYBOARD;
    in[0].ki.wScan = in[1].ki.wScan = static_cast<WORD>(c);
    in[0].ki.dwFlags = KEYEVENTF_UNICODE;
    in[1].ki.dwFlags = KEYEVENTF_UNICODE | KEYEVENTF_KEYUP;
    SendInput(2, in, sizeof in[0]);
  }
}

// Puts the text on the clipboard and presses Ctrl+V, as a user pastes.
inline void paste(const std::wstring& text) {
  const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
  std::memcpy(GlobalLock(memory), text.c_str(), bytes);
  GlobalUnlock(memory);
  OpenClipboard(nullptr);
  EmptyClipboard();
  SetClipboardData(CF_UNICODETEXT, memory);
  CloseClipboard();
  INPUT in[4]{};
  for (INPUT& i : in) i.type = INPUT_KEYBOARD;
  in[0].ki.wVk = in[3].ki.wVk = VK_CONTROL;
  in[1].ki.wVk = in[2].ki.wVk = 'V';
  in[2].ki.dwFlags = in[3].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(4, in, sizeof in[0]);
}

// A window's text through WM_GETTEXT, which also reads fields of another
// process: in the code page, and as the characters the window holds.
inline std::string text_of(HWND hwnd) {
  char buffer[4096] = {};
  SendMessageA(hwnd, WM_GETTEXT, sizeof buffer, reinterpret_cast<LPARAM>(buffer));
  return buffer;
}
inline std::wstring wide_text_of(HWND hwnd) {
  wchar_t buffer[4096] = {};
  SendMessageW(hwnd, WM_GETTEXT, 4096, reinterpret_cast<LPARAM>(buffer));
  return buffer;
}

}  // namespace input
