#include "run/autoplay_items.h"

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/input/input_system.h"
#include "engine/ui/button.h"
#include "engine/ui/pointer_taps.h"
#include "items/ui/item_bar.h"
#include "run/run_director.h"

namespace run {

namespace {

// The first object of the running scenes that matches, shown or hidden. The bar and the King button
// are hidden for whole runs (no deck, no King): looked up once rather than in every frame of those
// runs; each use checks that they are shown.
template <class Match>
engine::GameObject* FirstObject(const engine::Engine& e, Match&& match) {
  engine::GameObject* found = nullptr;
  e.ForEachObject([&](engine::GameObject& o) {
    if (found == nullptr && match(o)) found = &o;
  });
  return found;
}

}  // namespace

bool AutoplayItems::FindControls() {
  if (!director_) {
    if (engine::GameObject* d = engine::FindWithTag("Manager")) director_ = d->GetComponent<マネージャー>();
  }
  if (!bar_) {
    if (engine::GameObject* b = FirstObject(engine(), [](const engine::GameObject& o) { return o.CompareTag("ItemManeger"); }))
      bar_ = b->GetComponent<items::ItemManeger>();
  }
  if (!king_) {
    if (engine::GameObject* k = FirstObject(engine(), [](const engine::GameObject& o) { return o.name() == "KingButton"; }))
      king_ = k->GetComponent<engine::ui::Button>();
  }
  return static_cast<bool>(director_);
}

void AutoplayItems::PressKingWhenReady() {
  engine::ui::Button* king = king_.get();
  // Once per frame at most: the tap lands in the next frame, and the button is not usable after it.
  if (kingTapped_) {
    kingTapped_ = false;
    return;
  }
  if (king != nullptr && king->gameObject().activeInHierarchy() && king->interactable()) {
    engine::ui::TapOn(engine(), king->gameObject());
    kingTapped_ = true;
  }
}

void AutoplayItems::Trigger(bool held) {
  engine().Service<engine::InputSystem>().script().MovePadAxis(engine::PadAxis::RightTrigger, held ? 1.0f : 0.0f);
  holding_ = held;
}

void AutoplayItems::Update() {
  if (!FindControls()) return;
  // Only while the track runs: not in the opening, and a crash lets go at once, so that no unit is
  // spent on a run that is over and the bar does not keep blocking swipes after a continue.
  if (!director_->isEndAn || director_->Speed == 0.0f) {
    if (holding_) Trigger(false);
    return;
  }
  PressKingWhenReady();

  items::ItemManeger* bar = bar_.get();
  if (bar == nullptr || bar->NoDeckItems || !bar->gameObject().activeInHierarchy()) return;
  if (holding_) {
    // The trigger went down before this frame: the charge has started by now, unless it fired.
    if (bar->isTouchCT) return;  // still charging
    Trigger(false);              // it fired: let go
    rest_ = breathSeconds;
    return;
  }
  rest_ -= engine::Time::deltaTime();
  if (rest_ > 0.0f) return;
  Trigger(true);
}

engine::GameObject& AttachAutoplayItems(engine::Engine& engine) {
  engine::GameObject& hand = engine.CreateObject("AutoplayItems");
  hand.AddComponent<AutoplayItems>();
  return hand;
}

}  // namespace run
