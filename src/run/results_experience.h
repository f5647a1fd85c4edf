#pragma once
// What a lost run is worth in experience, as the results screen grants it.

namespace run {

// ceil(score) × 0.2 + coins × 0.7, in double precision, truncated towards zero: a score of 100.2 with
// 10 coins gives 27 (101 × 0.2 + 7 = 27.2).
[[nodiscard]] int RunExperience(float score, int coins);

}  // namespace run
