/*
 * Feeds scripted events to an Input and checks what a game would then read: axes, pointer, focus,
 * pad and text requests, with the key names checked at the end. Events wait in the
 * ScriptedInputSource until Update takes them in, so a check has to follow the Update after its
 * event. An edge, such as a key going up, lasts one Update; a held state lasts until a release or
 * a focus loss.
 */
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include <set>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/input/scripted_input_source.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0F / 60.0F;

// Keys pressed together before a single Update, with the raw axis values they must give. Right and
// up are positive, and opposite keys cancel to 0.
struct AxisCase {
  std::vector<Key> held;
  float horizontal;
  float vertical;
};

class RawAxes : public ::testing::TestWithParam<AxisCase> {};

TEST_P(RawAxes, FollowTheKeysHeld) {
  Input input;
  ScriptedInputSource script;
  for (Key key : GetParam().held) script.PressKey(key);
  input.Update(script, kFrame);
  EXPECT_EQ(input.GetAxisRaw("Horizontal"), GetParam().horizontal);
  EXPECT_EQ(input.GetAxisRaw("Vertical"), GetParam().vertical);
}

INSTANTIATE_TEST_SUITE_P(
    KeysToAxes, RawAxes,
    ::testing::Values(AxisCase{{}, 0.0F, 0.0F}, AxisCase{{Key::LeftArrow}, -1.0F, 0.0F},
                      AxisCase{{Key::A}, -1.0F, 0.0F}, AxisCase{{Key::RightArrow}, 1.0F, 0.0F},
                      AxisCase{{Key::D}, 1.0F, 0.0F}, AxisCase{{Key::UpArrow}, 0.0F, 1.0F},
                      AxisCase{{Key::W}, 0.0F, 1.0F}, AxisCase{{Key::DownArrow}, 0.0F, -1.0F},
                      AxisCase{{Key::S}, 0.0F, -1.0F}, AxisCase{{Key::A, Key::D}, 0.0F, 0.0F},
                      AxisCase{{Key::A, Key::LeftArrow}, -1.0F, 0.0F},  // two keys for one side count once
                      AxisCase{{Key::D, Key::W}, 1.0F, 1.0F}, AxisCase{{Key::Space, Key::Q}, 0.0F, 0.0F}));

TEST(InputAxes, EaseTowardsTheKeysAndSnapOnReversal) {
  Input input;
  ScriptedInputSource script;
  script.PressKey(Key::D);
  // The axis moves 3 units a second, so 0.1 s gives 0.3.
  input.Update(script, 0.1F);
  EXPECT_NEAR(input.GetAxis("Horizontal"), 0.3F, 1e-5F);
  // D is still held without a new press. Another 0.3 s would add 0.9 and reach 1.2, so the value
  // has to stop at 1.0.
  input.Update(script, 0.3F);
  EXPECT_EQ(input.GetAxis("Horizontal"), 1.0F);  // never past full

  script.ReleaseKey(Key::D);
  input.Update(script, 0.1F);
  EXPECT_NEAR(input.GetAxis("Horizontal"), 0.7F, 1e-5F);

  script.PressKey(Key::A);
  // Plain easing from the leftover 0.7 would read 0.4 here; the snap puts the axis on the new
  // key's side within the same frame.
  input.Update(script, 0.1F);
  EXPECT_NEAR(input.GetAxis("Horizontal"), -0.3F, 1e-5F);  // from 0, not from 0.7
  EXPECT_EQ(input.GetAxis("Vertical"), 0.0F);
}

TEST(InputAxes, UnknownNameLogsAnErrorAndReadsZero) {
  Log::SetEcho(false);
  // Captured messages belong to Log and not to this test, so older ones are cleared first; an
  // earlier error would otherwise spoil the count of 1.
  Log::ClearCaptured();
  Input input;
  EXPECT_EQ(input.GetAxis("Jump"), 0.0F);
  EXPECT_EQ(Log::Count(LogLevel::Error), 1);
  EXPECT_TRUE(Log::Contains("Jump"));
}

