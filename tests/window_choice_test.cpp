// Which window the resizer takes among the top-level windows, topmost first.
#include "window_choice.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace resizer {

namespace {

constexpr std::uint32_t k_launched = 40, k_started_by_it = 41, k_other = 7;

// Windows of the title that show, of each process.
constexpr Candidate shown(std::uint32_t process) { return {0, true, false, process}; }

const Family k_running{true, {k_launched, k_started_by_it}};
const Family k_ended{false, {}};

struct Case {
  const char* what;
  std::vector<Candidate> candidates;
  std::optional<Family> launched;
  std::optional<std::size_t> taken;
};

const Case k_cases[] = {
    {"no window at all", {}, std::nullopt, std::nullopt},
    {"the topmost window", {shown(2), shown(3)}, std::nullopt, 0},
    {"a window that does not show, or is cloaked, is passed over",
     {{0, false, false, 1}, {0, true, true, 2}, shown(3)},
     std::nullopt,
     2},
    {"none that shows", {{0, false, false, 1}}, std::nullopt, std::nullopt},
    {"launched: its window below another program's of the same title",
     {shown(k_other), shown(k_launched)},
     k_running,
     1},
    {"launched: the window of a program it started",
     {shown(k_other), shown(k_started_by_it)},
     k_running,
     1},
    {"launched and running without a window yet: another program's is not taken",
     {shown(k_other)},
     k_running,
     std::nullopt},
    {"launched: its window that does not show yet is not taken either",
     {shown(k_other), {0, false, false, k_launched}},
     k_running,
     std::nullopt},
    {"launched and ended without a window: another program's is taken",
     {{0, false, false, 1}, shown(k_other)},
     k_ended,
     1},
};

// The search stops at the first answer, over the windows it has read so
// far: that answer must stand whatever lies below.
TEST(WindowChoice, TheWindowToTake) {
  for (const Case& c : k_cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(window_to_take(c.candidates, c.launched), c.taken);
    for (std::size_t seen = 1; seen < c.candidates.size(); ++seen) {
      const std::vector<Candidate> topmost(c.candidates.begin(), c.candidates.begin() + seen);
      const auto early = window_to_take(topmost, c.launched);
      if (early) {
        EXPECT_EQ(early, c.taken) << "over the topmost " << seen;
      }
    }
  }
}

}  // namespace

}  // namespace resizer
