// Energy over wall-clock time, with a clock the test moves (EnergyGetTime = 10 minutes).

#include <gtest/gtest.h>

#include "data/local_time_text.h"
#include "data/save_records.h"
#include "engine/input/input_system.h"
#include "profile_fixture.h"

namespace {

using namespace std::chrono_literals;
using test_support::Noon;

class EnergyTest : public test_support::ProfileTest {
 protected:
  // A returning player with `energy` of 5 whose clock started `ago` before noon, with `granted` points
  // already given since, starting at noon.
  data::DataManeger& StartWith(int energy, std::chrono::seconds ago, int granted,
                               std::vector<int> codes = {}) {
    Store(data::SaveData_Items(), data::kItemsFile);
    Store(data::SaveData_Stars(0, 0, 0, 50, 0, energy, 5), data::kStarsFile);
    Store(data::SaveData_Settings(data::LocalTimeText(Noon() - ago), granted, std::move(codes)),
          data::kSettingsFile);
    clock_->Set(Noon());
    return Start();
  }
};

TEST_F(EnergyTest, CatchUpAtStartIsCappedAndLeavesTheStateAtCap) {
  data::DataManeger& store = StartWith(2, 35min, 0);
  EXPECT_TRUE(engine::Log::Contains("TotalTime:35"));
  EXPECT_TRUE(engine::Log::Contains("Get3Energy"));
  EXPECT_EQ(store.GetEnergy(), 5);
  EXPECT_TRUE(store.energyIsMax());
  EXPECT_EQ(store.GetEnergyAddTime(), "Energy in Max!");
}

TEST_F(EnergyTest, CatchUpGrantsWholePeriodsAndTheNextComesOnTime) {
  data::DataManeger& store = StartWith(1, 25min, 0);
  EXPECT_EQ(store.GetEnergy(), 3);
  EXPECT_EQ(store.getEnfromLast(), 2);
  EXPECT_EQ(store.GetEnergyAddTime(), "5 m0 s");
  clock_->Advance(4min + 59s);
  store.EnergyStep();
  EXPECT_EQ(store.GetEnergy(), 3);
  EXPECT_EQ(store.GetEnergyAddTime(), "0 m1 s");
  clock_->Advance(1s);
  store.EnergyStep();
  EXPECT_EQ(store.GetEnergy(), 4);
  EXPECT_TRUE(engine::Log::Contains("GetEnergy!"));
}

TEST_F(EnergyTest, PointsAlreadyGrantedAreNotGrantedAgain) {
  data::DataManeger& store = StartWith(1, 25min, 2);
  EXPECT_TRUE(engine::Log::Contains("Get0Energy"));
  EXPECT_EQ(store.GetEnergy(), 1);
}

TEST_F(EnergyTest, SpendingFromAFullBarStartsTheClockOnTheNextFrame) {
  data::DataManeger& store = StartWith(5, 0s, 0);
  engine_->Frame(0.02f);
  EXPECT_TRUE(store.energyIsMax());
  store.AddEnergy(-2);
  engine_->Frame(0.02f);  // the clock starts at noon
  EXPECT_FALSE(store.energyIsMax());
  EXPECT_EQ(store.lastMaxTime(), Noon());
  clock_->Set(Noon() + 5min + 28s);
  EXPECT_EQ(store.GetEnergyAddTime(), "4 m32 s");
  struct Step {
    std::chrono::seconds at;
    int energy;
  };
  for (const Step& step : {Step{9min + 59s, 3}, Step{10min, 4}, Step{19min, 4}, Step{20min, 5}}) {
    clock_->Set(Noon() + step.at);
    engine_->Frame(0.02f);
    EXPECT_EQ(store.GetEnergy(), step.energy) << step.at.count();
  }
  engine_->Frame(0.02f);
  EXPECT_TRUE(store.energyIsMax());
}

TEST_F(EnergyTest, SpendingMoreWhileTheClockRunsDoesNotRestartIt) {
  data::DataManeger& store = StartWith(4, 3min, 0);
  store.AddEnergy(-1);
  clock_->Advance(7min);
  store.EnergyStep();
  store.EnergyStep();
  EXPECT_EQ(store.GetEnergy(), 4) << "one point per frame at most, and the old clock went on";
  EXPECT_EQ(store.lastMaxTime(), Noon() - 3min);
}

TEST_F(EnergyTest, EnergyAboveTheCapIsAtCapAndKeptAcrossARestart) {
  data::DataManeger& store = StartWith(7, 0s, 0);
  EXPECT_EQ(store.GetEnergy(), 7);
  store.EnergyStep();
  EXPECT_EQ(store.GetEnergyAddTime(), "Energy in Max!");
  store.AddEnergy(-1);
  store.EnergyStep();
  EXPECT_EQ(store.GetEnergy(), 5);
  EXPECT_TRUE(store.energyIsMax());
  data::DataManeger& bonus = StartWith(7, 45min, 0);
  EXPECT_EQ(bonus.GetEnergy(), 7) << "a catch-up never lowers energy";
}

TEST_F(EnergyTest, FreshInstallStartsTheClockAtStartUp) {
  data::DataManeger& store = Start();
  EXPECT_TRUE(engine::Log::Contains("SettingData was broken!!"));
  EXPECT_EQ(store.lastMaxTime(), Noon());
  EXPECT_EQ(store.getEnfromLast(), 0);
}

TEST_F(EnergyTest, AClockSetBackNeverTakesEnergy) {
  struct Case {
    const char* what;
    std::chrono::seconds ago;
    int granted;
  };
  for (const Case& c : {Case{"start two hours ahead", -2h, 0}, Case{"more granted than elapsed", 5min, 3}}) {
    data::DataManeger& store = StartWith(3, c.ago, c.granted);
    EXPECT_EQ(store.GetEnergy(), 3) << c.what;
    EXPECT_TRUE(engine::Log::Contains("Get0Energy")) << c.what;
  }
  data::DataManeger& store = StartWith(3, -2h, 0);
  EXPECT_EQ(store.lastMaxTime(), Noon()) << "the clock restarts instead of waiting two hours";
  clock_->Advance(10min);
  store.EnergyStep();
  EXPECT_EQ(store.GetEnergy(), 4);
}

// A clock that started before the game existed, or points granted below zero, would grant energy for
// decades of periods; the clock restarts instead.
TEST_F(EnergyTest, AClockFromBeforeTheGameOrANegativeGrantRestarts) {
  Store(data::SaveData_Items(), data::kItemsFile);
  Store(data::SaveData_Stars(0, 0, 0, 50, 0, 1, 5), data::kStarsFile);
  const std::pair<std::string, int> cases[] = {{"1970/1/1 0:00:00", 0}, {data::LocalTimeText(Noon()), -1000}};
  for (const auto& [start, granted] : cases) {
    Store(data::SaveData_Settings(start, granted, {}), data::kSettingsFile);
    engine::Log::ClearCaptured();
    data::DataManeger& store = Start();
    EXPECT_EQ(store.GetEnergy(), 1) << start;
    EXPECT_EQ(store.lastMaxTime(), Noon()) << start;
    EXPECT_EQ(store.getEnfromLast(), 0) << start;
    EXPECT_GE(engine::Log::Count(engine::LogLevel::Warning), 1) << start;
  }
}

TEST_F(EnergyTest, EmptyOrUnreadableClockStartMeansNow) {
  Store(data::SaveData_Items(), data::kItemsFile);
  Store(data::SaveData_Stars(0, 0, 0, 50, 0, 1, 5), data::kStarsFile);
  for (const char* text : {"", "yesterday"}) {
    Store(data::SaveData_Settings(text, 0, {4}), data::kSettingsFile);
    data::DataManeger& store = Start();
    EXPECT_EQ(store.GetEnergy(), 1) << text;
    EXPECT_EQ(store.lastMaxTime(), Noon()) << text;
    EXPECT_EQ(store.DoneCode, std::vector<int>{4}) << text;
  }
  EXPECT_FALSE(std::filesystem::exists(File(data::kSettingsFile).string() + ".bad.2"));
  EXPECT_TRUE(std::filesystem::exists(File(data::kSettingsFile).string() + ".bad"))
      << "the unreadable one is kept";
}

TEST_F(EnergyTest, ADamagedSettingsFileIsKeptAndTheClockStartsNow) {
  data::DataManeger& first = StartWith(2, 15min, 0, {3});
  EXPECT_EQ(first.DoneCode, std::vector<int>{3});
  test_support::WriteFile(File(data::kSettingsFile), "broken");
  data::DataManeger& store = Start();
  EXPECT_TRUE(engine::Log::Contains("SettingData was broken!!"));
  EXPECT_EQ(test_support::ReadFile(File(data::kSettingsFile).string() + ".bad"), "broken");
  EXPECT_EQ(store.GetEnergy(), 2) << "the stars record still loaded (the catch-up was never saved)";
  EXPECT_TRUE(store.DoneCode.empty());
}

// The settings record is saved at once and then every 120 s of game time, and reads back the same.
TEST_F(EnergyTest, SettingsAreSavedPeriodicallyAndReadBack) {
  data::DataManeger& store = StartWith(1, 25min, 0, {2, 7});
  const auto saves = [] {
    int n = 0;
    for (const auto& line : engine::Log::Captured()) n += line.text == "Saved SettingsData!2";
    return n;
  };
  engine_->Frame(0.1f);
  EXPECT_EQ(saves(), 1);
  for (int i = 0; i < 1190; ++i) engine_->Frame(0.1f);  // 119.1 s in all
  EXPECT_EQ(saves(), 1);
  for (int i = 0; i < 20; ++i) engine_->Frame(0.1f);
  EXPECT_EQ(saves(), 2);

  const data::WallTime start = store.lastMaxTime();
  data::DataManeger& again = Start();
  EXPECT_EQ(again.lastMaxTime(), start);
  EXPECT_EQ(again.getEnfromLast(), 2);
  EXPECT_EQ(again.DoneCode, (std::vector<int>{2, 7}));
}

// A phone may end a backgrounded game without another word: wherever the player is (here no run and no
// pause, as in the lobby), going to the background keeps the energy clock at once.
TEST_F(EnergyTest, GoingToTheBackgroundSavesTheSettingsAtOnceInAnyScene) {
  data::DataManeger& store = StartWith(1, 25min, 0);
  const auto saves = [] {
    int n = 0;
    for (const auto& line : engine::Log::Captured()) n += line.text.starts_with("Saved SettingsData!");
    return n;
  };
  engine_->Frame(0.1f);
  ASSERT_EQ(saves(), 1);
  clock_->Advance(10min);
  engine_->Frame(0.1f);  // a third point granted since the last save
  engine_->Service<engine::InputSystem>().script().EnterBackground();
  engine_->Frame(0.1f);
  EXPECT_EQ(saves(), 2);
  engine_->Frame(0.1f);
  EXPECT_EQ(saves(), 2);  // once per trip to the background, not per frame away
  EXPECT_EQ(store.getEnfromLast(), 3);
}

}  // namespace

