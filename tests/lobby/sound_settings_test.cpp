// The settings panel's sound block: the sliders drive the mixer and their icons, the volumes are kept
// across launches, and the link opens only web addresses.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "engine/audio/audio_service.h"
#include "engine/core/config.h"
#include "engine/core/settings.h"
#include "engine/ui/ui_fixture.h"
#include "lobby/sound_settings_block.h"
#include "platform/browser/open_url.h"
#include "platform/browser/recording_opener.h"

namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;

// Follows each volume from its slider to the mixer parameter, the on and off icons and the
// settings store, then into a second launch, and checks which addresses the link button opens. A
// changed volume reaches the store once no pointer is down or the panel is hidden, so the tests
// use a held pointer to see the time before storing. The settings store is shared by the whole
// process: it has to be open before a block is built, and each test closes it again.
class SoundSettingsTest : public UiTest {
 protected:
  SoundSettingsTest() {
    // The process id and the test name keep parallel runs and neighbouring tests from sharing a
    // file.
    settingsFile_ = fs::temp_directory_path() /
                    ("rr-sound-" + std::to_string(::getpid()) + "-" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".json");
    RemoveFiles();
    engine::Settings::Open(settingsFile_.string());
  }
  // Closes the store before deleting, so that nothing it writes on closing is left behind.
  ~SoundSettingsTest() override {
    engine::Settings::Close();
    RemoveFiles();
  }
  // The store keeps a last good copy beside the file and reads it back when the file is missing.
  void RemoveFiles() const {
    fs::remove(settingsFile_);
    fs::remove(settingsFile_.string() + ".good");
  }

  lobby::SoundSettingsBlock Build() {
    lobby::SoundSettingsBlock block = lobby::BuildSoundSettings(*canvas);
    engine::ui::RectOf(block.root).SetFixed({0.5f, 0.5f}, {0.0f, 0.0f}, {840.0f, lobby::kSoundSettingsHeight});
    Step();
    return block;
  }
  engine::AudioMixer& mixer() { return engine.Service<engine::AudioService>().mixer(); }
  // The starting value is no possible volume, so a failed read cannot pass for a real one.
  float Mixer(const char* parameter) {
    float value = 1234.0f;
    EXPECT_TRUE(mixer().GetFloat(parameter, value));
    return value;
  }
  // Both images are looked at, so a block showing both or neither counts as neither on nor off.
  static bool ShowsOn(const lobby::soundFx& fx) { return fx.OnImage->activeSelf() && !fx.OffImage->activeSelf(); }
  static bool ShowsOff(const lobby::soundFx& fx) { return !fx.OnImage->activeSelf() && fx.OffImage->activeSelf(); }

  fs::path settingsFile_;
};

TEST_F(SoundSettingsTest, EachSliderSetsItsOwnMixerParameterAndOnlyMinus80IsOff) {
  lobby::SoundSettingsBlock block = Build();
  struct Case {
    float value;
    bool on;
  };
  // The value just above -80 pins the threshold, and the last case checks that the icon goes back
  // to off after having been on.
  const Case cases[] = {{-80.0f, false}, {-79.9f, true}, {-40.0f, true}, {0.0f, true}, {-80.0f, false}};
  for (auto [fx, parameter, other] : {std::tuple{&block.soundEffects, "SE", "BGM"}, std::tuple{&block.music, "BGM", "SE"}}) {
    // Read anew for each slider: in the second round SE is still at the -80 where the first round
    // left it, and has to stay there.
    const float before = Mixer(other);
    for (const Case& c : cases) {
      fx->slider->SetValue(c.value);
      EXPECT_FLOAT_EQ(Mixer(parameter), c.value) << parameter << " " << c.value;
      EXPECT_EQ(ShowsOn(*fx), c.on) << parameter << " " << c.value;
      EXPECT_EQ(ShowsOff(*fx), !c.on) << parameter << " " << c.value;
    }
    EXPECT_FLOAT_EQ(Mixer(other), before) << parameter << " moved " << other;
  }
}

