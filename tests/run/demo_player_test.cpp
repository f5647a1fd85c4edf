/*
 * Runs the demo walker in a small engine scene with scripted keys: it settles on the ground, walks
 * along +z while W is held, and its animation parameter is back at 0 one frame after release.
 */
#include "run/demo_player.h"

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/animation/prop_clips.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input_system.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller.h"

namespace {

TEST(DemoPlayer, WalksForwardOnTheGroundWhileWIsHeldAndFallsOtherwise) {
  engine::Log::SetEcho(false);
  engine::Engine e;
  engine::GameObject& ground = e.CreateObject("Ground");
  // The box is 1 high and centred at -0.5, which puts its top at y = 0, just under the walker's
  // start.
  ground.AddComponent<engine::BoxCollider>(glm::vec3(100.0f, 1.0f, 100.0f), glm::vec3(0.0f, -0.5f, 0.0f));
  engine::GameObject& walker = e.CreateObject("Walker");
  walker.transform().SetPosition(glm::vec3(0.0f, 0.01f, 0.0f));
  walker.AddComponent<engine::CharacterController>(0.5f, 2.0f, glm::vec3(0.0f, 1.0f, 0.0f));
  engine::GameObject& model = e.CreateObject("Model", &walker);
  e.CreateObject("Leg", &model);
  // The animator sits on the child Model, and its clip finds Leg by name.
  model.AddComponent<engine::Animator>(engine::prop_clips::Controller(engine::prop_clips::Loop(
      "Walk", 1.0f, {engine::prop_clips::Spin("Leg", engine::BoneProperty::RotationX)})));
  auto& demo = walker.AddComponent<run::DemoPlayer>();
  demo.speed = 3.0f;
  auto& script = e.Service<engine::InputSystem>().script();
  for (int i = 0; i < 10; ++i) e.Frame(0.02f);  // lands
  EXPECT_TRUE(demo.controller);
  EXPECT_TRUE(demo.anim);
  script.PressKey(engine::Key::W);
  // One second at speed 3 could cover about 3 units, so 0.5 leaves ample room.
  for (int i = 0; i < 50; ++i) e.Frame(0.02f);
  EXPECT_GT(walker.transform().position().z, 0.5f);
  script.ReleaseKey(engine::Key::W);
  e.Frame(0.02f);
  EXPECT_EQ(demo.anim->GetInteger("AnimationPar"), 0);
}

}  // namespace
