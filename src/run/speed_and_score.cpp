/*
 * Derives the scroll speed from play time and formats the score, with ScoreRoundedUp as the one
 * place where rounding happens.
 */
#include "run/speed_and_score.h"

#include <charconv>
#include <cmath>

namespace run {

float RunSpeed(float plusSpeed, float localTime, float acceleration) {
  return plusSpeed + (localTime / 60.0f * acceleration + 20.0f);
}

long long ScoreRoundedUp(float score) { return static_cast<long long>(std::ceil(static_cast<double>(score))); }

void WriteScore(float score, std::string& out) {
  // 24 characters hold the longest long long, 20 with its sign.
  char buffer[24];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, ScoreRoundedUp(score));
  out.assign(buffer, ec == std::errc() ? end : buffer);
}

std::string ScoreText(float score) {
  std::string out;
  WriteScore(score, out);
  return out;
}

}  // namespace run
