/*
 * Checks that a local time written as text reads back to the same whole second, and that malformed
 * or impossible text gives nullopt.
 */
#include "data/local_time_text.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono;

TEST(LocalTimeText, ReadsBackToTheSameSecond) {
  std::tm local{};
  // tm_year counts from 1900 and tm_mon from 0, so 126 and 1 mean February 2026.
  local.tm_year = 126;
  local.tm_mon = 1;
  local.tm_mday = 28;
  local.tm_hour = 3;
  local.tm_min = 4;
  local.tm_sec = 5;
  local.tm_isdst = -1;
  const data::WallTime moment = system_clock::from_time_t(std::mktime(&local)) + milliseconds(870);
  const std::string text = data::LocalTimeText(moment);
  EXPECT_EQ(text, "2026/02/28 3:04:05");
  EXPECT_EQ(data::ParseLocalTimeText(text), floor<seconds>(moment)) << "fractions of a second are dropped";
  // Floored first, since the text carries no fraction and the comparison would otherwise fail.
  const data::WallTime now = floor<seconds>(system_clock::now());
  EXPECT_EQ(data::ParseLocalTimeText(data::LocalTimeText(now)), now);
}

TEST(LocalTimeText, RefusesTextThatNamesNoMoment) {
  for (const char* text :
       {"", "2026/02/30 3:04:05", "2026/13/01 0:00:00", "2026/02/28 24:00:00", "2026/02/28 3:04",
        "2026-02-28 3:04:05", "2026/02/28 3:04:05 PM", " 2026/02/28 3:04:05", "12/23/2026 3:01:35 AM"})
    EXPECT_EQ(data::ParseLocalTimeText(text), std::nullopt) << text;
}

}  // namespace