// Button 0 stays held while either device is down: the mouse's release alone gives no up edge, and
// the touch's release, the last one, ends the press.
TEST(InputPointer, MouseAndFirstTouchAreOnePrimaryPointer) {
  Input input;
  ScriptedInputSource script;
  script.PressPointer({10.0F, 10.0F}, PointerDevice::Mouse);
  script.PressPointer({20.0F, 20.0F}, PointerDevice::Touch);
  input.Update(script, kFrame);
  EXPECT_TRUE(input.GetMouseButtonDown(0));
  EXPECT_TRUE(input.touchSupported());

  script.ReleasePointer(PointerDevice::Mouse);  // the finger is still down
  input.Update(script, kFrame);
  EXPECT_TRUE(input.GetMouseButton(0));
  EXPECT_FALSE(input.GetMouseButtonUp(0));

  script.ReleasePointer(PointerDevice::Touch);
  input.Update(script, kFrame);
  EXPECT_FALSE(input.GetMouseButton(0));
  EXPECT_TRUE(input.GetMouseButtonUp(0));
}

TEST(InputPointer, OtherMouseButtonsAreNotThePrimaryPointer) {
  Input input;
  ScriptedInputSource script;
  script.PressMouseButton(1, {5.0F, 5.0F});
  input.Update(script, kFrame);
  EXPECT_TRUE(input.GetMouseButtonDown(1));
  EXPECT_FALSE(input.GetMouseButtonDown(0));
  EXPECT_FALSE(input.GetMouseButton(0));
  EXPECT_FALSE(input.GetMouseButton(7));
}

TEST(InputFocus, LosingFocusReleasesWhatWasHeld) {
  Input input;
  ScriptedInputSource script;
  script.PressKey(Key::S);
  script.PressPointer({50.0F, 60.0F});
  input.Update(script, kFrame);

  // The script sends no releases here, so Input has to make them itself, with their up edges, in
  // this same Update. Otherwise a key let go while another window has focus would stay held.
  script.LoseFocus();
  input.Update(script, kFrame);
  EXPECT_TRUE(input.focusLostThisFrame());
  EXPECT_FALSE(input.GetKey(Key::S));
  EXPECT_TRUE(input.GetKeyUp(Key::S));
  EXPECT_FALSE(input.GetMouseButton(0));
  EXPECT_TRUE(input.GetMouseButtonUp(0));

  // The release the platform reports later is no second went-up.
  script.ReleaseKey(Key::S);
  input.Update(script, kFrame);
  EXPECT_FALSE(input.GetKeyUp(Key::S));
}

TEST(InputFocus, GoingToTheBackgroundIsFlaggedForItsFrameAndLosesFocus) {
  Input input;
  ScriptedInputSource script;
  script.PressKey(Key::A);
  input.Update(script, kFrame);

  // One event raises both flags. The background flag is gone after the next Update, while hasFocus
  // is a lasting state that stays false until focus is gained.
  script.EnterBackground();
  input.Update(script, kFrame);
  EXPECT_TRUE(input.enteringBackgroundThisFrame());
  EXPECT_TRUE(input.focusLostThisFrame());
  EXPECT_FALSE(input.hasFocus());
  EXPECT_TRUE(input.GetKeyUp(Key::A));

  input.Update(script, kFrame);
  EXPECT_FALSE(input.enteringBackgroundThisFrame());
  EXPECT_FALSE(input.hasFocus());

  // A plain focus loss (another window) is not going to the background.
  script.GainFocus();
  input.Update(script, kFrame);
  script.LoseFocus();
  input.Update(script, kFrame);
  EXPECT_TRUE(input.focusLostThisFrame());
  EXPECT_FALSE(input.enteringBackgroundThisFrame());
}

