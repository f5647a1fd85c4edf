// The same headless command twice plays the same game: what the executable prints
// (regolith-rush --headless --scene Lobby --autoplay --seed S --frames N) and what it logs are the same
// line for line, however fast the machine runs it. The advertising stand-in keeps its real latency
// here: in headless runs it counts in frame time, so the continue comes on the same frame every time.
//
// A recorded session (--record FILE) played back (--replay FILE, without the bot, in a fresh data
// folder) reaches the same run results; a replay file of another build, or a damaged one, is refused
// with one line and a non-zero exit.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/app/build_version.h"
#include "engine/input/replay_file.h"
#include "engine/core/log.h"
#include "engine/core/settings.h"
#include "scenes/game_setup.h"

namespace {

struct Played {
  std::string out;                // stdout: one line per run
  std::vector<std::string> log;   // every log line but the back end's record ids, which it makes up
};

// Runs the game with these options in a fresh data folder; `code` is the exit code.
Played Play(engine::CommandLine options, int& code) {
  char folder[] = "/tmp/rr-replay-test-XXXXXX";
  if (mkdtemp(folder) == nullptr) return {};
  options.dataDir = folder;
  engine::AppHooks hooks;
  hooks.setup = scenes::SetUpGame;
  engine::Log::ClearCaptured();
  ::testing::internal::CaptureStdout();
  code = engine::RunApp(options, hooks);
  Played played{::testing::internal::GetCapturedStdout(), {}};
  for (const engine::LogLine& line : engine::Log::Captured())
    if (!line.text.starts_with("id:")) played.log.push_back(line.text);
  engine::Settings::Close();
  std::filesystem::remove_all(folder);
  return played;
}

Played PlayHeadless(std::uint32_t seed, std::int64_t frames) {
  engine::CommandLine options;
  options.headless = true;
  options.scene = "Lobby";
  options.autoplay = true;
  options.seed = seed;
  options.frames = frames;
  int code = -1;
  Played played = Play(options, code);
  EXPECT_EQ(code, 0);
  return played;
}

// The lines of `text` that begin with `prefix`.
std::vector<std::string> LinesStartingWith(const std::string& text, const std::string& prefix) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = std::min(text.find('\n', at), text.size());
    const std::string line = text.substr(at, end - at);
    if (line.starts_with(prefix)) lines.push_back(line);
    at = end + 1;
  }
  return lines;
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

// ---- Recorded sessions ----

struct RecordCase {
  std::uint32_t seed;
  std::int64_t frames;
  int runs;            // run results the recording reaches in its frames
  bool continued;      // a run in it was continued with the video
  friend void PrintTo(const RecordCase& c, std::ostream* os) { *os << "seed " << c.seed << ", " << c.frames << " frames"; }
};

class RecordedSession : public ::testing::TestWithParam<RecordCase> {};

// From the boot scene: the bot names itself, plays, goes through the results and the lobby; the
// replay has no bot, only the recorded presses.
TEST_P(RecordedSession, PlaysBackWithoutTheBotToTheSameRunResults) {
  engine::Log::SetEcho(false);
  const RecordCase& c = GetParam();
  const std::string file =
      ::testing::TempDir() + "/session-" + std::to_string(c.seed) + "-" + std::to_string(::getpid()) + ".rrr";
  engine::CommandLine record;
  record.headless = true;
  record.autoplay = true;
  record.seed = c.seed;
  record.frames = c.frames;
  record.recordFile = file;
  int code = -1;
  const Played recorded = Play(record, code);
  ASSERT_EQ(code, 0);
  bool rewarded = false;
  for (const std::string& line : recorded.log) rewarded = rewarded || line == "GetReward";
  const std::vector<std::string> results = LinesStartingWith(recorded.out, "run over: ");
  ASSERT_EQ(results.size(), static_cast<std::size_t>(c.runs)) << recorded.out;
  EXPECT_EQ(rewarded, c.continued);

  engine::CommandLine replay;
  replay.headless = true;
  replay.replayFile = file;
  const Played played = Play(replay, code);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(LinesStartingWith(played.out, "run over: "), results);
  // Only the game spoke: the bot's hands, which say what they do, were not there.
  EXPECT_TRUE(LinesStartingWith(played.out, "boot: ").empty()) << played.out;
  EXPECT_TRUE(LinesStartingWith(played.out, "ranking: ").empty()) << played.out;
  std::filesystem::remove(file);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RecordedSession,
                         ::testing::Values(RecordCase{10, 15000, 1, true},   // the first run continued
                                           RecordCase{3, 40000, 2, true},    // through the results into a second run
                                           RecordCase{4, 30000, 1, true}),
                         [](const auto& info) { return "Seed" + std::to_string(info.param.seed); });

// Writes `bytes` as a replay file and plays it; what the game said on stderr comes back in `said`.
int PlayFile(const std::string& bytes, std::string& said) {
  // One file per test and process: CTest runs the refusal cases side by side.
  const std::string file = ::testing::TempDir() + "/refused-" + std::to_string(::getpid()) + "-" +
                           ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".rrr";
  {
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (out == nullptr) return -1;
    std::fwrite(bytes.data(), 1, bytes.size(), out);
    std::fclose(out);
  }
  engine::CommandLine replay;
  replay.headless = true;
  replay.replayFile = file;
  int code = -1;
  ::testing::internal::CaptureStderr();
  (void)Play(replay, code);
  said = ::testing::internal::GetCapturedStderr();
  std::filesystem::remove(file);
  return code;
}

engine::Replay ShortSession(const std::string& version) {
  engine::Replay r;
  r.header.version = version;
  r.header.seed = 3;
  r.header.scene = "Lobby";
  r.frames = 30;
  return r;
}

TEST(ReplayRefusal, AFileOfAnotherBuildIsRefusedWithOneLine) {
  engine::Log::SetEcho(false);
  std::string said;
  EXPECT_NE(PlayFile(engine::ReplayBytes(ShortSession("0.0.1+another")), said), 0);
  EXPECT_NE(said.find("was recorded by build 0.0.1+another and this is build " + std::string(engine::BuildVersion())),
            std::string::npos)
      << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

TEST(ReplayRefusal, ADamagedFileIsRefusedWithOneLineAndAGoodOnePlays) {
  engine::Log::SetEcho(false);
  const std::string good = engine::ReplayBytes(ShortSession(engine::BuildVersion()));
  std::string said;
  EXPECT_EQ(PlayFile(good, said), 0) << said;  // the case below fails for its damage alone
  EXPECT_NE(PlayFile(good.substr(0, good.size() - 3), said), 0);
  EXPECT_NE(said.find("cut short"), std::string::npos) << said;
  EXPECT_NE(PlayFile("not a replay at all", said), 0);
  EXPECT_NE(said.find("not a replay file"), std::string::npos) << said;
}

}  // namespace
