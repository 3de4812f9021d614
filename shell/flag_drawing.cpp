#include "flag_drawing.h"

#include "density.h"

namespace flags {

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
