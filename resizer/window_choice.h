// Which window the resizer takes, among the top-level windows of the title
// sought as the system finds them: plain values, so that a test reaches
// every case without a screen.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace resizer {

// A top-level window whose whole title is the one sought, whatever its
// case, as the search reads it.
struct Candidate {
  std::uintptr_t window = 0;  // which window it is, for the caller
  bool visible = false;       // it shows
  bool cloaked = false;       // on another virtual desktop, or of a suspended app: not seen
  std::uint32_t process = 0;
};

// The program the launcher started and the programs it started in turn:
// whether any of them still runs, and the processes that do.
struct Family {
  bool running = false;
  std::vector<std::uint32_t> processes;
};

// The topmost window that shows and is not cloaked. While a launched
// program's family runs, only a window of theirs is taken: another
// program's window of that title (another copy, an older instance) is taken
// only once the family has ended without one. `candidates` come topmost
// first; `launched` is the family, where the launcher started one. Nothing
// while no window is to be taken yet. An answer over the topmost candidates
// stands whatever lies below them.
std::optional<std::size_t> window_to_take(const std::vector<Candidate>& candidates,
                                          const std::optional<Family>& launched);

}  // namespace resizer
