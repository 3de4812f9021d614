#include "density.h"

SIZE window_size(int dpi, DWORD style, DWORD ex_style) {
  const RECT frame = frame_at(dpi, style, ex_style, false);
  return {scaled(layout::k_client_width, dpi) + frame.left + frame.right,
          scaled(layout::k_client_height, dpi) + frame.top + frame.bottom};
}

layout::Point opening_origin(SIZE size) {
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  return layout::window_origin(size.cx, size.cy, work.left, work.top, work.right, work.bottom);
}
