// SdlHaptics against SDL's virtual game controllers, whose rumble motors report what they were told.

#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "platform/haptics/sdl_haptics.h"

namespace {

using platform::haptics::SdlHaptics;

struct Motors {
  std::vector<std::pair<Uint16, Uint16>> calls;  // (low, high) per rumble request
  bool refuses = false;                          // a controller without motors says so
};

int SDLCALL RecordRumble(void* userdata, Uint16 low, Uint16 high) {
  auto* motors = static_cast<Motors*>(userdata);
  if (motors->refuses) return SDL_Unsupported();
  motors->calls.emplace_back(low, high);
  return 0;
}

class SdlHapticsTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError(); }
  void TearDown() override {
    for (int index = SDL_NumJoysticks() - 1; index >= 0; --index)
      if (SDL_JoystickIsVirtual(index) == SDL_TRUE) SDL_JoystickDetachVirtual(index);
    SDL_Quit();
  }
  // Plugs in a virtual controller with these motors; returns its device index.
  static int PlugIn(Motors& motors) {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Test pad";
    desc.userdata = &motors;
    desc.Rumble = RecordRumble;
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    EXPECT_GE(index, 0) << SDL_GetError();
    SDL_PumpEvents();
    return index;
  }
};

TEST_F(SdlHapticsTest, EveryControllerBuzzesAtTheRumblesStrength) {
  Motors first, second;
  PlugIn(first);
  PlugIn(second);
  SdlHaptics haptics;
  haptics.Play({1.0f, 0.3f});
  haptics.Play({0.5f, 0.1f});
  EXPECT_EQ(haptics.controllerCount(), 2u);
  for (const Motors* motors : {&first, &second}) {
    ASSERT_EQ(motors->calls.size(), 2u);
    EXPECT_EQ(motors->calls[0], (std::pair<Uint16, Uint16>{0xFFFF, 0xFFFF}));
    EXPECT_EQ(motors->calls[1], (std::pair<Uint16, Uint16>{0x8000, 0x8000}));
  }
}

TEST_F(SdlHapticsTest, AControllerPluggedInLaterBuzzesAndOneUnpluggedIsLetGo) {
  SdlHaptics haptics;
  haptics.Play({1.0f, 0.3f});  // nothing there: nothing happens, nothing fails
  EXPECT_EQ(haptics.controllerCount(), 0u);

  Motors motors;
  const int index = PlugIn(motors);
  haptics.Play({0.4f, 0.2f});
  ASSERT_EQ(motors.calls.size(), 1u);
  EXPECT_EQ(haptics.controllerCount(), 1u);

  ASSERT_EQ(SDL_JoystickDetachVirtual(index), 0) << SDL_GetError();
  SDL_PumpEvents();
  haptics.Play({0.4f, 0.2f});
  EXPECT_EQ(motors.calls.size(), 1u);
  EXPECT_EQ(haptics.controllerCount(), 0u);
}

TEST_F(SdlHapticsTest, AControllerWithoutMotorsAndAZeroRumbleAreLeftOutQuietly) {
  Motors silent;
  silent.refuses = true;
  PlugIn(silent);
  SdlHaptics haptics;
  haptics.Play({1.0f, 0.3f});
  EXPECT_TRUE(silent.calls.empty());

  Motors motors;
  PlugIn(motors);
  haptics.Play({0.0f, 0.3f});
  haptics.Play({1.0f, 0.0f});
  EXPECT_TRUE(motors.calls.empty());
}

TEST_F(SdlHapticsTest, OutlivingSdlQuitLetsGoOfNothingTwice) {
  Motors motors;
  PlugIn(motors);
  auto haptics = std::make_unique<SdlHaptics>();
  haptics->Play({1.0f, 0.3f});
  ASSERT_EQ(motors.calls.size(), 1u);
  SDL_Quit();       // the window driver quits SDL before the installed haptics end
  haptics.reset();  // under the address sanitizer, a second close would be a use after free
  ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0);
}

}  // namespace
