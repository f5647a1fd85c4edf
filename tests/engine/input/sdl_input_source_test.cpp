/*
 * Checks the translation from SDL events to engine input at two levels. The pure conversion
 * functions for window points, touches and keycodes are tested directly with tables of values. The
 * SdlQueue tests push hand-made events onto SDL's queue, let Input.Update drain them through
 * SdlInputSource, and then read Input's state. Tests that check pointer positions first give the
 * source a window geometry, because those conversions depend on it.
 */
#include "engine/input/sdl_input_source.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace engine {
namespace {

constexpr float kFrame = 1.0F / 60.0F;

struct PointCase {
  glm::vec2 point;      // window points, y down
  glm::ivec2 window;    // window size in points
  glm::ivec2 drawable;  // drawable size in pixels
  glm::vec2 pixels;     // expected: pixels, y up
};

class WindowPoints : public ::testing::TestWithParam<PointCase> {};

TEST_P(WindowPoints, BecomePixelsWithYUp) {
  const PointCase& c = GetParam();
  // The y axis is flipped within the window height, then both axes are scaled by drawable over
  // window. For point (100, 300) in a 540 by 960 window drawn at 1080 by 1920, x is 100 * 2 = 200
  // and y is (960 - 300) * 2 = 1320.
  EXPECT_EQ(WindowPointToPixels(c.point, c.window, c.drawable), c.pixels);
}

INSTANTIATE_TEST_SUITE_P(
    Conversions, WindowPoints,
    ::testing::Values(PointCase{{0, 0}, {540, 960}, {540, 960}, {0, 960}},      // top-left
                      PointCase{{0, 960}, {540, 960}, {540, 960}, {0, 0}},      // bottom-left is the origin
                      PointCase{{540, 0}, {540, 960}, {540, 960}, {540, 960}},  // top-right
                      PointCase{{100, 300}, {540, 960}, {540, 960}, {100, 660}},
                      PointCase{
                          {100, 300}, {540, 960}, {1080, 1920}, {200, 1320}}));  // high-DPI: 2 pixels a point

TEST(TouchPositions, BecomePixelsWithYUp) {
  EXPECT_EQ(TouchToPixels({0.0F, 0.0F}, {1080, 1920}), glm::vec2(0.0F, 1920.0F));
  // Touches arrive as fractions of the surface, so only the drawable size is needed: x is 0.5 *
  // 1080 = 540 and y is (1 - 0.25) * 1920 = 1440.
  EXPECT_EQ(TouchToPixels({0.5F, 0.25F}, {1080, 1920}), glm::vec2(540.0F, 1440.0F));
  EXPECT_EQ(TouchToPixels({1.0F, 1.0F}, {1080, 1920}), glm::vec2(1080.0F, 0.0F));
}

struct KeycodeCase {
  SDL_Keycode code;
  // Empty when the engine has no key for the code, as for Caps Lock in the table.
  std::optional<Key> key;
};

class Keycodes : public ::testing::TestWithParam<KeycodeCase> {};

TEST_P(Keycodes, MapToEngineKeys) {
  EXPECT_EQ(KeyFromSdlKeycode(GetParam().code), GetParam().key);
}

// The mapping is not one to one: the keypad's Enter becomes the same Return key.
INSTANTIATE_TEST_SUITE_P(
    Table, Keycodes,
    ::testing::Values(KeycodeCase{SDLK_a, Key::A}, KeycodeCase{SDLK_d, Key::D}, KeycodeCase{SDLK_s, Key::S},
                      KeycodeCase{SDLK_w, Key::W}, KeycodeCase{SDLK_z, Key::Z},
                      KeycodeCase{SDLK_0, Key::Digit0}, KeycodeCase{SDLK_9, Key::Digit9},
                      KeycodeCase{SDLK_F11, Key::F11}, KeycodeCase{SDLK_SPACE, Key::Space},
                      KeycodeCase{SDLK_KP_ENTER, Key::Return}, KeycodeCase{SDLK_BACKSPACE, Key::Backspace},
                      KeycodeCase{SDLK_LEFT, Key::LeftArrow}, KeycodeCase{SDLK_DOWN, Key::DownArrow},
                      KeycodeCase{SDLK_AC_BACK, Key::Back}, KeycodeCase{SDLK_CAPSLOCK, std::nullopt}));

// Events go through SDL's real queue: the source must drain it and translate every kind.
class SdlQueue : public ::testing::Test {
 protected:
  // Only the event subsystem is started and no window is created, which is why tests supply the
  // geometry by hand.
  void SetUp() override { ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError(); }
  // Shutting SDL down also discards queued events, so one test's leftovers cannot reach the next.
  void TearDown() override { SDL_Quit(); }

