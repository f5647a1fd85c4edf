#include "engine/input/input_system.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// What a behaviour reads of the Space key and the pointer in each of its frames.
class KeyReader : public Behaviour {
 public:
  void Update() override {
    Input& in = InputSystem::Current();
    downs.push_back(in.GetKeyDown(Key::Space));
    held.push_back(in.GetKey(Key::Space));
    pointerDowns.push_back(in.GetMouseButtonDown(0));
  }
  std::vector<bool> downs, held, pointerDowns;
};

TEST(InputSystem, ScriptedPressIsWentDownInExactlyOneFrameOfBehaviours) {
  Log::SetEcho(false);
  Engine engine;
  InputSystem& input = engine.Service<InputSystem>();
  KeyReader& reader = engine.CreateObject("Reader").AddComponent<KeyReader>();

  engine.Frame(0.02F);
  input.script().PressKey(Key::Space);
  input.script().PressPointer({10.0F, 20.0F});
  engine.Frame(0.02F);
  engine.Frame(0.02F);
  input.script().ReleaseKey(Key::Space);
  engine.Frame(0.02F);

  EXPECT_EQ(reader.downs, (std::vector<bool>{false, true, false, false}));
  EXPECT_EQ(reader.held, (std::vector<bool>{false, true, true, false}));
  EXPECT_EQ(reader.pointerDowns, (std::vector<bool>{false, true, false, false}));
}

// A bot's presses on the script join the device's events (after them) rather than waiting for the
// script to be the source again.
TEST(InputSystem, TheScriptJoinsTheSourceSetByTheDriver) {
  Log::SetEcho(false);
  Engine engine;
  InputSystem& input = engine.Service<InputSystem>();
  ScriptedInputSource device;
  input.SetSource(&device);
  input.script().PressKey(Key::A);
  device.PressKey(Key::D);
  device.MovePointer({10.0F, 10.0F});
  input.script().MovePointer({50.0F, 60.0F});
  engine.Frame(0.02F);
  EXPECT_TRUE(input.input().GetKeyDown(Key::A));
  EXPECT_TRUE(input.input().GetKey(Key::D));
  EXPECT_EQ(input.input().mousePosition(), glm::vec3(50.0F, 60.0F, 0.0F));  // the script's, after the device's
  input.SetSource(nullptr);
  input.script().ReleaseKey(Key::A);
  engine.Frame(0.02F);
  EXPECT_TRUE(input.input().GetKeyUp(Key::A));  // pumped once, not twice, when it is the source itself
  EXPECT_TRUE(input.script().empty());
}

}  // namespace
}  // namespace engine
