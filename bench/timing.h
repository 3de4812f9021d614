// What the benchmarks under Wine time with; statistics.h, how they sum up
// their runs.
#pragma once

#include <windows.h>

#include "statistics.h"

// Now, in milliseconds, on the system's high-resolution clock.
inline double now_ms() {
  LARGE_INTEGER count, frequency;
  QueryPerformanceCounter(&count);
  QueryPerformanceFrequency(&frequency);
  return 1e3 * static_cast<double>(count.QuadPart) / static_cast<double>(frequency.QuadPart);
}
