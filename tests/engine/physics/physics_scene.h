#pragma once
// A small headless scene for the physics component tests: one engine, objects made on demand, frames of
// exactly one physics step.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"

namespace engine::testing_physics {

// Records every trigger entry reported to its object, by the other object's name.
class ContactLog : public Behaviour {
 public:
  void OnTriggerEnter(GameObject& other) override { entered.push_back(other.name()); }
  std::vector<std::string> entered;
};

class PhysicsScene : public ::testing::Test {
 protected:
  PhysicsScene() { Log::SetEcho(false); }

  GameObject& Box(const std::string& name, glm::vec3 position, glm::vec3 size, bool trigger = false) {
    GameObject& o = engine.CreateObject(name);
    o.transform().SetPosition(position);
    o.AddComponent<BoxCollider>(size).SetIsTrigger(trigger);
    return o;
  }
  // One frame of exactly one physics step.
  void Step() { engine.Frame(engine.clock().fixedDeltaTime); }
  PhysicsWorld& physics() { return PhysicsWorld::Of(engine); }

  Engine engine;
};

}  // namespace engine::testing_physics
