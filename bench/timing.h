// What the benchmarks under Wine time with, and how they sum up their runs.
#pragma once

#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <vector>

// Now, in milliseconds, on the system's high-resolution clock.
inline double now_ms() {
  LARGE_INTEGER count, frequency;
  QueryPerformanceCounter(&count);
  QueryPerformanceFrequency(&frequency);
  return 1e3 * static_cast<double>(count.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// The value below which a share of the values lies.
inline double quantile(std::vector<double> values, double share) {
  std::sort(values.begin(), values.end());
  return values[static_cast<std::size_t>(share * static_cast<double>(values.size() - 1) + 0.5)];
}

inline double median(const std::vector<double>& values) { return quantile(values, 0.5); }
