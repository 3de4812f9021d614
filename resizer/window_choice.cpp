#include "window_choice.h"

#include <algorithm>

namespace resizer {

std::optional<std::size_t> window_to_take(const std::vector<Candidate>& candidates,
                                          const std::optional<Family>& launched) {
  const bool family_only = launched && launched->running;
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    const Candidate& c = candidates[i];
    if (!c.visible || c.cloaked) continue;
    if (family_only && std::find(launched->processes.begin(), launched->processes.end(),
                                 c.process) == launched->processes.end()) {
      continue;
    }
    return i;
  }
  return std::nullopt;
}

}  // namespace resizer
