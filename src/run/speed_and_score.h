#pragma once
// The run's two numbers as pure functions: how fast the track scrolls and how the score is written.

#include <string>

namespace run {

// Units per second: 20 at the start, `acceleration` more per minute of play, plus the item bonus.
[[nodiscard]] float RunSpeed(float plusSpeed, float localTime, float acceleration);

// The score as the HUD and the results show it: rounded up to a whole number, no decimals
// (199.2 -> "200"). Writes into `out` so a per-frame caller reuses its buffer.
void WriteScore(float score, std::string& out);
[[nodiscard]] std::string ScoreText(float score);

// Rounded up, as the score counts for experience and high scores.
[[nodiscard]] long long ScoreRoundedUp(float score);

}  // namespace run