  // SDL copies the event into its queue, so passing a local is fine. It returns 1 when the event
  // was queued, 0 when it was filtered out and a negative value on error.
  static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

  static SDL_Event KeyEvent(Uint32 type, SDL_Keycode code) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = code;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    return e;
  }

  // A `which` of SDL_TOUCH_MOUSEID marks a mouse event that SDL made from a touch; the default 0
  // stands for an ordinary mouse.
  static SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
  }

  // The touch device is the same for all fingers, so only the finger id tells them apart. The
  // coordinates are fractions from 0 to 1, with y down.
  static SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }

  Input input;
  SdlInputSource source;
};

TEST_F(SdlQueue, KeyPressIsWentDownForOneFrame) {
  Push(KeyEvent(SDL_KEYDOWN, SDLK_a));
  input.Update(source, kFrame);
  EXPECT_TRUE(input.GetKeyDown(Key::A));
  input.Update(source, kFrame);
  EXPECT_FALSE(input.GetKeyDown(Key::A));
  EXPECT_TRUE(input.GetKey(Key::A));
  Push(KeyEvent(SDL_KEYUP, SDLK_a));
  input.Update(source, kFrame);
  EXPECT_TRUE(input.GetKeyUp(Key::A));
}

TEST_F(SdlQueue, MouseClickIsThePrimaryPointerWithYUp) {
  source.SetWindowGeometry({540, 960}, {540, 960});
  Push(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 900));
  input.Update(source, kFrame);
  EXPECT_TRUE(input.GetMouseButtonDown(0));
  // SDL's y of 900 counts from the top of a 960-high window, leaving 960 - 900 = 60 from the
  // bottom.
  EXPECT_EQ(input.mousePosition(), glm::vec3(100.0F, 60.0F, 0.0F));
}

TEST_F(SdlQueue, MouseEventsMadeFromTouchesAreNotCountedTwice) {
  source.SetWindowGeometry({540, 960}, {540, 960});
  Push(Finger(SDL_FINGERDOWN, 7, 0.5F, 0.5F));
  // This is the same spot as the finger, since half of 540 by 960 is (270, 480). No matching mouse
  // release is pushed, so counting this press would leave the button held after the finger lifts.
  Push(MouseButton(SDL_MOUSEBUTTONDOWN, 270, 480, SDL_TOUCH_MOUSEID));
  input.Update(source, kFrame);
  EXPECT_TRUE(input.GetMouseButtonDown(0));

  Push(Finger(SDL_FINGERUP, 7, 0.5F, 0.5F));
  input.Update(source, kFrame);
  EXPECT_TRUE(input.GetMouseButtonUp(0));  // the synthesised mouse press left nothing held
  EXPECT_FALSE(input.GetMouseButton(0));
}

TEST_F(SdlQueue, OnlyTheFirstFingerDrivesThePointer) {
  source.SetWindowGeometry({540, 960}, {1080, 1920});
  Push(Finger(SDL_FINGERDOWN, 1, 0.25F, 0.75F));
  Push(Finger(SDL_FINGERDOWN, 2, 0.9F, 0.1F));
  Push(Finger(SDL_FINGERMOTION, 2, 0.8F, 0.1F));
  input.Update(source, kFrame);
  // Finger 1 gives 0.25 * 1080 = 270 and (1 - 0.75) * 1920 = 480. Had finger 2's later motion been
  // followed, the result would be about (864, 1728).
  EXPECT_EQ(input.mousePosition(), glm::vec3(270.0F, 480.0F, 0.0F));

  // Lifting a finger that does not drive the pointer must not release the button.
  Push(Finger(SDL_FINGERUP, 2, 0.8F, 0.1F));
  input.Update(source, kFrame);
  EXPECT_TRUE(input.GetMouseButton(0));
  EXPECT_FALSE(input.GetMouseButtonUp(0));

  Push(Finger(SDL_FINGERUP, 1, 0.25F, 0.75F));
  input.Update(source, kFrame);
  EXPECT_TRUE(input.GetMouseButtonUp(0));
}

