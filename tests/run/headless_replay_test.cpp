// The same headless command twice plays the same game: what the executable prints
// (regolith-rush --headless --scene Lobby --autoplay --seed S --frames N) and what it logs are the same
// line for line, however fast the machine runs it. The advertising stand-in keeps its real latency
// here: in headless runs it counts in frame time, so the continue comes on the same frame every time.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/core/log.h"
#include "engine/core/settings.h"
#include "scenes/game_setup.h"

namespace {

struct Played {
  std::string out;                // stdout: one line per run
  std::vector<std::string> log;   // every log line but the back end's record ids, which it makes up
};

Played PlayHeadless(std::uint32_t seed, std::int64_t frames) {
  char folder[] = "/tmp/rr-replay-test-XXXXXX";
  if (mkdtemp(folder) == nullptr) return {};
  engine::CommandLine options;
  options.headless = true;
  options.scene = "Lobby";
  options.autoplay = true;
  options.seed = seed;
  options.frames = frames;
  options.dataDir = folder;
  engine::AppHooks hooks;
  hooks.setup = scenes::SetUpGame;
  engine::Log::ClearCaptured();
  ::testing::internal::CaptureStdout();
  const int code = engine::RunApp(options, hooks);
  Played played{::testing::internal::GetCapturedStdout(), {}};
  EXPECT_EQ(code, 0);
  for (const engine::LogLine& line : engine::Log::Captured())
    if (!line.text.starts_with("id:")) played.log.push_back(line.text);
  engine::Settings::Close();
  std::filesystem::remove_all(folder);
  return played;
}

// "" when both are the same, else where they part: the line number and both lines.
std::string FirstDifference(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
    const std::string left = i < a.size() ? a[i] : "(the end)";
    const std::string right = i < b.size() ? b[i] : "(the end)";
    if (left != right) return "line " + std::to_string(i + 1) + ": \"" + left + "\" against \"" + right + "\"";
  }
  return "";
}

struct ReplayCase {
  std::uint32_t seed;
  std::int64_t frames;  // enough for a run to end and for the bot to take the continue video once
  friend void PrintTo(const ReplayCase& c, std::ostream* os) { *os << "seed " << c.seed << ", " << c.frames << " frames"; }
};

class HeadlessReplay : public ::testing::TestWithParam<ReplayCase> {};

TEST_P(HeadlessReplay, TheSameCommandTwicePrintsAndLogsTheSameLines) {
  engine::Log::SetEcho(false);
  const ReplayCase& c = GetParam();
  const Played first = PlayHeadless(c.seed, c.frames);
  const Played second = PlayHeadless(c.seed, c.frames);

  ASSERT_NE(first.out.find("run over: "), std::string::npos) << "no run ended in the frames: " << first.out;
  EXPECT_EQ(first.out, second.out);
  EXPECT_EQ(FirstDifference(first.log, second.log), "");
  bool rewarded = false;
  for (const std::string& line : first.log) rewarded = rewarded || line == "GetReward";
  EXPECT_TRUE(rewarded) << "the run was not continued: the case shows less than it should";
}

INSTANTIATE_TEST_SUITE_P(Seeds, HeadlessReplay,
                         ::testing::Values(ReplayCase{3, 20000}, ReplayCase{4, 30000}, ReplayCase{10, 30000}),
                         [](const auto& info) { return "Seed" + std::to_string(info.param.seed); });

}  // namespace
