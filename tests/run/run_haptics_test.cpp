// What the run makes the player's device do: a crash knocks, an item that fires taps more lightly, and
// nothing at all with the player's "Vibration" setting off.

#include <gtest/gtest.h>

#include <memory>

#include "platform/haptics/recording_haptics.h"
#include "platform/haptics/vibrate.h"
#include "run/rumbles.h"
#include "track_fixture.h"

namespace {

constexpr int kBarrier = 2;  // pool number (track_templates.h)

class RunHapticsTest : public TrackTest {
 protected:
  void SetUp() override {
    auto made = std::make_unique<platform::haptics::RecordingHaptics>();
    device = made.get();
    previous_ = platform::haptics::InstallHaptics(std::move(made));
  }
  void TearDown() override {
    (void)platform::haptics::InstallHaptics(std::move(previous_));
    platform::haptics::SetVibrationEnabled(true);
  }
  void Crash() {
    Spawn(kBarrier, 0.65f);
    Step(1);
    ASSERT_TRUE(lost());
  }
  platform::haptics::RecordingHaptics* device = nullptr;

 private:
  std::unique_ptr<platform::haptics::Haptics> previous_;
};

TEST_F(RunHapticsTest, ACrashRumblesOnceAndTheRunLostAfterItStaysStill) {
  Crash();
  ASSERT_EQ(device->plays().size(), 1u);
  EXPECT_FLOAT_EQ(device->plays()[0].strength, run::kCrashRumble.strength);
  Step(30);
  runner->UseItem(5, 3);  // refused: the run is lost
  EXPECT_EQ(device->plays().size(), 1u);
}

TEST_F(RunHapticsTest, AnItemThatFiresTapsLighterAndShorterThanACrash) {
  runner->UseItem(5, 3);
  Crash();
  runner->UseKingItem();  // the King runs on after a crash (and would break the barrier before it)
  ASSERT_EQ(device->plays().size(), 3u);
  const platform::haptics::Rumble crash = device->plays()[1];
  EXPECT_FLOAT_EQ(crash.strength, run::kCrashRumble.strength);
  for (const platform::haptics::Rumble& tap : {device->plays()[0], device->plays()[2]}) {
    EXPECT_GT(tap.strength, 0.0f);
    EXPECT_LT(tap.strength, crash.strength);
    EXPECT_LT(tap.seconds, crash.seconds);
  }
}

TEST_F(RunHapticsTest, AnItemThatDoesNotStartDoesNotTap) {
  runner->UseItem(0, 3);  // no such ability
  runnerObject->SetActive(false);
  runner->UseItem(5, 3);  // the runner not on the track yet
  EXPECT_TRUE(device->plays().empty());
}

TEST_F(RunHapticsTest, WithVibrationOffNeitherACrashNorAnItemRumbles) {
  platform::haptics::SetVibrationEnabled(false);
  runner->UseItem(5, 3);
  Crash();
  runner->UseKingItem();
  EXPECT_TRUE(device->plays().empty());
}

}  // namespace
