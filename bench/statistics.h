// How the benchmarks sum up their runs: quantiles, and the confidence
// interval of a median from the order statistics, which assumes nothing of
// the runs' distribution but that they are drawn independently from one.
// Pure arithmetic, tested natively (tests/statistics_test.cpp).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <vector>

// The value below which a share of the values lies.
inline double quantile(std::vector<double> values, double share) {
  std::sort(values.begin(), values.end());
  return values[static_cast<std::size_t>(share * static_cast<double>(values.size() - 1) + 0.5)];
}

inline double median(const std::vector<double>& values) { return quantile(values, 0.5); }

// The ranks, from 1 to n in increasing order, of the two values that bound
// the interval, and the chance that it holds the median.
struct MedianRanks {
  std::size_t lower, upper;
  double coverage;
};

// Of n values, the median lies below the l-th smallest exactly when fewer
// than l of them lie below it: a binomial(n, 1/2) count. So the l-th
// smallest and the l-th largest values hold the median between them with a
// chance of 1 - 2 P(count < l). This takes the largest l for which that
// chance is at least `confidence`, or nothing where even the smallest and
// the largest value fall short (fewer than 6 values at 95 %).
inline std::optional<MedianRanks> median_ranks(std::size_t n, double confidence = 0.95) {
  const double tail = (1.0 - confidence) / 2.0;
  // P(count = k) in logarithms, so that 2^-n does not vanish for large n.
  const double count = static_cast<double>(n);
  double log_chance = -count * std::log(2.0);
  double below = 0.0;  // P(count < l)
  std::optional<MedianRanks> found;
  for (std::size_t l = 1; 2 * l <= n + 1; ++l) {
    below += std::exp(log_chance);
    if (below > tail) break;
    found = MedianRanks{l, n + 1 - l, 1.0 - 2.0 * below};
    const double k = static_cast<double>(l - 1);
    log_chance += std::log((count - k) / (k + 1.0));
  }
  return found;
}

struct Interval {
  double lower, upper;
};

// The values at those ranks: the median's confidence interval.
inline std::optional<Interval> median_interval(std::vector<double> values,
                                               double confidence = 0.95) {
  const std::optional<MedianRanks> ranks = median_ranks(values.size(), confidence);
  if (!ranks) return std::nullopt;
  std::sort(values.begin(), values.end());
  return Interval{values[ranks->lower - 1], values[ranks->upper - 1]};
}

// Whether a benchmark has taken enough pairs: at least `least`, and then,
// at each odd count (where the median is one of them), once the interval
// of their ratios' median reaches at most `spread` above that median, or
// once there are `most`. The rule looks only at the interval's width, never
// at where it lies against a bar, so stopping does not favour one verdict.
inline bool enough_pairs(const std::vector<double>& ratios, std::size_t least, std::size_t most,
                         double spread) {
  const std::size_t n = ratios.size();
  if (n >= most) return true;
  if (n < least || n % 2 == 0) return false;
  const std::optional<Interval> interval = median_interval(ratios);
  return interval && interval->upper - median(ratios) <= spread;
}
