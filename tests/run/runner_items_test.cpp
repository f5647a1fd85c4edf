// The runner's item abilities on a real piece of track: what each ability does to the director and the
// track, how timed bonuses stack or not, the King probe, and abilities after the run is lost.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_service.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/log.h"
#include "run/runner_items_effects.h"
#include "track_fixture.h"

namespace {

// The pool numbers name what Spawn puts on the track. In these tests a coin set holds two coins.
constexpr int kCoinSet = scenes::kCoinSetPool;
constexpr int kBarrier = 2;  // pool numbers (track_templates.h)
constexpr int kCrates = 4;

// The base constructor runs first, so TrackTest has already set up the runner by the time
// GiveItemArt dereferences it. Tests then start with the item sounds and effects in place.
class RunnerItemsTest : public TrackTest {
 protected:
  RunnerItemsTest() { run::GiveItemArt(*runner); }

  // The count covers the backend's whole history, so expectations are totals for the test, not
  // since the last call. The cast is unchecked and holds only while the engine plays through the
  // null backend.
  int Played(const engine::ClipRef& clip) {
    auto& backend = static_cast<engine::NullAudioBackend&>(engine.Service<engine::AudioService>().system().backend());
    return static_cast<int>(std::count_if(backend.history().begin(), backend.history().end(),
                                          [&](const engine::NullVoice& v) { return v.clip == clip; }));
  }
  // Looks at direct children only. An object marked for destruction can still hang under its
  // parent, so it is left out; otherwise an effect that has just ended would still be counted.
  [[nodiscard]] std::vector<engine::GameObject*> ChildrenNamed(engine::GameObject& parent, const std::string& name) const {
    std::vector<engine::GameObject*> found;
    for (engine::Transform* child : parent.transform().children())
      if (child->gameObject().name() == name && !child->gameObject().pendingDestroy()) found.push_back(&child->gameObject());
    return found;
  }
  // A broken part of a set is hidden alone: the barrier's solid board.
  static engine::GameObject& Board(engine::GameObject& barrierSet) { return barrierSet.transform().Find("Barrier")->gameObject(); }
  [[nodiscard]] int ShownCoins() const { return static_cast<int>(engine::FindGameObjectsWithTag("Coin").size()); }
  // Converts game time to steps of 0.02 s. The added half rounds to the nearest step, because the
  // float division may land just under a whole number and the cast would then drop a step: 5.1 s
  // gives 255 steps.
  void Seconds(float s) { Step(static_cast<int>(s / 0.02f + 0.5f)); }
  // True if a captured line at Error level contains the given part. Lines of other levels with the
  // same text do not count.
  [[nodiscard]] bool LoggedError(const std::string& part) const {
    const auto lines = engine::Log::Captured();
    return std::any_of(lines.begin(), lines.end(), [&](const engine::LogLine& l) {
      return l.level == engine::LogLevel::Error && l.text.find(part) != std::string::npos;
    });
  }
};

// ---- timed bonuses ----

constexpr int kKing = 0;  // in a timeline: the King item instead of an item's ability

enum class Observed { PlusSpeed, CoinMagnification, ManyCoin, JumpSetting };

// One call on the runner, `at` seconds after the start of the test. The duration goes unused when
// the ability is kKing, since UseKingItem takes none.
struct Use {
  float at;
  int ability;
  float duration;
};
// The value expected at a moment on the same clock as Use::at.
struct Sample {
  float at;
  float value;
};
// Uses and samples must both be in ascending time: the test walks them once and never steps back.
// The name becomes part of the test's name, so it must be unique and made of letters and digits.
struct Timeline {
  const char* name;
  Observed observed;
  std::vector<Use> uses;
  std::vector<Sample> samples;
};

class BonusTimeline : public RunnerItemsTest, public ::testing::WithParamInterface<Timeline> {
 protected:
  // Brings the observed fields to one type so that a single comparison serves all timelines; the
  // flag ManyCoin reads as 1 or 0.
  float Value(Observed o) const {
    switch (o) {
      case Observed::PlusSpeed: return director->PlusSpeed;
      case Observed::CoinMagnification: return static_cast<float>(runner->CoinMagnification);
      case Observed::ManyCoin: return director->ManyCoin ? 1.0f : 0.0f;
      case Observed::JumpSetting: return runner->jumppowerSetting;
    }
    // Reached only if the value matches no enumerator; it gives the function a result on that
    // path.
    return 0.0f;
  }
};

// Plays the uses and samples as one merged sequence. In the King timeline the speed-up fires at 0
// and 0.5 s is stepped to the first sample; another 0.5 s leads to the King at 1 s, and 1 s more
// to the sample at 2 s.
TEST_P(BonusTimeline, FollowsTheUsesOverGameTime) {
  const Timeline& c = GetParam();
  // The parameter is const and shared, so the uses are copied before they are taken off the front
  // one by one.
  std::vector<Use> uses = c.uses;
  float now = 0.0f;
  for (const Sample& sample : c.samples) {
    // With `<=`, a use at the very time of a sample fires before the sample is read.
    while (!uses.empty() && uses.front().at <= sample.at) {
      Seconds(uses.front().at - now);
      now = uses.front().at;
      if (uses.front().ability == kKing) {
        runner->UseKingItem();
      } else {
        runner->UseItem(uses.front().ability, uses.front().duration);
      }
      // Comes last because it removes the element that the lines above read through front().
      uses.erase(uses.begin());
    }
    // Covers what is left between the last use, or the last sample if no use came between, and
    // this sample.
    Seconds(sample.at - now);
    now = sample.at;
    EXPECT_FLOAT_EQ(Value(c.observed), sample.value) << "at " << sample.at << " s";
  }
}

// Samples stay at least half a second from the moment a bonus ends, so a step more or less does
// not decide a case. Speed-ups at 0 and 2 s lasting 5 s end at 5 and 7 s: 10 at 3 s, 5 at 6 s, 0
// at 8 s. The King adds 10 and, used at 1 s, is still on at 5.5 s and gone at 6.5 s.
INSTANTIATE_TEST_SUITE_P(
    Items, BonusTimeline,
    ::testing::Values(
        // Bonuses that add stack, and each use takes off its own share.
        Timeline{"TwoSpeedUpsTwoSecondsApart", Observed::PlusSpeed, {{0, 5, 5}, {2, 5, 5}},
                 {{1, 5}, {3, 10}, {6, 5}, {8, 0}}},
        Timeline{"TheKingDuringASpeedUp", Observed::PlusSpeed, {{0, 5, 5}, {1, kKing, 0}},
                 {{0.5f, 5}, {2, 15}, {4.5f, 15}, {5.5f, 10}, {6.5f, 0}}},
        Timeline{"TwoJumpPowerUps", Observed::JumpSetting, {{0, 4, 5}, {2, 4, 5}},
                 {{1, 0.67f + 0.25f}, {3, 0.67f + 0.25f + 0.25f}, {6, 0.67f + 0.25f}, {8, 0.67f}}},
        // Values that are set and reset do not: the first timer to end resets them.
        Timeline{"ASecondCoinDoublingEndsWithTheFirst", Observed::CoinMagnification, {{0, 2, 5}, {2, 2, 5}},
                 {{1, 2}, {3, 2}, {6, 1}, {8, 1}}},
        Timeline{"CoinReleaseLastsTenSecondsWhateverItsDuration", Observed::ManyCoin, {{0, 3, 3}},
                 {{4, 1}, {9.5f, 1}, {10.5f, 0}}},
        Timeline{"ASecondCoinReleaseEndsWithTheFirst", Observed::ManyCoin, {{0, 3, 3}, {4, 3, 3}},
                 {{9.5f, 1}, {10.5f, 0}, {14.5f, 0}}}),
    [](const ::testing::TestParamInfo<Timeline>& info) { return info.param.name; });

// The uses at 0 and 1 s end at 3 and 4 s, and the setting is read at 5 s. The comparison is exact
// on purpose: 0.67 + 0.25 + 0.25 passes 1.0, where floats are coarser, so adding and taking off
// alone can come back one last digit away from 0.67. EXPECT_FLOAT_EQ would let that through.
TEST_F(RunnerItemsTest, OverlappingJumpPowerUpsLeaveTheUsualJumpWhenBothHaveEnded) {
  runner->UseItem(4, 3);
  Seconds(1);
  runner->UseItem(4, 3);
  Seconds(4);
  EXPECT_EQ(runner->jumppowerSetting, 0.67f);
  // The usual arc: 0.67 in the first step, then 0.47, losing 0.04 per airborne step.
  runner->InputUp();
  // Taken before any step, so the difference below is the sum of the first three rises, 1.57.
  const float y0 = runnerObject->transform().position().y;
  Step(3);
  EXPECT_NEAR(runnerObject->transform().position().y - y0, 0.67f + 0.47f + 0.43f, 1e-4);
}

// ---- abilities on the track ----

TEST_F(RunnerItemsTest, TheMagnetTakesEveryShownCoinForOneEachAlsoDuringCoinDoubling) {
  // Three sets in three lanes at two coins each make 6. The set at -10 lies behind the runner and
  // still counts, because its coins are still shown.
  Spawn(kCoinSet, 60.0f, 0);
  Spawn(kCoinSet, 30.0f, 1);
  Spawn(kCoinSet, -10.0f, 2);  // passed, not yet recycled
  // Doubling is on before the magnet fires. Had the magnet used the multiplier, the count would be
  // 12 instead of 6.
  runner->UseItem(2, 5);
  runner->UseItem(1, 3);
  EXPECT_EQ(director->CountCoin, 6);
  EXPECT_EQ(ShownCoins(), 0);
  EXPECT_EQ(ChildrenNamed(*runnerObject, "IEMagnetEffect").size(), 1u);
  // The magnet was used with a duration of 3 s, yet its effect is gone after 2.1 s, so the effect
  // does not last as long as the duration passed in.
  Seconds(2.1f);
  EXPECT_TRUE(ChildrenNamed(*runnerObject, "IEMagnetEffect").empty());
}

// A use plays two clips: UseItemCrip, shared by the abilities, and the ability's own entry, found
// at ability - 1. Neither the sounds nor the effect depend on there being a coin to take.
TEST_F(RunnerItemsTest, AMagnetWithNoCoinPlaysItsSoundsAndCountsNothing) {
  runner->UseItem(1, 3);
  EXPECT_EQ(director->CountCoin, 0);
  EXPECT_EQ(Played(runner->UseItemCrip), 1);
  EXPECT_EQ(Played(runner->ItemSE[0]), 1);
  EXPECT_EQ(ChildrenNamed(*runnerObject, "IEMagnetEffect").size(), 1u);
}

// The stars are looked for straight after the use, with no step between, so UseItem itself must
// attach them to the coins already on the track.
TEST_F(RunnerItemsTest, CoinDoublingPutsAStarOnEveryCoinForItsDuration) {
  engine::GameObject& set = Spawn(kCoinSet, 30.0f);
  runner->UseItem(2, 3);
  for (engine::Transform* coin : set.transform().children())
    EXPECT_EQ(ChildrenNamed(coin->gameObject(), "IECoinStarFX").size(), 1u);
  // Just past the 3 s duration; the stars must be gone from the same coins.
  Seconds(3.1f);
  for (engine::Transform* coin : set.transform().children())
    EXPECT_TRUE(ChildrenNamed(coin->gameObject(), "IECoinStarFX").empty());
}

// LocalUpdate is called by hand, so the director lays its row while ManyCoin is on and no time
// passes in between.
TEST_F(RunnerItemsTest, CoinReleaseGivesEveryRowASecondCoinSetOneUnitAbove) {
  runner->UseItem(3, 3);
  director->LocalUpdate();
  std::vector<float> heights;
  // Heights are gathered in the order of MoveObjects, and the comparison includes that order: the
  // ordinary set at 0 first, then the added one at 1.
  for (const auto& object : director->MoveObjects)
    if (object->name() == "CoinSet") heights.push_back(object->transform().position().y);
  EXPECT_EQ(heights, (std::vector<float>{0.0f, 1.0f}));
  // The burst stays where it was thrown, at the top level of the scene.
  engine::GameObject* burst = engine.Find("IEReleaseCoin");
  // An assertion rather than an expectation, since the next line dereferences the pointer.
  ASSERT_NE(burst, nullptr);
  EXPECT_EQ(burst->transform().parent(), nullptr);
}

// Sets in all three lanes show that lane does not matter to ability 6. Both crate sets are
// switched off as a whole, and the count of two means one BreakFx per broken set. The effects sit
// in MoveObjects, the director's list of moving track objects.
TEST_F(RunnerItemsTest, BreakingBrittleObstaclesLeavesTheOthers) {
  engine::GameObject& crates = Spawn(kCrates, 30.0f, 0);
  engine::GameObject& more = Spawn(kCrates, 50.0f, 2);
  engine::GameObject& barrier = Spawn(kBarrier, 40.0f, 1);
  runner->UseItem(6, 2);
  EXPECT_FALSE(crates.activeSelf());
  EXPECT_FALSE(more.activeSelf());
  EXPECT_TRUE(barrier.activeSelf());
  EXPECT_EQ(std::count_if(director->MoveObjects.begin(), director->MoveObjects.end(),
                          [](const auto& o) { return o->name() == "BreakFx"; }),
            2);
}

// `broken` is what the test expects of the barrier's board; it has no bearing when there is no
// barrier.
struct AheadCase {
  const char* name;
  float z;  // front of a barrier in the runner's lane; 0: nothing
  bool broken;
};

class BreakAhead : public RunnerItemsTest, public ::testing::WithParamInterface<AheadCase> {};

// The cases at 8 and 12 lie on either side of the ten-unit reach. With nothing ahead, the ability
// must not take the ground for its target.
TEST_P(BreakAhead, BreaksTheFirstThingWithinTenUnitsAndNeverTheGround) {
  engine::GameObject* barrier = GetParam().z > 0.0f ? &Spawn(kBarrier, GetParam().z) : nullptr;
  runner->UseItem(7, 1.5f);
  if (barrier != nullptr) {
    // A hit hides only the board, so the state of the whole set would not tell whether the barrier
    // was broken.
    EXPECT_EQ(!Board(*barrier).activeSelf(), GetParam().broken);
  }
  EXPECT_TRUE(engine.Find("GroundCollider") != nullptr);
  // 0.4 s is time enough for the runner to drop visibly if the ground had been broken, which the
  // height check then catches.
  Step(20);
  EXPECT_FALSE(lost());
  EXPECT_NEAR(runnerObject->transform().position().y, 0.0f, 0.05f);  // still standing on the ground
}

// `Nothing` passes false for `broken` only to fill the field; with z at 0 the test skips that
// check.
INSTANTIATE_TEST_SUITE_P(Items, BreakAhead,
                         ::testing::Values(AheadCase{"EightAhead", 8.0f, true}, AheadCase{"TwelveAhead", 12.0f, false},
                                           AheadCase{"Nothing", 0.0f, false}),
                         [](const ::testing::TestParamInfo<AheadCase>& info) { return info.param.name; });

// The front at 0.65 is within reach of the obstacle test, as the next test shows. Both probes run
// in this one step, so if the obstacle test came first the run would already be lost.
TEST_F(RunnerItemsTest, TheKingProbeBreaksWhatIsAheadBeforeTheObstacleTestOfTheSameStep) {
  engine::GameObject& barrier = Spawn(kBarrier, 0.65f);
  runner->UseKingItem();
  Step(1);
  EXPECT_FALSE(Board(barrier).activeSelf());
  EXPECT_FALSE(lost());
  // Index 5 is the entry of ability 6 by the ability - 1 rule. Here it sounds once although
  // UseItem was not called.
  EXPECT_EQ(Played(runner->ItemSE[5]), 1);
}

// The counterpart of the test above: same barrier, same single step, no King. It proves that the
// position really is deadly, so the survival above is due to the probe.
TEST_F(RunnerItemsTest, WithoutTheKingTheSameObstacleLosesTheRun) {
  Spawn(kBarrier, 0.65f);
  Step(1);
  EXPECT_TRUE(lost());
}

// Covers two paths that differ once the run is lost: UseItem leaves the bonuses and the sounds
// alone, while UseKingItem still starts its bonus and its timer still ends it.
TEST_F(RunnerItemsTest, AnItemFiredAfterTheRunIsLostDoesNothingButTheKingStillRuns) {
  Spawn(kBarrier, 0.65f);
  Step(1);
  ASSERT_TRUE(lost());
  // Clears earlier lines so that the message found below must come from the loop.
  engine::Log::ClearCaptured();
  for (int ability = 1; ability <= 7; ++ability) runner->UseItem(ability, 5);
  EXPECT_EQ(Played(runner->UseItemCrip), 0);
  EXPECT_FLOAT_EQ(director->PlusSpeed, 0.0f);
  EXPECT_FALSE(director->ManyCoin);
  EXPECT_EQ(runner->CoinMagnification, 1);
  EXPECT_FLOAT_EQ(runner->jumppowerSetting, 0.67f);
  // The message shows that UseItem was entered and logged its ability before giving up, so the
  // unchanged values are not due to calls that went nowhere.
  const auto lines = engine::Log::Captured();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const engine::LogLine& l) { return l.text == "UseItem!! AbilityNo=5"; }));

  runner->UseKingItem();
  EXPECT_FLOAT_EQ(director->PlusSpeed, 10.0f);
  // The King's 5 s must run out although the runner has been switched off by the crash; otherwise
  // the extra 10 would stay on the director.
  Seconds(5.1f);
  EXPECT_FLOAT_EQ(director->PlusSpeed, 0.0f);
  EXPECT_FALSE(runner->useKingItem);
}

