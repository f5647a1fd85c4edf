// Vibrate: the installed haptics buzz while the player's setting is on, and nothing happens without.

#include <gtest/gtest.h>

#include <memory>

#include "platform/haptics/recording_haptics.h"
#include "platform/haptics/vibrate.h"

namespace {

using platform::haptics::RecordingHaptics;

// Each test gets a fresh recorder. The installed device and the on/off setting are shared by the
// whole process, so both are put back after each test.
class VibrateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto made = std::make_unique<RecordingHaptics>();
    // The raw pointer is taken before the move, because ownership then passes to InstallHaptics.
    device = made.get();
    previous_ = platform::haptics::InstallHaptics(std::move(made));
  }
  void TearDown() override {
    (void)platform::haptics::InstallHaptics(std::move(previous_));
    platform::haptics::SetVibrationEnabled(true);
  }
  RecordingHaptics* device = nullptr;

 private:
  std::unique_ptr<platform::haptics::Haptics> previous_;
};

TEST_F(VibrateTest, ARumbleReachesTheInstalledDeviceAsAsked) {
  platform::haptics::Vibrate({0.6f, 0.25f});
  ASSERT_EQ(device->plays().size(), 1u);
  EXPECT_FLOAT_EQ(device->plays()[0].strength, 0.6f);
  EXPECT_FLOAT_EQ(device->plays()[0].seconds, 0.25f);
}

TEST_F(VibrateTest, TheSettingOffSilencesEveryRumbleAndOnAgainBringsThemBack) {
  platform::haptics::SetVibrationEnabled(false);
  EXPECT_FALSE(platform::haptics::VibrationEnabled());
  platform::haptics::Vibrate({1.0f, 0.3f});
  EXPECT_TRUE(device->plays().empty());
  platform::haptics::SetVibrationEnabled(true);
  platform::haptics::Vibrate({1.0f, 0.3f});
  // One play and not two: the rumble asked for while the setting was off is dropped, not kept for
  // later.
  EXPECT_EQ(device->plays().size(), 1u);
}

TEST_F(VibrateTest, WithoutAnInstalledDeviceNothingHappens) {
  // Taking the recorder back keeps it alive in mine, so device can still be read after the call to
  // Vibrate.
  std::unique_ptr<platform::haptics::Haptics> mine = platform::haptics::InstallHaptics(nullptr);
  EXPECT_EQ(mine.get(), device);  // handed back, not destroyed
  platform::haptics::Vibrate({1.0f, 0.3f});
  EXPECT_TRUE(device->plays().empty());
  (void)platform::haptics::InstallHaptics(std::move(mine));
}

}  // namespace
