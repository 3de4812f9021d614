// In a file of its own, apart from the other densities: the resizer draws
// nothing, and so links nothing of the system's drawing library.
#include "dpi.h"

int screen_dpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi;
}
