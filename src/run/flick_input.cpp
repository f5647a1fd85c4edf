/*
 * Follows a pointer press and turns its path into runner moves. Update keeps the press in touch
 * and touchStartPos, ClassifyFlick reduces the offset from that start to one direction, and Act
 * passes it to the runner. Awake settles once, in noitem, whether an item bar has to be consulted
 * at all; if so, Update goes on looking until it has one.
 */
#include "run/flick_input.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "data/data_manager.h"
#include "data/find_profile_store.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input_system.h"
#include "items/ui/item_bar.h"
#include "run/runner.h"

namespace run {

namespace {
constexpr float kFlickPixels = 15.0f;  // raw screen pixels, whatever the screen's density
constexpr float kTrackPixels = 1.0f;
}  // namespace

// An offset of (20, -18) is Right, since x is the larger and above 15; (12, 3) is too short and
// (20, 20) favours neither axis, so both fall through to Touch.
Flick ClassifyFlick(glm::vec2 offset) {
  const float ax = std::abs(offset.x), ay = std::abs(offset.y);
  if (ay < ax) {
    if (offset.x > kFlickPixels) return Flick::Right;
    if (offset.x < -kFlickPixels) return Flick::Left;
  } else if (ax < ay) {
    if (offset.y > kFlickPixels) return Flick::Up;
    if (offset.y < -kFlickPixels) return Flick::Down;
  }
  return Flick::Touch;
}

void スマホフリック::Awake() {
  if (!playersc) playersc = gameObject().GetComponent<プレイヤー>();
  data::DataManeger* profile = data::FindProfileStore("スマホフリック", "swipes ignore the item bar");
  if (profile == nullptr) {
    noitem = true;
    return;
  }
  if (profile->DeckItemsCount.empty()) {
    noitem = true;
    return;
  }
  if (engine::GameObject* bar = engine::FindWithTag("ItemManeger")) itemManeger = bar->GetComponent<items::ItemManeger>();
}

void スマホフリック::Update() {
  const engine::Input& in = engine::InputSystem::Current();
  // The runner may wake before the scene has made its bar; it is looked for until it is there.
  if (!noitem && !itemManeger) {
    if (engine::GameObject* bar = engine::FindWithTag("ItemManeger")) itemManeger = bar->GetComponent<items::ItemManeger>();
  }
  const bool onBar = !noitem && itemManeger && itemManeger->OnPointer;
  // Being on the bar holds back only a new press: a swipe already under way is tracked across it.
  const bool tracking = (!onBar && in.GetMouseButtonDown(0)) || touch;
  if (!onBar && in.GetMouseButtonDown(0) && !touch) {
    touchStartPos = in.mousePosition();
    touch = true;
  }
  if (tracking) {
    const glm::vec3 at = in.mousePosition();
    const glm::vec2 offset(at.x - touchStartPos.x, at.y - touchStartPos.y);
    if (glm::length(offset) >= kTrackPixels) {
      touchEndPos = at;
      Act(ClassifyFlick(offset));
    }
  }
  // Cleared last, so the movement of the release frame itself can still act.
  if (in.GetMouseButtonUp(0)) touch = false;
}

void スマホフリック::Act(Flick flick) {
  プレイヤー* runner = playersc.get();
  // Without a runner the flick is dropped, while the press goes on being tracked.
  if (runner == nullptr) return;
  switch (flick) {
    case Flick::Right:
      runner->EndSlide();
      runner->ChangeLane(1);
      break;
    case Flick::Left:
      runner->EndSlide();
      runner->ChangeLane(-1);
      break;
    case Flick::Up:
      runner->InputUp();
      break;
    case Flick::Down:
      runner->InpuDown();
      break;
    case Flick::Touch:
      break;
  }
}

}  // namespace run