TEST_F(SoundSettingsTest, ASliderDraggedByThePointerMovesTheMixerAlongTheWay) {
  lobby::SoundSettingsBlock block = Build();
  const engine::ui::Rect r = engine::ui::RectOf(*block.music.slider).worldRect();
  // Starts just inside the right end and finishes 40 units beyond the left one, so the value has
  // to stop at the lowest volume.
  DragPointer({r.x + r.width - 2.0f, r.y + r.height * 0.5f}, {r.x - 40.0f, r.y + r.height * 0.5f});
  EXPECT_FLOAT_EQ(block.music.slider->value(), lobby::kVolumeOff);
  EXPECT_FLOAT_EQ(Mixer("BGM"), lobby::kVolumeOff);
  EXPECT_TRUE(ShowsOff(block.music));
}

// Two launches, one after the other, over the same settings file.
TEST(KeptVolumes, TheVolumesAreKeptAcrossARestartAndTheSlidersShowThem) {
  engine::Log::SetEcho(false);
  const fs::path file = fs::temp_directory_path() / ("rr-sound-kept-" + std::to_string(::getpid()) + ".json");
  const fs::path lastGoodCopy = file.string() + ".good";
  fs::remove(file);
  fs::remove(lastGoodCopy);
  // One launch in the order it needs: the store is opened first, then the engine is made, then the
  // kept volumes go into its mixer before any panel exists.
  auto launch = [&file] {
    engine::Settings::Open(file.string());
    auto e = std::make_unique<engine::Engine>();
    e->Service<engine::render::RenderSystem>().SetTargetSize({540, 960});
    lobby::RestoreStoredVolumes(e->Service<engine::AudioService>().mixer());
    return e;
  };
  {
    // The first engine is gone at the end of this block, before the store is closed, so whatever
    // it stores on its way out still reaches the file.
    auto first = launch();
    lobby::SoundSettingsBlock block = lobby::BuildSoundSettings(engine::ui::MakeCanvas(*first, "Panel"));
    first->Frame(1.0f / 60.0f);
    block.soundEffects.slider->SetValue(-80.0f);
    // Has no exact binary form, so a text kept with too few digits would read back as another
    // float.
    block.music.slider->SetValue(-23.456f);
    first->Frame(1.0f / 60.0f);
  }
  engine::Settings::Close();  // the process ends; only the file remains

  auto next = launch();
  engine::AudioMixer& fresh = next->Service<engine::AudioService>().mixer();
  float se = 0, bgm = 0;
  // Read before the second panel is built, so these values can only have come from
  // RestoreStoredVolumes.
  ASSERT_TRUE(fresh.GetFloat("SE", se));
  ASSERT_TRUE(fresh.GetFloat("BGM", bgm));
  EXPECT_EQ(se, -80.0f);
  EXPECT_EQ(bgm, -23.456f);  // exactly: the kept text reads back as the same float

  lobby::SoundSettingsBlock shown = lobby::BuildSoundSettings(engine::ui::MakeCanvas(*next, "Panel"));
  next->Frame(1.0f / 60.0f);
  EXPECT_EQ(shown.soundEffects.slider->value(), -80.0f);
  EXPECT_FALSE(shown.soundEffects.OnImage->activeSelf());
  EXPECT_TRUE(shown.soundEffects.OffImage->activeSelf());
  EXPECT_EQ(shown.music.slider->value(), -23.456f);
  EXPECT_TRUE(shown.music.OnImage->activeSelf());
  ASSERT_TRUE(fresh.GetFloat("BGM", bgm));
  EXPECT_EQ(bgm, -23.456f) << "showing the panel must not move the mixer";
  next.reset();
  engine::Settings::Close();
  fs::remove(file);
  fs::remove(lastGoodCopy);
}

TEST_F(SoundSettingsTest, ADragIsStoredWhenThePointerLetsGoNotOnEveryStep) {
  lobby::SoundSettingsBlock block = Build();
  const engine::ui::Rect r = engine::ui::RectOf(*block.soundEffects.slider).worldRect();
  const float y = r.y + r.height * 0.5f;
  pointer().PressPointer({r.x + r.width * 0.9f, y});
  Step();
  for (int i = 1; i <= 5; ++i) {
    // Moves from 0.9 of the width to 0.4 in five steps, a frame each, so storing on every change
    // would be caught below.
    pointer().MovePointer({r.x + r.width * (0.9f - 0.1f * static_cast<float>(i)), y});
    Step();
  }
  EXPECT_FALSE(engine::Settings::HasKey(lobby::VolumeKey("SE"))) << "stored while the finger is still down";
  pointer().ReleasePointer();
  Step(2);
  ASSERT_TRUE(lobby::StoredVolume("SE"));
  EXPECT_EQ(*lobby::StoredVolume("SE"), block.soundEffects.slider->value());
  // The press near the right end gives a value above this bound, so what was stored comes from
  // later in the drag.
  EXPECT_LT(*lobby::StoredVolume("SE"), -20.0f);
}

