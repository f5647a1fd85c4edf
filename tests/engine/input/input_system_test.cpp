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

TEST(InputSystem, ASourceSetByTheDriverReplacesTheScript) {
  Log::SetEcho(false);
  Engine engine;
  InputSystem& input = engine.Service<InputSystem>();
  ScriptedInputSource other;
  input.SetSource(&other);
  input.script().PressKey(Key::A);
  other.PressKey(Key::D);
  engine.Frame(0.02F);
  EXPECT_FALSE(input.input().GetKey(Key::A));
  EXPECT_TRUE(input.input().GetKey(Key::D));
  input.SetSource(nullptr);
  engine.Frame(0.02F);
  EXPECT_TRUE(input.input().GetKeyDown(Key::A));
}

}  // namespace
}  // namespace engine
