#pragma once
// What the ranking panel shows where the fetched list leaves a gap, and where the player stands in it.

#include <string>
#include <string_view>
#include <vector>

namespace lobby {

// Shown in a fixed place (1 to 3) that the fetched list does not reach.
inline constexpr std::string_view kEmptyPlace = "-";

// The list position (0 = place 1) of the player's own entry: the first whose name and score are the
// player's. -1 when the list has none (the upload of a new best may not have reached the back end when
// the list was read; an older score of the player is not theirs any more). Names and scores are
// parallel; a shorter scores list ends the search.
[[nodiscard]] int OwnPosition(const std::vector<std::string>& names, const std::vector<int>& scores,
                              const std::string& userName, int userScore);

}  // namespace lobby
