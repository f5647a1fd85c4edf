/*
 * Builds a two-layer animator controller in code, so tests can drive the state machine without
 * loading an asset. The first layer moves between running, jumping, sliding and crashing; the
 * second overlays a lean on lane changes. Both layers read the one parameter list, so a condition
 * must use a name declared there.
 */
#pragma once
// A controller shaped like the runner's: what the game builds from its own table, used here to pin
// down how the state machine treats such a table.

#include <memory>

#include "engine/animation/animator_controller.h"
#include "content/astronaut_clips.h"

namespace engine::testing_controllers {

// Each call makes a new controller, so a test may alter its copy without affecting another's.
inline AnimatorControllerRef Runner() {
  auto c = std::make_shared<AnimatorController>();
  c->name = "Runner";
  c->parameters = {
      {"isGrounded", AnimatorParameterType::Bool, 1.0F}, {"isSliding", AnimatorParameterType::Bool},
      {"ChangeLane", AnimatorParameterType::Trigger},    {"Jump", AnimatorParameterType::Trigger},
      {"GameOverB", AnimatorParameterType::Bool},        {"GameOverT", AnimatorParameterType::Trigger},
      {"Speed", AnimatorParameterType::Float, 1.0F},     {"Lane", AnimatorParameterType::Int}};
  AnimatorLayer& base = c->layers.emplace_back();
  // Idle is named by no transition below.
  base.states = {{"Run", content::astronaut_clips::Run()},
                 {"Jump", content::astronaut_clips::Jump()},
                 {"Slide", content::astronaut_clips::Slide()},
                 {"Crash", content::astronaut_clips::Crash()},
                 {"Idle", content::astronaut_clips::Idle()}};
  // A jump returns to Run on isGrounded plus an exit time of 0.5. Since isGrounded starts at 1,
  // the condition alone could already hold at take-off.
  base.transitions = {
      {.from = kAnyState, .to = "Crash", .conditions = {{"GameOverT", ConditionMode::If}}, .duration = 0.05F},
      {.from = "Crash", .to = "Run", .conditions = {{"GameOverB", ConditionMode::IfNot}}},
      {.from = "Run", .to = "Jump", .conditions = {{"Jump", ConditionMode::If}}, .duration = 0.0F},
      {.from = "Slide", .to = "Jump", .conditions = {{"Jump", ConditionMode::If}}, .duration = 0.0F},
      {.from = "Jump",
       .to = "Run",
       .conditions = {{"isGrounded", ConditionMode::If}},
       .exitTime = 0.5F,
       .duration = 0.0F},
      {.from = "Run", .to = "Slide", .conditions = {{"isSliding", ConditionMode::If}}, .duration = 0.0F},
      {.from = "Slide", .to = "Run", .conditions = {{"isSliding", ConditionMode::IfNot}}, .duration = 0.0F},
  };
  // Nothing is written through base after this point, because adding a layer may move the earlier
  // one.
  AnimatorLayer& lean = c->layers.emplace_back();
  lean.name = "Lean";
  // Upright has no clip, so users of this table must accept a null one.
  lean.states = {{"Upright", nullptr},
                 {"LeanLeft", content::astronaut_clips::LeanLeft()},
                 {"LeanRight", content::astronaut_clips::LeanRight()}};
  // With ChangeLane set, Lane -1 selects LeanLeft and 1 selects LeanRight; 0 satisfies neither
  // strict comparison.
  lean.transitions = {
      {.from = "Upright",
       .to = "LeanLeft",
       .conditions = {{"ChangeLane", ConditionMode::If}, {"Lane", ConditionMode::Less, 0.0F}},
       .duration = 0.0F},
      {.from = "Upright",
       .to = "LeanRight",
       .conditions = {{"ChangeLane", ConditionMode::If}, {"Lane", ConditionMode::Greater, 0.0F}},
       .duration = 0.0F},
      {.from = "LeanLeft", .to = "Upright", .exitTime = 1.0F, .duration = 0.0F},
      {.from = "LeanRight", .to = "Upright", .exitTime = 1.0F, .duration = 0.0F},
  };
  return c;
}

}  // namespace engine::testing_controllers
