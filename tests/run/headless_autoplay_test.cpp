// The game as the executable runs it headless from the lobby with the bot
// (regolith-rush --headless --scene Lobby --autoplay --seed 7 --frames 90000): runs back to back through
// the results and the lobby, each reported on one line, the bot's shopping in the lobby too, and the
// data folder keeps what they banked less what was bought.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "data/profile_store_object.h"
#include "engine/app/app.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/settings.h"
#include "scenes/game_setup.h"

namespace {

struct Reported {
  long long score;
  int coins;
  int xp;
  int level;
};

TEST(HeadlessAutoplay, RunsFollowOneAnotherThroughTheResultsAndTheLobbyAndTheirCoinsAndBestAreSaved) {
  engine::Log::SetEcho(false);
  char folder[] = "/tmp/rr-run-test-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  // The data folder's configuration: the stand-in's videos ready at once, so how many runs fit in the
  // frames does not hang on how fast this machine is (the stand-in loads on real time).
  std::ofstream(std::filesystem::path(folder) / "config.json") << R"({"ads": {"loadLatencySeconds": 0}})";
  engine::CommandLine options;
  options.headless = true;
  options.scene = "Lobby";
  options.autoplay = true;
  options.seed = 7;
  // The bot is first in the fresh folder's empty ranking, so it runs as King (its runs last longer),
  // and every lobby visit plays its 6.7 s departure.
  options.frames = 90000;
  options.dataDir = folder;
  engine::AppHooks hooks;
  hooks.setup = scenes::SetUpGame;
  ::testing::internal::CaptureStdout();
  const int code = engine::RunApp(options, hooks);
  const std::string out = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(code, 0);

  const std::regex line(R"(run over: score (\d+) coins (\d+) xp (\d+) level (\d+))");
  // The lobby's bot shops between runs: what it pays comes off what the runs banked.
  const std::regex bought(R"(lobby: bought .+ for (\d+) coins)");
  const std::regex slot(R"(lobby: deck slot \d+ unlocked for (\d+) gems)");
  std::vector<Reported> runs;
  int spentCoins = 0, spentGems = 0, purchases = 0, equipped = 0;
  std::istringstream lines(out);
  for (std::string text; std::getline(lines, text);) {
    if (text.starts_with("lobby: no energy left")) continue;  // runs that earn little can use it all up
    if (text.starts_with("ranking: ")) continue;               // the bot's look at the ranking per visit
    std::smatch m;
    if (std::regex_match(text, m, bought)) {
      spentCoins += std::stoi(m[1]);
      ++purchases;
      continue;
    }
    if (std::regex_match(text, m, slot)) {
      spentGems += std::stoi(m[1]);
      continue;
    }
    if (text.starts_with("lobby: equipped ")) {
      ++equipped;
      continue;
    }
    ASSERT_TRUE(std::regex_match(text, m, line)) << text;
    runs.push_back({std::stoll(m[1]), std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4])});
  }
  ASSERT_GE(runs.size(), 2u) << out;

  // A new start over the same folder: every run's coins and every level's 100 are banked, and the best.
  long long best = 0;
  int coins = 0;
  for (const Reported& r : runs) {
    best = std::max(best, r.score);
    coins += r.coins;
  }
  {
    engine::Engine engine;
    engine.BeginBatch();
    data::DataManeger& store = data::CreateProfileStore(engine, data::StartupCatalogue());
    engine.EndBatch();
    EXPECT_EQ(store.GetLevel(), runs.back().level);
    EXPECT_EQ(store.GetCoin(), coins + 100 * runs.back().level - spentCoins);
    EXPECT_EQ(store.GetGem(), 5 * runs.back().level - spentGems);
    EXPECT_GT(purchases, 0) << "the bot buys in the lobby once a run has paid for something";
    EXPECT_GT(equipped, 0) << "and equips what it bought";
    EXPECT_EQ(store.HighScore, best);
    EXPECT_EQ(store.SeasonHighScore, best);
  }
  engine::Settings::Close();
  std::filesystem::remove_all(folder);
}

}  // namespace