struct SoundCase {
  int ability;
  bool performed;  // it has an ItemSE entry
};

class ItemSounds : public RunnerItemsTest, public ::testing::WithParamInterface<SoundCase> {};

// The shared item sound plays even for an ability without an entry. Only then does the missing
// entry show, as a logged error instead of a second sound, and PlusSpeed stays at 0.
TEST_P(ItemSounds, TheItemSoundThenTheAbilitysOwnOrAnErrorWithoutOne) {
  runner->UseItem(GetParam().ability, 5);
  EXPECT_EQ(Played(runner->UseItemCrip), 1);
  if (GetParam().performed) {
    // The index is formed only for abilities that have an entry; for 0 or -3, ability - 1 is
    // negative and the cast would turn it into a huge number.
    EXPECT_EQ(Played(runner->ItemSE[static_cast<size_t>(GetParam().ability - 1)]), 1);
    EXPECT_FALSE(LoggedError("ItemSE"));
  } else {
    EXPECT_TRUE(LoggedError("no ItemSE entry"));
    EXPECT_FLOAT_EQ(director->PlusSpeed, 0.0f);
  }
}

// 1 and 7 are the ends of the valid range, 0 and 8 the numbers just outside it, and -3 a clearly
// negative one.
INSTANTIATE_TEST_SUITE_P(Items, ItemSounds,
                         ::testing::Values(SoundCase{1, true}, SoundCase{5, true}, SoundCase{7, true},
                                           SoundCase{0, false}, SoundCase{8, false}, SoundCase{-3, false}));

