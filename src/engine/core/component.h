#pragma once
// Component: a part of a scene object (a collider, a mesh renderer, a behaviour ...).
//
// Components are owned by their object and die with it. The engine calls the lifecycle hooks:
//   Awake      once, when the component first exists in a shown object of a running scene
//   OnEnable   after Awake, and whenever it becomes enabled while its object is shown
//   OnDisable  whenever it stops being enabled-and-shown (also just before destruction)
//   OnDestroy  once, before it is deleted (only if Awake ran)
// Engine components (colliders, renderers) use these to register with their systems.

#include <string>

#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace engine {

class Engine;
class GameObject;
class Transform;

class Component : public detail::ObjectBase {
 public:
  ~Component() override = default;

  [[nodiscard]] GameObject& gameObject() const { return *owner_; }
  [[nodiscard]] Transform& transform() const;
  [[nodiscard]] Engine& engine() const;

  [[nodiscard]] bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);

  // Enabled, awake and on a shown object: the state in which it takes part in the frame.
  [[nodiscard]] bool isActiveAndEnabled() const;  // inline in game_object.h

  [[nodiscard]] bool awoken() const { return awoken_; }

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 protected:
  Component() = default;

 private:
  friend class GameObject;
  friend class Engine;
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableNotified_ = false;  // OnEnable delivered and OnDisable not yet
  bool destroyed_ = false;
  int behaviourSlot_ = -1;  // index in the engine's behaviour list, behaviours only
};

}  // namespace engine
