// The benchmarks' summaries: the ranks of the median's confidence interval
// as the binomial tables give them, the interval over unsorted values, and
// when a benchmark has taken enough pairs.
#include "statistics.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <vector>

namespace {

struct Ranks {
  std::size_t n, lower, upper;
  double coverage;  // 1 - 2 P(binomial(n, 1/2) < lower), from the exact sum
};

// Each row: the largest lower rank whose interval covers at least 95 %,
// with the exact coverage; the row below it would fall under 95 %.
constexpr Ranks k_ranks[] = {
    {6, 1, 6, 0.968750},     {7, 1, 7, 0.984375},       {10, 2, 9, 0.978516},
    {20, 6, 15, 0.958611},   {31, 10, 22, 0.970551},    {51, 19, 33, 0.951126},
    {101, 41, 61, 0.953956}, {301, 134, 168, 0.950153}, {1001, 470, 532, 0.950015},
};

TEST(MedianRanks, AsTheBinomialDistributionGivesThem) {
  for (const Ranks& row : k_ranks) {
    SCOPED_TRACE(row.n);
    const std::optional<MedianRanks> ranks = median_ranks(row.n);
    ASSERT_TRUE(ranks.has_value());
    EXPECT_EQ(ranks->lower, row.lower);
    EXPECT_EQ(ranks->upper, row.upper);
    EXPECT_NEAR(ranks->coverage, row.coverage, 1e-6);
  }
}

TEST(MedianRanks, NoneWhereEvenTheExtremesFallShort) {
  for (std::size_t n = 0; n <= 5; ++n) {
    EXPECT_FALSE(median_ranks(n).has_value()) << n;
  }
  const std::optional<MedianRanks> ranks = median_ranks(5, 0.9);
  ASSERT_TRUE(ranks.has_value()) << "at 90 %, five values are enough";
  EXPECT_EQ(ranks->lower, 1u);
  EXPECT_EQ(ranks->upper, 5u);
}

TEST(MedianInterval, TheValuesAtThoseRanksInIncreasingOrder) {
  // 31 values, 1 to 31, shuffled: the 10th and 22nd smallest.
  std::vector<double> values;
  for (int i = 0; i < 31; ++i) values.push_back((i * 7) % 31 + 1);
  const std::optional<Interval> interval = median_interval(values);
  ASSERT_TRUE(interval.has_value());
  EXPECT_EQ(interval->lower, 10.0);
  EXPECT_EQ(interval->upper, 22.0);
  EXPECT_FALSE(median_interval({1.0, 2.0, 3.0}).has_value());
}

// Ratios spread evenly over a width: the interval's upper end lies
// (upper rank - median's rank) steps above the median.
std::vector<double> ratios(std::size_t n, double step) {
  std::vector<double> r;
  for (std::size_t i = 0; i < n; ++i) r.push_back(1.0 + step * static_cast<double>(i));
  return r;
}

TEST(EnoughPairs, AtAnOddCountOnceTheIntervalIsNarrowOrAtTheMost) {
  struct Case {
    const char* what;
    std::vector<double> ratios;
    bool enough;
  };
  // 31 ratios 0.001 apart: upper end 22nd, median 16th, 0.006 above it.
  const Case cases[] = {
      {"fewer than the least", ratios(29, 0.0), false},  {"an even count", ratios(32, 0.0), false},
      {"narrow enough", ratios(31, 0.001), true},        {"too wide", ratios(31, 0.002), false},
      {"too wide, but the most", ratios(61, 1.0), true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(enough_pairs(c.ratios, 31, 61, 0.01), c.enough) << c.what;
  }
}

}  // namespace
