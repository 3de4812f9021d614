// A bitmap to draw into and read back: 32 bits a pixel, rows top first,
// selected into a memory device context compatible with the screen, all of
// it given back when it goes.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

class MemoryBitmap {
 public:
  MemoryBitmap(int width, int height) : width_(width), height_(height) {
    HDC screen = GetDC(nullptr);
    dc_ = CreateCompatibleDC(screen);
    ReleaseDC(nullptr, screen);
    BITMAPINFO info{};
    info.bmiHeader = {sizeof info.bmiHeader, width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits_, nullptr, 0);
    old_ = SelectObject(dc_, bitmap_);
  }
  ~MemoryBitmap() {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  MemoryBitmap(const MemoryBitmap&) = delete;
  MemoryBitmap& operator=(const MemoryBitmap&) = delete;

  HDC dc() const { return dc_; }
  // What was drawn, once GDI has finished: a 0x..RRGGBB a pixel, row by
  // row, top first; the top byte is whatever the drawing left there.
  std::vector<std::uint32_t> pixels() const {
    GdiFlush();
    const auto* first = static_cast<const std::uint32_t*>(bits_);
    return {first, first + static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)};
  }

 private:
  int width_, height_;
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
  void* bits_ = nullptr;
};