namespace {

TEST_F(EnergyTest, TimerTextDropsWholeHours) {
  data::DataManeger& store = StartWith(1, 0s, 0);
  store.EnergyGetTime = 90;
  clock_->Advance(12s);
  EXPECT_EQ(store.GetEnergyAddTime(), "29 m48 s") << "1 h 29 m 48 s left";
}

}  // namespace

// A headless, recorded or replayed session: the energy clock starts at the session's start and then
// runs on frame time, however fast the frames come.
TEST_F(EnergyTest, InASessionOnFrameTimeTheClockRunsWithTheFrames) {
  engine_ = std::make_unique<engine::Engine>();
  engine_->Service<data::SessionWallClock>().StartAt(
      std::chrono::duration_cast<std::chrono::milliseconds>(Noon().time_since_epoch()).count());
  data::DataManeger& store = data::CreateProfileStore(*engine_, catalogue_);
  engine_->Frame(0.25f);
  const int before = store.GetEnergy();
  ASSERT_LT(before, store.GetMaxEnergy());
  EXPECT_EQ(store.lastMaxTime(), Noon());  // a fresh install's clock starts at start-up: the session's start
  for (int i = 1; i < 4 * 600 - 1; ++i) engine_->Frame(0.25f);  // 599.75 s of frames
  EXPECT_EQ(store.GetEnergy(), before);
  engine_->Frame(0.25f);
  engine_->Frame(0.25f);  // past ten minutes
  EXPECT_EQ(store.GetEnergy(), before + 1);
}
