/*
 * Feeds Input from a script instead of a device: a test queues events, calls Update once per
 * simulated frame, and reads the result back through Input's getters. Events queued before an
 * Update take effect in it, in one batch. Edges such as down, up, focus changes and typed text
 * last for that frame only, while held keys, focus and pointer position persist until another
 * event changes them. Each test builds its own Input and script, so nothing carries over between
 * tests.
 */
#include "engine/input/scripted_input_source.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

constexpr float kFrame = 1.0F / 60.0F;

// One frame's view of a key, as game code reads it.
struct KeyFrame {
  // The order matters: Read and the expected tables fill these by position, so {true, true, false}
  // means held and just gone down.
  bool held, down, up;
  bool operator==(const KeyFrame&) const = default;
};

KeyFrame Read(const Input& input, Key key) {
  return {input.GetKey(key), input.GetKeyDown(key), input.GetKeyUp(key)};
}

TEST(ScriptedInputSource, KeyWentDownDuringExactlyOneFrame) {
  Input input;
  ScriptedInputSource script;
  std::vector<KeyFrame> seen;

  // One press covers three updates: the down edge shows in the first, and the key stays held
  // without being queued again. The release shows in the fourth, with held already false.
  script.PressKey(Key::A);
  for (int frame = 0; frame < 3; ++frame) {
    input.Update(script, kFrame);
    seen.push_back(Read(input, Key::A));
  }
  script.ReleaseKey(Key::A);
  for (int frame = 0; frame < 2; ++frame) {
    input.Update(script, kFrame);
    seen.push_back(Read(input, Key::A));
  }

  const std::vector<KeyFrame> expected = {{true, true, false},
                                          {true, false, false},
                                          {true, false, false},
                                          {false, false, true},
                                          {false, false, false}};
  EXPECT_EQ(seen, expected);
}

TEST(ScriptedInputSource, TapGivesDownAndUpInOneFrameAndNothingHeld) {
  Input input;
  ScriptedInputSource script;
  script.TapKey(Key::Space);
  input.Update(script, kFrame);
  // Both edges survive although the key ends the frame released, so code that polls only GetKey
  // would miss a tap.
  EXPECT_EQ(Read(input, Key::Space), (KeyFrame{false, true, true}));
  input.Update(script, kFrame);
  EXPECT_EQ(Read(input, Key::Space), (KeyFrame{false, false, false}));
}

TEST(ScriptedInputSource, RepeatedPressOfAHeldKeyIsNotASecondDown) {
  Input input;
  ScriptedInputSource script;
  script.PressKey(Key::D);
  input.Update(script, kFrame);
  script.PressKey(Key::D);  // what a keyboard's auto-repeat looks like
  input.Update(script, kFrame);
  EXPECT_EQ(Read(input, Key::D), (KeyFrame{true, false, false}));
}

TEST(ScriptedInputSource, PointerPressMoveAndReleaseFrameByFrame) {
  Input input;
  ScriptedInputSource script;

  script.PressPointer({100.0F, 200.0F});
  input.Update(script, kFrame);
  EXPECT_TRUE(input.GetMouseButtonDown(0));
  EXPECT_TRUE(input.GetMouseButton(0));
  EXPECT_EQ(input.mousePosition(), glm::vec3(100.0F, 200.0F, 0.0F));

  script.MovePointer({130.0F, 180.0F});
  input.Update(script, kFrame);
  EXPECT_FALSE(input.GetMouseButtonDown(0));
  EXPECT_TRUE(input.GetMouseButton(0));
  EXPECT_EQ(input.mousePosition(), glm::vec3(130.0F, 180.0F, 0.0F));

  script.ReleasePointer();
  input.Update(script, kFrame);
  EXPECT_TRUE(input.GetMouseButtonUp(0));
  EXPECT_FALSE(input.GetMouseButton(0));
  // ReleasePointer takes no position, so the last moved one must remain.
  EXPECT_EQ(input.mousePosition(), glm::vec3(130.0F, 180.0F, 0.0F));

  input.Update(script, kFrame);
  EXPECT_FALSE(input.GetMouseButtonUp(0));
}

TEST(ScriptedInputSource, EventsQueuedDuringAFrameWaitForTheNext) {
  Input input;
  ScriptedInputSource script;
  input.Update(script, kFrame);
  script.PressKey(Key::W);  // queued by game code in the middle of a frame
  // PressKey only fills the queue; Input keeps its old state until the next Update drains it.
  EXPECT_FALSE(input.GetKey(Key::W));
  EXPECT_FALSE(script.empty());
  input.Update(script, kFrame);
  EXPECT_TRUE(input.GetKeyDown(Key::W));
  EXPECT_TRUE(script.empty());
}

TEST(ScriptedInputSource, TextFocusQuitAndResizeArriveInTheirFrame) {
  Input input;
  ScriptedInputSource script;
  // Text pieces queued for one frame are joined in order, and the next Update starts from an empty
  // string.
  script.TypeText("Lu");
  script.TypeText("na");
  script.LoseFocus();
  script.Resize({1080, 1920});
  input.Update(script, kFrame);
  EXPECT_EQ(input.inputString(), "Luna");
  EXPECT_TRUE(input.focusLostThisFrame());
  EXPECT_FALSE(input.hasFocus());
  EXPECT_TRUE(input.resizedThisFrame());
  EXPECT_EQ(input.drawableSize(), glm::ivec2(1080, 1920));

  script.GainFocus();
  script.RequestQuit();
  input.Update(script, kFrame);
  EXPECT_EQ(input.inputString(), "");
  EXPECT_FALSE(input.focusLostThisFrame());
  EXPECT_TRUE(input.focusGainedThisFrame());
  EXPECT_TRUE(input.hasFocus());
  EXPECT_FALSE(input.resizedThisFrame());
  EXPECT_TRUE(input.quitRequested());
}

}  // namespace
}  // namespace engine