TEST_F(SdlQueue, TextQuitAndFocusAreReported) {
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  // SDL delivers text as null-terminated UTF-8; this single character takes three bytes, so it
  // also shows that multi-byte text arrives whole.
  std::strcpy(text.text.text, "月");
  Push(text);
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  Push(focus);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  input.Update(source, kFrame);
  EXPECT_EQ(input.inputString(), "月");
  EXPECT_TRUE(input.focusLostThisFrame());
  // Losing focus alone does not count as going to the background, whereas the background event
  // further down sets both flags.
  EXPECT_FALSE(input.enteringBackgroundThisFrame());
  EXPECT_TRUE(input.quitRequested());
}

TEST_F(SdlQueue, ControllerButtonsAndAxesAreReportedWithTheStickUpPositive) {
  SDL_Event start{};
  start.type = SDL_CONTROLLERBUTTONDOWN;
  start.cbutton.button = SDL_CONTROLLER_BUTTON_START;
  Push(start);
  SDL_Event stick{};
  stick.type = SDL_CONTROLLERAXISMOTION;
  stick.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
  // SDL's stick y is negative upwards, so the sign is flipped on the way in, and full deflection
  // reads as 1.0. The same push also counts as the StickUp button.
  stick.caxis.value = -32767;  // pushed away from the player
  Push(stick);
  SDL_Event trigger{};
  trigger.type = SDL_CONTROLLERAXISMOTION;
  trigger.caxis.axis = SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
  // SDL triggers run from 0 to 32767, so this is about 0.92 of full travel, enough to read as a
  // held button.
  trigger.caxis.value = 30000;
  Push(trigger);
  input.Update(source, kFrame);
  EXPECT_TRUE(input.GetPadButtonDown(PadButton::Start));
  EXPECT_TRUE(input.GetPadButtonDown(PadButton::StickUp));
  EXPECT_FLOAT_EQ(input.GetPadAxis(PadAxis::LeftY), 1.0F);
  EXPECT_TRUE(input.GetPadButton(PadButton::RightTrigger));
}

TEST_F(SdlQueue, WillEnterBackgroundIsReportedAsGoingToTheBackground) {
  SDL_Event background{};
  background.type = SDL_APP_WILLENTERBACKGROUND;
  Push(background);
  input.Update(source, kFrame);
  EXPECT_TRUE(input.enteringBackgroundThisFrame());
  EXPECT_TRUE(input.focusLostThisFrame());
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(SdlQueue, TheListenerSeesEveryEventDrained) {
  std::vector<Uint32> seen;
  // The listener gets the raw SDL event, so it also sees kinds with no engine meaning, such as
  // SDL_USEREVENT.
  source.SetEventListener([&](const SDL_Event& e) { seen.push_back(e.type); });
  Push(KeyEvent(SDL_KEYDOWN, SDLK_F11));
  SDL_Event user{};
  user.type = SDL_USEREVENT;
  Push(user);
  input.Update(source, kFrame);
  EXPECT_EQ(seen, (std::vector<Uint32>{SDL_KEYDOWN, SDL_USEREVENT}));
  EXPECT_TRUE(input.GetKeyDown(Key::F11));
  SDL_Event probe;
  EXPECT_EQ(SDL_PollEvent(&probe), 0);  // nothing left behind for anyone else
}

TEST_F(SdlQueue, ResizeKeepsPointerPixelsInStepWithTheWindow) {
  source.SetWindowGeometry({540, 960}, {1080, 1920});
  SDL_Event resize{};
  resize.type = SDL_WINDOWEVENT;
  resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  resize.window.data1 = 600;
  resize.window.data2 = 800;
  Push(resize);
  // Queued after the resize, so it must be converted with the new size. The pixel ratio of 2 is
  // kept: 600 by 800 points become 1200 by 1600 pixels, and the click at (300, 0) lands at (600,
  // 1600). The old height would have given 1920.
  Push(MouseButton(SDL_MOUSEBUTTONDOWN, 300, 0));
  input.Update(source, kFrame);
  EXPECT_TRUE(input.resizedThisFrame());
  EXPECT_EQ(input.drawableSize(), glm::ivec2(1200, 1600));
  EXPECT_EQ(input.mousePosition(), glm::vec3(600.0F, 1600.0F, 0.0F));
}

}  // namespace
}  // namespace engine
