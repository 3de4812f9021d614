// What the benchmarks under Wine time with, how they wait, and the table in
// which they print two programs timed in pairs; statistics.h, how they sum
// up their runs.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdio>
#include <optional>
#include <vector>

#include "statistics.h"

// Now, in milliseconds, on the system's high-resolution clock.
inline double now_ms() {
  LARGE_INTEGER count, frequency;
  QueryPerformanceCounter(&count);
  QueryPerformanceFrequency(&frequency);
  return 1e3 * static_cast<double>(count.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Looks until `came()` holds, about every millisecond: between two looks
// this thread sleeps, leaving the processor to the programs it times.
// False once `deadline_ms` have passed without it.
template <class Came>
bool poll(double deadline_ms, Came came) {
  const double end = now_ms() + deadline_ms;
  for (;;) {
    if (came()) return true;
    if (now_ms() >= end) return false;
    Sleep(1);
  }
}

// The rows of one measure, in milliseconds, of two programs timed in pairs
// (the i-th value of each from the same pair): the medians and quartiles
// of each, then those of the pairs' own ratios, with the 95 % confidence
// interval of their median, which bench/run judges.
inline void print_paired_rows(const char* measure, const std::vector<double>& ours,
                              const std::vector<double>& base) {
  std::vector<double> ratios;
  for (std::size_t i = 0; i < ours.size(); ++i) ratios.push_back(ours[i] / base[i]);
  std::printf("| %s | %.1f | %.1f | %.2f |\n", measure, median(ours), median(base),
              median(ours) / median(base));
  std::printf("| the same, first and third quartiles | %.1f, %.1f | %.1f, %.1f | %.2f, %.2f |\n",
              quantile(ours, 0.25), quantile(ours, 0.75), quantile(base, 0.25),
              quantile(base, 0.75), quantile(ours, 0.25) / quantile(base, 0.25),
              quantile(ours, 0.75) / quantile(base, 0.75));
  std::printf("| the same, median of each pair's ratio | | | %.2f |\n", median(ratios));
  std::printf("| the same, first and third quartiles of the pairs' ratios | | | %.2f, %.2f |\n",
              quantile(ratios, 0.25), quantile(ratios, 0.75));
  const std::optional<MedianRanks> ranks = median_ranks(ratios.size());
  const std::optional<Interval> interval = median_interval(ratios);
  if (ranks && interval) {
    std::printf(
        "| the same, 95 %% confidence interval of that median (ranks %zu and %zu of %zu) | | | "
        "%.2f, %.2f |\n",
        ranks->lower, ranks->upper, ratios.size(), interval->lower, interval->upper);
  } else {
    std::printf(
        "| the same, 95 %% confidence interval of that median | | | none: too few pairs |\n");
  }
}
