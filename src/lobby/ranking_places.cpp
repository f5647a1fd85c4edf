/*
 * Finds the player's own entry by walking both lists in step up to the shorter length, testing
 * score before name.
 */
#include "lobby/ranking_places.h"

#include <algorithm>

namespace lobby {

int OwnPosition(const std::vector<std::string>& names, const std::vector<int>& scores,
                const std::string& userName, int userScore) {
  const std::size_t n = std::min(names.size(), scores.size());
  for (std::size_t k = 0; k < n; ++k)
    if (scores[k] == userScore && names[k] == userName) return static_cast<int>(k);
  return -1;
}

}  // namespace lobby
