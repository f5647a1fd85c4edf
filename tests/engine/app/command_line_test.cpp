/*
 * Checks command-line parsing through its result, which pairs the parsed options with an error
 * string that is empty on success. Accepted lines are compared option by option, and refused ones
 * must give a one-line error. IsReplayable is then asked about the parsed options.
 */
#include <gtest/gtest.h>

#include "engine/app/command_line.h"

TEST(CommandLine, ReadsEveryFlag) {
  const auto r = engine::ParseCommandLine({"--headless", "--frames", "600", "--dt", "0.02", "--seed", "7", "--scene",
                                           "NewGame", "--data-dir", "/tmp/x", "--backend", "embedded", "--autoplay",
                                           "--screenshot", "a.png", "--log", "l.txt", "--stats", "--record", "s.rrr"});
  // Stops here on a parse error, so the checks below don't report misleading values.
  ASSERT_EQ(r.error, "");
  EXPECT_TRUE(r.options.headless);
  EXPECT_EQ(r.options.frames, 600);
  EXPECT_FLOAT_EQ(r.options.dt, 0.02f);
  EXPECT_EQ(r.options.seed, 7u);
  EXPECT_EQ(r.options.scene, "NewGame");
  EXPECT_EQ(r.options.dataDir, "/tmp/x");
  EXPECT_EQ(r.options.backend, "embedded");
  EXPECT_TRUE(r.options.autoplay);
  EXPECT_EQ(r.options.screenshot, "a.png");
  EXPECT_EQ(r.options.logFile, "l.txt");
  EXPECT_TRUE(r.options.stats);
  EXPECT_EQ(r.options.recordFile, "s.rrr");
  EXPECT_TRUE(engine::IsReplayable(r.options));
  // Headless, frames and data folder may accompany a replay, unlike the options refused beside it
  // in the next test.
  const auto replay = engine::ParseCommandLine({"--replay", "s.rrr", "--headless", "--frames", "60", "--data-dir", "/tmp/y"});
  ASSERT_EQ(replay.error, "");
  EXPECT_EQ(replay.options.replayFile, "s.rrr");
  EXPECT_FALSE(engine::IsReplayable(engine::ParseCommandLine({"--headless"}).options));
  EXPECT_FALSE(engine::ParseCommandLine({}).options.stats);
}

TEST(CommandLine, RefusesBadInputInOneLine) {
  // The value 12x has a valid start, so the whole text must be checked. NaN compares false with
  // every bound, so a plain dt <= 0 test would miss it.
  const std::vector<std::vector<std::string>> bad = {
      {"--fly"}, {"--frames"}, {"--frames", "-3"}, {"--frames", "12x"}, {"--dt", "0"}, {"--dt", "nan"},
      {"--seed", "99999999999"}, {"--scene"}, {"--record"}, {"--replay"},
      // The file decides these: given besides it they would only mislead.
      {"--replay", "s.rrr", "--autoplay"}, {"--replay", "s.rrr", "--seed", "3"}, {"--scene", "Lobby", "--replay", "s.rrr"},
      {"--replay", "s.rrr", "--dt", "0.02"}, {"--replay", "s.rrr", "--record", "t.rrr"}};
  for (const auto& args : bad) {
    const auto r = engine::ParseCommandLine(args);
    // Prints just the first argument, so several failing replay rows look alike.
    EXPECT_NE(r.error, "") << args[0];
    EXPECT_EQ(r.error.find('\n'), std::string::npos);
  }
}
