// What the screen shows: the pixels of a rectangle, read back from the
// display, and saved as a PNG picture.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "memory_bitmap.h"
#include "png.h"

struct Pixels {
  int width = 0, height = 0;
  std::vector<std::uint32_t> rgb;  // 0xRRGGBB, row by row, top first
  std::uint32_t at(int x, int y) const { return rgb[static_cast<std::size_t>(y * width + x)]; }
};

// The screen's pixels under a rectangle in screen coordinates.
inline Pixels grab(const RECT& r) {
  Pixels p;
  p.width = r.right - r.left;
  p.height = r.bottom - r.top;
  MemoryBitmap copy(p.width, p.height);
  HDC screen = GetDC(nullptr);
  BitBlt(copy.dc(), 0, 0, p.width, p.height, screen, r.left, r.top, SRCCOPY);
  ReleaseDC(nullptr, screen);
  p.rgb = copy.pixels();
  for (std::uint32_t& c : p.rgb) c &= 0xFFFFFF;
  return p;
}

// Saves what the screen shows of a window, frame included.
inline bool save_screenshot(HWND hwnd, const std::string& path) {
  RECT r;
  GetWindowRect(hwnd, &r);
  const Pixels p = grab(r);
  std::vector<std::uint8_t> rgb;
  rgb.reserve(p.rgb.size() * 3);
  for (std::uint32_t c : p.rgb) {
    rgb.insert(rgb.end(), {static_cast<std::uint8_t>(c >> 16), static_cast<std::uint8_t>(c >> 8),
                           static_cast<std::uint8_t>(c)});
  }
  return png::write(path, p.width, p.height, rgb);
}