TEST(InputPad, ButtonsGiveEdgesAndTheStickAndTriggerPressWithAGap) {
  Input input;
  ScriptedInputSource script;
  script.PressPadButton(PadButton::A);
  input.Update(script, kFrame);
  EXPECT_TRUE(input.GetPadButtonDown(PadButton::A));
  input.Update(script, kFrame);
  EXPECT_FALSE(input.GetPadButtonDown(PadButton::A));
  EXPECT_TRUE(input.GetPadButton(PadButton::A));
  script.ReleasePadButton(PadButton::A);
  input.Update(script, kFrame);
  EXPECT_TRUE(input.GetPadButtonUp(PadButton::A));

  // The stick to the right, wobbling between the two thresholds: one press, one release.
  struct Step {
    float x;
    bool down, held, up;
  };
  // 0.45 does not press and 0.6 does, so the press threshold lies between them. Once pressed, 0.4
  // still holds and 0.2 lets go, so the release threshold is lower. Coming back to 0.55 therefore
  // gives no second down edge, and -0.7 is a push to the other side, which leaves StickRight up.
  const Step steps[] = {{0.45F, false, false, false}, {0.6F, true, true, false},  {0.9F, false, true, false},
                        {0.4F, false, true, false},   {0.55F, false, true, false}, {0.2F, false, false, true},
                        {-0.7F, false, false, false}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.x);
    script.MovePadAxis(PadAxis::LeftX, step.x);
    input.Update(script, kFrame);
    EXPECT_EQ(input.GetPadButtonDown(PadButton::StickRight), step.down);
    EXPECT_EQ(input.GetPadButton(PadButton::StickRight), step.held);
    EXPECT_EQ(input.GetPadButtonUp(PadButton::StickRight), step.up);
    EXPECT_FLOAT_EQ(input.GetPadAxis(PadAxis::LeftX), step.x);
  }
  EXPECT_TRUE(input.GetPadButton(PadButton::StickLeft));  // the last step went left

  script.MovePadAxis(PadAxis::LeftY, 0.8F);  // up is positive
  script.MovePadAxis(PadAxis::RightTrigger, 1.0F);
  input.Update(script, kFrame);
  EXPECT_TRUE(input.GetPadButtonDown(PadButton::StickUp));
  EXPECT_FALSE(input.GetPadButton(PadButton::StickDown));
  EXPECT_TRUE(input.GetPadButtonDown(PadButton::RightTrigger));

  // Losing focus lets go of everything, as it does for keys.
  script.LoseFocus();
  input.Update(script, kFrame);
  // StickLeft is still held from the loop's last step, -0.7, because the moves since then touched
  // only LeftY and the trigger.
  EXPECT_TRUE(input.GetPadButtonUp(PadButton::RightTrigger));
  EXPECT_TRUE(input.GetPadButtonUp(PadButton::StickLeft));
  EXPECT_FALSE(input.GetPadButton(PadButton::StickUp));
  EXPECT_EQ(input.GetPadAxis(PadAxis::RightTrigger), 0.0F);
}

TEST(InputText, RequestsFollowTheInputField) {
  Input input;
  EXPECT_FALSE(input.textInputWanted());
  input.StartTextInput();
  EXPECT_TRUE(input.textInputWanted());
  input.StopTextInput();
  EXPECT_FALSE(input.textInputWanted());
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(KeyNames, EveryKeyHasItsOwnName) {
  std::set<std::string_view> names;
  // Walks the values 0 to kKeyCount - 1, so the Key values must run without gaps. The set drops
  // duplicates: two keys sharing a name would leave it smaller than kKeyCount. The two names
  // checked last catch a table shifted against its keys, which would still be unique and
  // non-empty.
  for (std::size_t i = 0; i < kKeyCount; ++i) {
    const std::string_view name = KeyName(static_cast<Key>(i));
    EXPECT_FALSE(name.empty()) << "key " << i;
    EXPECT_NE(name, "?") << "key " << i;
    names.insert(name);
  }
  EXPECT_EQ(names.size(), kKeyCount);
  EXPECT_EQ(KeyName(Key::Space), "Space");
  EXPECT_EQ(KeyName(Key::F12), "F12");
}

}  // namespace
}  // namespace engine
