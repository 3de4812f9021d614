// Screen density: the layout is drawn at 96 pixels per inch, and every length
// of it is scaled to the density of the screen the window stands on.
#pragma once

#include <windows.h>

#include "dpi.h"
#include "layout.h"

using layout::scaled;

// A window of these styles whose client area is the layout's at `dpi`: its
// size, with the frame the system draws at that density, and where it opens,
// within the work area.
SIZE window_size(int dpi, DWORD style, DWORD ex_style);
layout::Point opening_origin(SIZE size);
