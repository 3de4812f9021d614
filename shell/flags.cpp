#include "flags.h"

#include "density.h"

namespace flags {
namespace {

constexpr std::uint32_t k_blue = 0x002395;
constexpr std::uint32_t k_white = 0xFFFFFF;
constexpr std::uint32_t k_red = 0xED2939;
constexpr std::uint32_t k_us_blue = 0x3C3B6E;
constexpr std::uint32_t k_us_red = 0xB22234;

}  // namespace

Picture french() {
  Picture p{};
  for (int y = 0; y < k_height; ++y) {
    for (int x = 0; x < k_width; ++x) {
      p[y * k_width + x] = x < 6 ? k_blue : x < 11 ? k_white : k_red;
    }
  }
  return p;
}

// Red and white stripes, a blue canton over the top six rows with a few
// white dots for the stars.
Picture united_states() {
  Picture p{};
  for (int y = 0; y < k_height; ++y) {
    for (int x = 0; x < k_width; ++x) {
      std::uint32_t colour = y % 2 == 0 ? k_us_red : k_white;
      if (x < 7 && y < 6) colour = (x % 2 == 1 && y % 2 == 1) ? k_white : k_us_blue;
      p[y * k_width + x] = colour;
    }
  }
  return p;
}

void draw(HDC dc, const RECT& area, const Picture& picture, int dpi) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = k_width;
  info.bmiHeader.biHeight = -k_height;  // top row first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  StretchDIBits(dc, area.left, area.top, scaled(k_width, dpi), scaled(k_height, dpi), 0, 0, k_width,
                k_height, picture.data(), &info, DIB_RGB_COLORS, SRCCOPY);
}

}  // namespace flags
