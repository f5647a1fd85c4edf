// The scene "NewGame" as the game builds it, stepped at 60 frames per second: the opening, the run's
// frame loop (speed, score, scrolling, recycling), the standing track after a crash, and the bot.

#include "scenes/game_scene.h"

#include <gtest/gtest.h>

#include <optional>

#include "content/sound_bank.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "run/autoplay_bot.h"
#include "run/object_pool.h"
#include "run/run_director.h"
#include "run/runner.h"
#include "run/speed_and_score.h"
#include "scenes/lobby_scene.h"

namespace {

// The game is stepped by this fixed amount instead of real time, so a second is 60 calls of Frame
// however long they take.
constexpr float kFrame = 1.0f / 60.0f;

// The constructor only registers the scene; Load builds it and finds the director. The director is
// null until then, so runner(), runnerObject() and every check on the director need Load first.
class GameSceneTest : public ::testing::Test {
 protected:
  GameSceneTest() {
    engine::Log::SetEcho(false);
    engine::Log::ClearCaptured();
    // Seeded before any scene is built, so each test draws its random numbers from the same start.
    engine::Random::Seed(7);
    engine.RegisterScene("NewGame", scenes::BuildNewGame);
  }
  void Load() {
    ASSERT_TRUE(engine.LoadSceneNow("NewGame"));
    director = engine.Find("マネージャー")->GetComponent<run::マネージャー>();
  }
  void Seconds(float seconds) {
    // The added half rounds to the nearest frame, as the cast alone would drop a whole frame when
    // the product falls just under an integer: 0.55 s gives 33 frames.
    for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) engine.Frame(kFrame);
  }
  run::プレイヤー& runner() { return *director->Player; }
  engine::GameObject& runnerObject() { return director->Player->gameObject(); }

  engine::Engine engine;
  run::マネージャー* director = nullptr;
};

// The waits add up from the load, and the checks stand 0.05 s either side of the two moments in
// the name: 1.95 and 2.05 s, then 2.65 and 2.75 s.
TEST_F(GameSceneTest, TheOpeningShowsTheRunnerAtTwoAndStartsTheRunAtTwoPointSeven) {
  Load();
  Seconds(0.5f);
  EXPECT_TRUE(director->StartDimed->gameObject().activeSelf());
  EXPECT_GT(director->StartDimed->fillAmount(), 0.0f);
  EXPECT_LT(director->StartDimed->fillAmount(), 1.0f);
  EXPECT_FALSE(runnerObject().activeSelf());
  Seconds(0.55f);
  EXPECT_FALSE(director->StartDimed->gameObject().activeSelf());
  Seconds(0.9f);  // 1.95 s
  EXPECT_FALSE(runnerObject().activeSelf());
  EXPECT_TRUE(director->Ship->activeSelf());
  Seconds(0.1f);  // 2.05 s
  EXPECT_TRUE(runnerObject().activeSelf());
  EXPECT_FALSE(director->isEndAn);
  EXPECT_TRUE(director->MoveObjects.empty());
  Seconds(0.6f);  // 2.65 s
  EXPECT_FALSE(director->isEndAn);
  Seconds(0.1f);  // 2.75 s
  EXPECT_TRUE(director->isEndAn);
  EXPECT_FALSE(director->Ship->activeSelf());
  EXPECT_FALSE(director->MoveObjects.empty());
}

TEST_F(GameSceneTest, TheRunScrollsRecyclesAndWrapsWithoutGrowingThePools) {
  Load();
  Seconds(2.8f);
  run::ObjecPool& pool = *director->objecPool;
  std::vector<size_t> sizes;
  // Sizes are taken once the run has begun and compared at the end; an equal size means that
  // passed objects were used again and no pool had to add more.
  for (const run::Pool& p : pool.pools) sizes.push_back(p.pool.size());
  runner().SetEnabled(false);  // a ghost: nothing ends this run
  for (int frame = 0; frame < 60 * 20; ++frame) {
    engine.Frame(kFrame);
    // Checked after every frame, so an object must leave the list in the same frame in which it
    // reaches the recycle line.
    for (const auto& object : director->MoveObjects) ASSERT_GT(object->transform().position().z, run::kRecycleZ);
    for (const auto& tile : director->Grounds) {
      ASSERT_GT(tile->transform().position().z, run::kGroundWrapZ);
      ASSERT_LE(tile->transform().position().z, director->SpawmPoint.z);
    }
  }
  EXPECT_FLOAT_EQ(director->Speed, run::RunSpeed(0.0f, director->LocalTime, 6.0f));
  // The score is the sum over 20 s of a rate that starts at 20 and rises by 6 a minute: 400 + 20 =
  // 420, give or take 2.
  EXPECT_NEAR(director->Score, 20.0f * 20.0f + 20.0f * 20.0f / 60.0f * 6.0f / 2.0f, 2.0f);
  EXPECT_EQ(director->ScoreText->text(), run::ScoreText(director->Score));
  for (size_t p = 0; p < pool.pools.size(); ++p) EXPECT_EQ(pool.pools[p].pool.size(), sizes[p]) << "pool " << p;
}

