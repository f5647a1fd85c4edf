// The settings panel's vibration switch: it turns the game's rumbles off and on, shows where it stands,
// and the choice is kept across launches.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "engine/core/settings.h"
#include "engine/ui/ui_fixture.h"
#include "lobby/sound_settings_block.h"
#include "platform/haptics/recording_haptics.h"
#include "platform/haptics/vibrate.h"

namespace {

namespace fs = std::filesystem;
using platform::haptics::RecordingHaptics;

// A file of stored settings of the test's own and a recording device in place of the real one.
class VibrationSettingTest : public UiTest {
 protected:
  VibrationSettingTest() {
    file_ = fs::temp_directory_path() / ("rr-vibration-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".json");
    RemoveFiles();
    engine::Settings::Open(file_.string());
    auto made = std::make_unique<RecordingHaptics>();
    device = made.get();
    previous_ = platform::haptics::InstallHaptics(std::move(made));
  }
  ~VibrationSettingTest() override {
    (void)platform::haptics::InstallHaptics(std::move(previous_));
    platform::haptics::SetVibrationEnabled(true);
    engine::Settings::Close();
    RemoveFiles();
  }
  // The store keeps a last good copy beside the file and reads it back when the file is missing.
  void RemoveFiles() const {
    fs::remove(file_);
    fs::remove(file_.string() + ".good");
  }
  lobby::SoundSettingsBlock Build(engine::Engine& e, engine::GameObject& parent) {
    lobby::SoundSettingsBlock block = lobby::BuildSoundSettings(parent);
    engine::ui::RectOf(block.root).SetFixed({0.5f, 0.5f}, {0.0f, 0.0f}, {840.0f, lobby::kSoundSettingsHeight});
    e.Frame(1.0f / 60.0f);
    return block;
  }
  static engine::ui::Button& SwitchOf(lobby::VibrationToggle& toggle) {
    return *toggle.gameObject().GetComponent<engine::ui::Button>();
  }
  static bool ShowsOn(const lobby::VibrationToggle& t) {
    return t.OnImage->activeSelf() && !t.OffImage->activeSelf() && t.StateText->text() == "ON";
  }
  static bool ShowsOff(const lobby::VibrationToggle& t) {
    return !t.OnImage->activeSelf() && t.OffImage->activeSelf() && t.StateText->text() == "OFF";
  }

  fs::path file_;
  RecordingHaptics* device = nullptr;

 private:
  std::unique_ptr<platform::haptics::Haptics> previous_;
};

TEST_F(VibrationSettingTest, TheSwitchTurnsTheRumblesOffAndOnAndTheBuzzOnTurningOnIsTheOnlyOneItMakes) {
  EXPECT_FALSE(engine::Settings::HasKey(lobby::VibrationKey));
  EXPECT_TRUE(lobby::StoredVibration());  // on for a new player
  lobby::SoundSettingsBlock block = Build(engine, *canvas);
  ASSERT_TRUE(ShowsOn(block.vibration));

  // Pressed as a tap would, at the switch's centre.
  Tap(Centre(engine::ui::RectOf(SwitchOf(block.vibration)).worldRect()));
  EXPECT_TRUE(ShowsOff(block.vibration));
  EXPECT_FALSE(platform::haptics::VibrationEnabled());
  EXPECT_EQ(engine::Settings::GetInt(lobby::VibrationKey, -1), 0);
  platform::haptics::Vibrate({1.0f, 0.3f});
  EXPECT_TRUE(device->plays().empty());

  SwitchOf(block.vibration).Press();
  EXPECT_TRUE(ShowsOn(block.vibration));
  EXPECT_TRUE(platform::haptics::VibrationEnabled());
  EXPECT_EQ(engine::Settings::GetInt(lobby::VibrationKey, -1), 1);
  ASSERT_EQ(device->plays().size(), 1u);  // the player feels what they turned on
  EXPECT_LT(device->plays()[0].strength, 0.5f);
}

TEST_F(VibrationSettingTest, TheChoiceIsKeptAcrossARestartAndTheSwitchShowsIt) {
  {
    lobby::SoundSettingsBlock block = Build(engine, *canvas);
    SwitchOf(block.vibration).Press();
    ASSERT_FALSE(platform::haptics::VibrationEnabled());
    canvas->SetActive(false);
  }
  engine::Settings::Close();  // the process ends; only the file remains
  platform::haptics::SetVibrationEnabled(true);  // a new process starts with the default

  engine::Settings::Open(file_.string());
  lobby::RestoreStoredVibration();  // what the game's start-up does
  EXPECT_FALSE(platform::haptics::VibrationEnabled());
  lobby::SoundSettingsBlock shown = Build(engine, engine::ui::MakeCanvas(engine, "Panel"));  // a fresh panel
  EXPECT_TRUE(ShowsOff(shown.vibration));
  platform::haptics::Vibrate({1.0f, 0.3f});
  EXPECT_TRUE(device->plays().empty());
}

TEST_F(VibrationSettingTest, AShownSwitchFollowsTheSettingWhenItIsShownAgain) {
  lobby::SoundSettingsBlock block = Build(engine, *canvas);
  block.root.SetActive(false);
  platform::haptics::SetVibrationEnabled(false);
  block.root.SetActive(true);
  EXPECT_TRUE(ShowsOff(block.vibration));
}

}  // namespace