TEST_F(SoundSettingsTest, AHiddenPanelStoresWhatWasSetAndADamagedKeptValueChangesNothing) {
  lobby::SoundSettingsBlock block = Build();
  pointer().PressPointer({5.0f, 5.0f});  // a finger elsewhere: nothing is stored yet
  Step();
  block.music.slider->SetValue(-12.5f);
  Step();
  EXPECT_FALSE(engine::Settings::HasKey(lobby::VolumeKey("BGM")));
  // Hiding stores at once: no frame runs before the check, and the pointer is still down.
  block.root.SetActive(false);
  EXPECT_EQ(lobby::StoredVolume("BGM"), -12.5f);
  pointer().ReleasePointer();

  // Words, values that are not finite, a number with text after it and one too large for a float
  // are all refused whole; none is read in part.
  for (const char* damaged : {"loud", "nan", "inf", "", "-12.5dB", "1e999"}) {
    engine::Settings::SetString(lobby::VolumeKey("BGM"), damaged);
    // Cleared each round, so the message from an earlier value cannot satisfy the check for this
    // one.
    engine::Log::ClearCaptured();
    mixer().SetFloat("BGM", -7.0f);
    lobby::RestoreStoredVolumes(mixer());
    EXPECT_EQ(Mixer("BGM"), -7.0f) << damaged;
    EXPECT_TRUE(engine::Log::Contains("_volume_BGM_")) << damaged;
  }
}

// Puts a recorder in place of the process-wide URL opener, so that no browser starts, and
// reinstalls the previous opener afterwards.
class LinkTest : public UiTest {
 protected:
  LinkTest() {
    auto recorder = std::make_unique<platform::browser::RecordingOpener>();
    // The raw pointer is taken before ownership moves to the installed opener, and is good only
    // until the destructor replaces that opener.
    recorder_ = recorder.get();
    previous_ = platform::browser::InstallUrlOpener(std::move(recorder));
  }
  ~LinkTest() override { platform::browser::InstallUrlOpener(std::move(previous_)); }
  // Replaces the whole configuration, leaving the link address as its only entry.
  static void Configure(const std::string& address) { engine::Config::Set({{"link", {{"url", address}}}}); }

  platform::browser::RecordingOpener* recorder_;
  std::unique_ptr<platform::browser::UrlOpener> previous_;
};

TEST_F(LinkTest, TheLinkButtonOpensOnlyHttpAndHttpsAddresses) {
  lobby::SoundSettingsBlock block = lobby::BuildSoundSettings(*canvas);
  engine::ui::RectOf(block.root).SetFixed({0.5f, 0.5f}, {0.0f, 0.0f}, {840.0f, lobby::kSoundSettingsHeight});
  Step();
  engine::GameObject& button = block.link.gameObject();
  const char* const opened[] = {"https://regolith-rush.example.com/", "http://example.com/a?b=1#c"};
  for (const char* address : opened) {
    // The address changes after the block was built, so the button has to read it at each press.
    Configure(address);
    Tap(Centre(engine::ui::RectOf(button).worldRect()));
    ASSERT_FALSE(recorder_->launches().empty()) << address;
    EXPECT_THAT(recorder_->launches().back(), ElementsAre("xdg-open", address));
  }
  const std::size_t launched = recorder_->launches().size();
  for (const char* address : {"javascript:alert(1)", "file:///etc/passwd", "ftp://example.com/", "https://a.com/ b",
                              "-version", ""}) {
    Configure(address);
    engine::Log::ClearCaptured();
    // Calls the handler directly, without a tap. It logs the refusal and returns, while
    // LinkAddress throws for the same address.
    block.link.onClick();
    EXPECT_EQ(recorder_->launches().size(), launched) << address;
    EXPECT_TRUE(engine::Log::Contains("Cannot open the web address")) << address;
    EXPECT_THROW((void)lobby::LinkAddress(), engine::ConfigError) << address;
  }
  // With no link entry at all, the address is refused with the same error type as a bad one.
  engine::Config::Set(nlohmann::json::object());
  EXPECT_THROW((void)lobby::LinkAddress(), engine::ConfigError);
}

}  // namespace
