// The flag pictures drawn into a window.
#pragma once

#include <windows.h>

#include "flags.h"

namespace flags {

// Draws the picture at the top-left of `area`, scaled to the density.
void draw(HDC dc, const RECT& area, const Picture& picture, int dpi);

}  // namespace flags
