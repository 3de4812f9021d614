// What an error box shows, read from outside its modal loop, in this
// program or another: its title, text, icon and buttons.
#pragma once

#include <windows.h>

#include <string>

#include "win32_input.h"

// What an error box showed: its title, text, icon and buttons.
struct ErrorBox {
  std::string title, text;
  bool stop_icon = false;
  int buttons = 0;
};

inline ErrorBox read_and_close(HWND box) {
  ErrorBox seen;
  seen.title = input::text_of(box);
  seen.text = input::text_of(GetDlgItem(box, 0xFFFF));
  const HICON hand = LoadIconA(nullptr, MAKEINTRESOURCEA(32513));  // IDI_HAND
  for (HWND w = GetWindow(box, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
    char name[32] = {};
    GetClassNameA(w, name, sizeof name);
    if (_stricmp(name, "Button") == 0 && IsWindowVisible(w)) ++seen.buttons;
    if (_stricmp(name, "Static") == 0 &&
        reinterpret_cast<HICON>(SendMessageA(w, STM_GETICON, 0, 0)) == hand) {
      seen.stop_icon = true;
    }
  }
  PostMessageA(box, WM_COMMAND, IDOK, 0);
  return seen;
}