TEST_F(GameSceneTest, AfterTheCrashTheTrackStandsStill) {
  Load();
  Seconds(2.8f);
  // The crash is seen by the runner being disabled, which ends the loop early; 7200 frames is the
  // limit.
  for (int frame = 0; frame < 60 * 120 && runner().enabled(); ++frame) engine.Frame(kFrame);
  ASSERT_FALSE(runner().enabled()) << "a runner who does nothing hits something within two minutes";
  EXPECT_FLOAT_EQ(director->Speed, 0.0f);
  EXPECT_FLOAT_EQ(engine.FindWithTag("GameBGM")->GetComponent<engine::AudioSource>()->volume(), 0.4f);
  Seconds(0.3f);  // the row already scheduled still comes
  std::vector<glm::vec3> where;
  for (const auto& object : director->MoveObjects) where.push_back(object->transform().position());
  const float score = director->Score;
  const bool lines = director->ConcentratedLine->activeSelf();
  Seconds(2.0f);
  // An assertion, because the loop below indexes the list by the old count.
  ASSERT_EQ(director->MoveObjects.size(), where.size());
  for (size_t i = 0; i < where.size(); ++i) EXPECT_EQ(director->MoveObjects[i]->transform().position(), where[i]);
  EXPECT_FLOAT_EQ(director->Score, score);
  EXPECT_EQ(director->ConcentratedLine->activeSelf(), lines);
  // 0.3 s and 2.0 s were stepped since the crash, hence 2.3.
  EXPECT_NEAR(director->LocalTime, 2.3f, 0.05f);  // reset at the crash, counting on
}

TEST_F(GameSceneTest, TheBotPlaysHalfAMinuteAtLeastAndReportsALostRunOnce) {
  std::optional<run::RunResult> result;
  int reports = 0;
  // Registered again under the same name before Load, so this builder is the one that runs. It
  // passes on the real scene's steps and attaches the bot only when they are finished.
  engine.RegisterScene("NewGame", [&](engine::Engine& e) -> engine::SceneBuild {
    engine::SceneBuild scene = scenes::BuildNewGame(e);
    while (scene.Step()) co_yield scene.progress();
    run::AttachAutoplayBot(e, [&](const run::RunResult& r) {
      result = r;
      ++reports;
    });
  });
  Load();
  // 2.8 s of opening, then the half minute the bot has to survive.
  Seconds(2.8f + 30.0f);
  EXPECT_FALSE(result.has_value()) << "lost after " << (result ? result->seconds : 0.0f) << " s";
  for (int frame = 0; frame < 60 * 600 && !result; ++frame) engine.Frame(kFrame);
  ASSERT_TRUE(result.has_value());
  // One more second of frames gives a repeated report the chance to show up in the count.
  Seconds(1.0f);
  EXPECT_EQ(reports, 1);
  EXPECT_EQ(result->score, run::ScoreRoundedUp(director->Score));
  EXPECT_EQ(result->coins, director->CountCoin);
  EXPECT_GT(result->coins, 0);
  // Searching backwards from position 0 can match only at the very start, so this checks the
  // prefix.
  EXPECT_EQ(run::RunOverLine(*result).rfind("run over: score ", 0), 0u);
}

// The lobby and the run each play music of their own, so the music changes as the run begins.
TEST_F(GameSceneTest, TheRunPlaysItsOwnMusicAndTheLobbyAnother) {
  (void)content::SoundBank::Get();  // the music made, so both scenes start it at once
  engine.RegisterScene("Lobby", scenes::BuildLobby);
  // A failed load, a missing object or source, and a silent source all give null, which the
  // assertions below turn into a failure.
  auto musicOf = [&](const char* scene, const char* player) -> engine::ClipRef {
    if (!engine.LoadSceneNow(scene)) return nullptr;
    engine.Frame(kFrame);
    engine::GameObject* music = engine.Find(player);
    if (music == nullptr) return nullptr;
    auto* source = music->GetComponent<engine::AudioSource>();
    return source != nullptr && source->isPlaying() ? source->clip() : nullptr;
  };
  const engine::ClipRef run = musicOf("NewGame", "GameBGM");
  const engine::ClipRef lobby = musicOf("Lobby", "LobbyBGM");
  ASSERT_TRUE(run);
  ASSERT_TRUE(lobby);
  EXPECT_EQ(run, content::SoundBank::Get().runMusicLoop);
  EXPECT_EQ(lobby, content::SoundBank::Get().musicLoop);
}

// 78.25 is exact in binary and so a true tie at one decimal; it goes to the even digit, 78.2.
TEST(RunOverLine, NamesScoreCoinsAndTime) {
  EXPECT_EQ(run::RunOverLine({1234, 56, 78.25f}), "run over: score 1234 coins 56 time 78.2");
}

}  // namespace
