// What --stats prints at exit: percentiles of the frame times, the slowest frame and how many passed
// 33 ms, draw calls and allocations per frame (and per steady frame), the memory peak.

#include "engine/app/session_stats.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/app/app.h"
#include "engine/core/behaviour.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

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
  EXPECT_NE(report.find("frames above 33 ms: 4 (100.0) 34 (34.0) 35 (35.0) 36 (36.0) 37 (37.0) 38 (38.0) 39 (39.0) "
                        "40 (40.0) ...\n"),
            std::string::npos)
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
  EXPECT_EQ(report.find("frames above 33 ms"), std::string::npos) << report;
}

// Stands for the heap in the game below: each scene's build "allocates" a thousand times.
long g_madeByBuilds = 0;

class LeaveAfter : public Behaviour {
 public:
  void Update() override {
    if (++frames == 700) engine().LoadScene("Second");
  }
  int frames = 0;
};

SceneBuild BuildFirst(Engine& e) {
  g_madeByBuilds += 1000;
  e.CreateObject("Leaver").AddComponent<LeaveAfter>();
  co_return;
}

SceneBuild BuildSecond(Engine&) {
  g_madeByBuilds += 1000;
  co_return;
}

// The frame at whose end the next scene replaces the current one belongs to that change, however long
// the scene it ends has been up: the destruction and the next build are not a steady frame's heap.
TEST(SessionStats, TheFrameThatChangesTheSceneIsNotASteadyOne) {
  Log::SetEcho(false);
  const std::string folder =
      (std::filesystem::temp_directory_path() / ("rr-stats-" + std::to_string(::getpid()))).string();
  std::filesystem::remove_all(folder);
  CommandLine options;
  options.headless = true;
  options.frames = 720;
  options.stats = true;
  options.scene = "First";
  options.dataDir = folder;
  AppHooks hooks;
  hooks.setup = [](Engine& e, const CommandLine&) {
    e.RegisterScene("First", BuildFirst);
    e.RegisterScene("Second", BuildSecond);
    return true;
  };
  hooks.allocationCount = [] { return g_madeByBuilds; };
  testing::internal::CaptureStdout();
  const int code = RunApp(options, hooks);
  const std::string report = testing::internal::GetCapturedStdout();
  std::filesystem::remove_all(folder);
  ASSERT_EQ(code, 0) << report;
  EXPECT_EQ(g_madeByBuilds, 2000) << "both scenes were built";
  EXPECT_NE(report.find("allocations per steady frame (600 after a scene change): mean 0.00000 over 99 frames\n"),
            std::string::npos)
      << report;
}

}  // namespace
}  // namespace engine
