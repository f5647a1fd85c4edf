// What --stats prints at exit: percentiles of the frame times, the slowest frame and how many passed
// 33 ms, draw calls and allocations per frame (and per steady frame), the memory peak.

#include "engine/app/session_stats.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

TEST(SessionStats, ReportsPercentilesTheSlowestFrameAndTheMeansOfDrawsAndAllocations) {
  SessionStats stats;
  stats.SetCountsAllocations(true);
  // 100 frames: 1 ms to 100 ms, recorded out of order; the slowest is the fifth.
  for (int i = 0; i < 100; ++i) {
    const int ms = i == 4 ? 100 : (i < 4 ? i + 1 : i);
    stats.Record(ms / 1000.0, i % 2 == 0 ? 10 : 20, i == 7 ? 50 : 0);
  }
  const std::string report = stats.Report();
  EXPECT_NE(report.find("frames 100\n"), std::string::npos) << report;
  EXPECT_NE(report.find("p50 50.00 p99 99.00 max 100.00 at frame 4 (main thread); 67 above 33\n"), std::string::npos)
      << report;
  EXPECT_NE(report.find("draw calls per frame: mean 15.0 max 20\n"), std::string::npos) << report;
  EXPECT_NE(report.find("allocations per frame: mean 0.50 max 50\n"), std::string::npos) << report;
  EXPECT_NE(report.find("peak memory MiB: "), std::string::npos) << report;
  EXPECT_GT(PeakResidentBytes(), 0u);
}

// Loads and first showings may allocate; the frames long after them must not: they have a line of
// their own, with enough places to show one allocation in ten thousand frames.
TEST(SessionStats, ReportsTheAllocationsOfSteadyFramesApart) {
  SessionStats stats;
  stats.SetCountsAllocations(true);
  stats.Record(0.001, 1, 5000, false);  // a load
  for (int i = 0; i < 20000; ++i) stats.Record(0.001, 1, i == 123 ? 3 : 0, true);
  const std::string report = stats.Report();
  EXPECT_NE(report.find("allocations per steady frame (600 after a scene change): mean 0.00015 over 20000 frames\n"),
            std::string::npos)
      << report;
}

TEST(SessionStats, SaysSoWhenTheBuildCountsNoAllocationsAndCopesWithNoFrames) {
  SessionStats stats;
  const std::string report = stats.Report();
  EXPECT_NE(report.find("frames 0\n"), std::string::npos) << report;
  EXPECT_NE(report.find("allocations per frame: not counted in this build"), std::string::npos) << report;
}

}  // namespace
}  // namespace engine
