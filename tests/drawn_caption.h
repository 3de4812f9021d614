// A control's caption as the control itself paints it: the pixels its
// caption changes, read from what the control draws of its client area
// (WM_PRINTCLIENT) into a bitmap. A control cuts what falls outside it, so
// the whole caption is read from a twin: a control of the same class,
// styles, font and state, given room enough to draw all of it.
#pragma once

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "memory_bitmap.h"

namespace drawn {

// The smallest rectangle around some pixels, in client coordinates.
struct Box {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool empty() const { return right <= left; }
  bool within(int width, int height) const {
    return empty() || (left >= 0 && top >= 0 && right <= width && bottom <= height);
  }
};

// What a window paints of its client area, over the dialog's face colour.
struct Painting {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;  // row by row, top first
};

inline Painting paint(HWND hwnd) {
  RECT client;
  GetClientRect(hwnd, &client);
  MemoryBitmap bitmap(client.right, client.bottom);
  FillRect(bitmap.dc(), &client, GetSysColorBrush(COLOR_BTNFACE));
  SendMessageW(hwnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(bitmap.dc()), PRF_CLIENT);
  return {client.right, client.bottom, bitmap.pixels()};
}

// The pixels where two paintings of the same size differ, moved by
// (-dx, -dy), as a mask of `width` by `height` from the origin (pixels
// moved outside it are left out) and the box around all of them.
struct Ink {
  Box box;
  std::vector<bool> mask;
};

inline Ink difference(const Painting& a, const Painting& b, int dx, int dy, int width, int height) {
  Ink ink{{}, std::vector<bool>(static_cast<std::size_t>(width * height))};
  bool any = false;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      const std::size_t i = static_cast<std::size_t>(y * a.width + x);
      if (a.pixels[i] == b.pixels[i]) continue;
      const int mx = x - dx, my = y - dy;
      if (!any) ink.box = {mx, my, mx + 1, my + 1};
      any = true;
      ink.box = {std::min(ink.box.left, mx), std::min(ink.box.top, my),
                 std::max(ink.box.right, mx + 1), std::max(ink.box.bottom, my + 1)};
      if (mx >= 0 && my >= 0 && mx < width && my < height) {
        ink.mask[static_cast<std::size_t>(my * width + mx)] = true;
      }
    }
  }
  return ink;
}

// A control like `model`, whose client area is `width` by `height` inside
// the same frame (a field's sunken edge), with `caption`, alone in a hidden
// window that answers the colour messages as the dialog does.
class Twin {
 public:
  Twin(HWND model, int width, int height, const std::wstring& caption) {
    wchar_t window_class[64] = {};
    GetClassNameW(model, window_class, 64);
    const DWORD style = static_cast<DWORD>(GetWindowLongW(model, GWL_STYLE)) & ~WS_VISIBLE;
    const DWORD ex_style = static_cast<DWORD>(GetWindowLongW(model, GWL_EXSTYLE));
    RECT frame{0, 0, width, height};
    AdjustWindowRectEx(&frame, style, FALSE, ex_style);
    const int outer_width = frame.right - frame.left, outer_height = frame.bottom - frame.top;
    parent_ = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, outer_width, outer_height, nullptr,
                              nullptr, nullptr, nullptr);
    hwnd_ = CreateWindowExW(ex_style, window_class, caption.c_str(), style, 0, 0, outer_width,
                            outer_height, parent_, nullptr, nullptr, nullptr);
    SendMessageW(hwnd_, WM_SETFONT, static_cast<WPARAM>(SendMessageW(model, WM_GETFONT, 0, 0)),
                 FALSE);
    if (lstrcmpiW(window_class, L"BUTTON") == 0) {
      SendMessageW(hwnd_, BM_SETCHECK, static_cast<WPARAM>(SendMessageW(model, BM_GETCHECK, 0, 0)),
                   0);
    }
  }
  ~Twin() { DestroyWindow(parent_); }
  Twin(const Twin&) = delete;
  Twin& operator=(const Twin&) = delete;
  Painting paint() const { return drawn::paint(hwnd_); }

 private:
  HWND parent_ = nullptr;
  HWND hwnd_ = nullptr;
};

// A caption's ink as `model` draws it in a twin `extra_width` and
// `extra_height` larger, moved back by the offsets its alignment gives it
// there (half of the extra where it is centred), seen against the same twin
// with a blank caption.
inline Ink caption_ink(HWND model, int extra_width, int extra_height, bool centred_across,
                       bool centred_down) {
  RECT r;
  GetClientRect(model, &r);
  const int width = r.right + extra_width, height = r.bottom + extra_height;
  wchar_t text[512] = {};
  GetWindowTextW(model, text, 512);
  const Painting with = Twin(model, width, height, text).paint();
  const Painting blank = Twin(model, width, height, L" ").paint();
  return difference(with, blank, centred_across ? extra_width / 2 : 0,
                    centred_down ? extra_height / 2 : 0, r.right, r.bottom);
}

// The caption's ink in the control itself, as it shows.
inline Ink shown_ink(HWND control) {
  RECT r;
  GetClientRect(control, &r);
  return difference(paint(control), Twin(control, r.right, r.bottom, L" ").paint(), 0, 0, r.right,
                    r.bottom);
}

}  // namespace drawn