// A headless game's item sounds: silence of the synthesised clips' names, lengths and format.
TEST(ItemSoundSamples, SilentOnesHaveTheSynthesisedNamesLengthsAndFormat) {
  const std::vector<engine::ClipRef> heard = run::MakeItemSounds(run::ItemSoundSamples::Synthesized);
  const std::vector<engine::ClipRef> silent = run::MakeItemSounds(run::ItemSoundSamples::Silent);
  ASSERT_EQ(heard.size(), 7u);
  // Must stop the test on a mismatch, because the loop indexes both lists with the same i.
  ASSERT_EQ(silent.size(), heard.size());
  for (std::size_t i = 0; i < heard.size(); ++i) {
    EXPECT_EQ(silent[i]->name, heard[i]->name);
    EXPECT_EQ(silent[i]->sampleRate, heard[i]->sampleRate);
    EXPECT_EQ(silent[i]->channels, heard[i]->channels);
    EXPECT_EQ(silent[i]->sampleCount(), heard[i]->sampleCount()) << heard[i]->name;
    // ASSERT ends the test at the first sample that is not silent, where EXPECT would report
    // thousands of them.
    for (std::size_t k = 0; k < silent[i]->sampleCount(); ++k) ASSERT_EQ(silent[i]->Sample(k), 0.0F) << heard[i]->name;
    const auto zero = [](std::int16_t v) { return v == 0; };
    // Makes sure the synthesised clip holds some sound; two silent sets would pass the other
    // checks.
    EXPECT_FALSE(std::all_of(heard[i]->pcm16.begin(), heard[i]->pcm16.end(), zero));
  }
}

// With its object inactive the runner ignores the use entirely: even the shared item sound stays
// away.
TEST_F(RunnerItemsTest, AnItemBeforeTheRunnerIsOnTheTrackDoesNothing) {
  runnerObject->SetActive(false);
  runner->UseItem(5, 5);
  EXPECT_FLOAT_EQ(director->PlusSpeed, 0.0f);
  EXPECT_EQ(Played(runner->UseItemCrip), 0);
}

}  // namespace
