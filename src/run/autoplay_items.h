#pragma once
// AutoplayItems: the autoplay bot's hand on the item controls (--autoplay). While the run goes and the
// item bar holds items, it holds the firing control until the active item fires, lets go, and after a
// short breath holds it again; it presses the King button whenever that is usable. It uses only what a
// player would, through the engine's scripted input: a game controller's right trigger, which holds
// the firing control (GamepadInput), and a finger's tap on the King button.

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine
namespace items {
class ItemManeger;
}
namespace engine::ui {
class Button;
}

namespace run {

class マネージャー;

class AutoplayItems : public engine::Behaviour {
 public:
  float breathSeconds = 1.2f;  // between letting go and the next hold

  void Update() override;

 private:
  bool FindControls();
  void PressKingWhenReady();
  void Trigger(bool held);

  engine::Ref<マネージャー> director_;
  engine::Ref<items::ItemManeger> bar_;
  engine::Ref<engine::ui::Button> king_;
  bool holding_ = false;
  bool kingTapped_ = false;
  float rest_ = 0.0f;
};

// Adds an object with it to the scene being built (or the current one).
engine::GameObject& AttachAutoplayItems(engine::Engine& engine);

}  // namespace run
