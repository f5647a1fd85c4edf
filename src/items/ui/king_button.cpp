/*
 * Keeps the whole cool-down in the cover's fill amount, with no separate timer. Start sets the
 * fill to half, Update drains it and derives the button's usability from it, and UseKingItem sets
 * it back to full. The length of the effect timer is asked of the runner at the moment of the
 * press.
 */
#include "items/ui/king_button.h"

#include "data/data_manager.h"
#include "data/find_profile_store.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "items/ui/effect_timers.h"
#include "items/ui/item_ability_target.h"

namespace items {

namespace {
constexpr float kStartCover = 0.5f;
constexpr float kFullCover = 1.0f;
}  // namespace

const engine::Operations& KingButton::operations() const {
  static const engine::Operations table{{"UseKingItem", engine::Op(&KingButton::UseKingItem)}};
  return table;
}

void KingButton::Start() {
  King_button = gameObject().GetComponent<engine::ui::Button>();
  // Without a profile store isKing keeps the value it had, false by default, and the object is
  // then hidden below.
  if (data::DataManeger* profile = data::FindProfileStore("KingButton")) isKing = profile->isKing;
  engine::Log::Info(std::string("isKing：") + (isKing ? "True" : "False"));
  gameObject().SetActive(isKing);
  if (King_CoolTimeCover) King_CoolTimeCover->SetFillAmount(kStartCover);
  if (engine::GameObject* strip = engine::FindWithTag("EffectTimeManeger"))
    ETmaneger = strip->GetComponent<EffectTimeManeger>();
}

void KingButton::Update() {
  engine::ui::Image* cover = King_CoolTimeCover.get();
  if (cover == nullptr) return;
  if (isKing && cover->fillAmount() > 0.0f) {
    const float next = cover->fillAmount() - engine::Time::deltaTime() / KIng_CoolTime;
    // Clamping to exactly 0 lets the equality test below succeed: with 0.0005 left and a frame of
    // 0.035 s, next is 0.0005 - 0.001, so 0 is set instead.
    cover->SetFillAmount(next < 0.0f ? 0.0f : next);
  }
  if (King_button) King_button->SetInteractable(cover->fillAmount() == 0.0f);
}

void KingButton::UseKingItem() {
  // An unset reference and a behaviour of another type both give null here; the cool-down below
  // starts all the same.
  const auto* runner = dynamic_cast<const ItemAbilityTarget*>(playerCs.get());
  if (runner == nullptr) {
    engine::Log::Error("KingButton: no runner to time the King effect by");
  } else if (ETmaneger) {
    ETmaneger->AddItem(King_Sprite, runner->KingEffectSeconds());
  } else {
    engine::Log::Error("KingButton: no effect strip for the King timer");
  }
  if (King_CoolTimeCover) King_CoolTimeCover->SetFillAmount(kFullCover);
  if (King_button) King_button->SetInteractable(false);
}

}  // namespace items
