/*
 * Gives a test a complete run in one call: StartRun fills a store with the wanted deck, builds the
 * item UI on it and connects the bar, the king and the gate parts to an AbilityRecorder. A test
 * then acts on `bar`, lets time pass with Frames, and compares what the slots show, what the store
 * holds and what the recorder was asked. StartRun has to come first, as `store`, `bar` and
 * `runner` are null until then.
 */
#pragma once
// The run's item UI over a real profile store: the store's deck is set by the test, the UI is the
// game scene's (BuildRunItemUi), and the runner is a recorder of the abilities asked of it.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "data/profile_fixture.h"
#include "engine/core/behaviour.h"
#include "engine/core/random.h"
#include "engine/ui/text.h"
#include "items/ui/effect_timers.h"
#include "items/ui/item_ability_target.h"
#include "items/ui/item_bar.h"
#include "items/ui/item_run_ui.h"
#include "items/ui/item_slot.h"

namespace test_support {

// Both bases are needed: `playerCs` refers to a Behaviour, while the abilities are asked for
// through ItemAbilityTarget.
class AbilityRecorder : public engine::Behaviour, public items::ItemAbilityTarget {
 public:
  // Records first and answers second, so `used` also lists the calls that were refused.
  bool UseItem(int AbilityNo, float Duration) override {
    used.emplace_back(AbilityNo, Duration);
    return !refuse;
  }
  [[nodiscard]] bool ReadyForItems() const override { return true; }
  bool refuse = false;
  [[nodiscard]] float KingEffectSeconds() const override { return kingSeconds; }
  std::vector<std::pair<int, float>> used;
  float kingSeconds = 5.0f;
};

class RunItemsTest : public ProfileTest {
 protected:
  static items::ItemRef Make(int ability, float coolTime, float duration, const char* icon) {
    // The rarity comes from the ability number, e.g. 7 % 5 = 2, and the icon's shape doubles as
    // the item's name.
    return std::make_shared<const items::Items>(ability, items::ItemPicture{icon, {200, 80, 40}, {40, 40, 60}, {255, 255, 255}},
                                                items::ItemPicture{"circle", {60, 70, 90}, {20, 20, 30}, {200, 200, 255}},
                                                ability % 5, icon, "", 100, coolTime, duration);
  }

  // Equips the catalogue items `ids` with their counts (owned as many times) and builds the UI.
  void StartRun(const std::vector<std::pair<int, int>>& deck, bool king = false, std::uint32_t seed = 7) {
    catalogue_ = items::ItemDataBase({Make(1, 1.5f, 8.0f, "magnet"), Make(2, 2.5f, 10.0f, "coin-pair"),
                                      Make(7, 0.5f, 1.5f, "drill")});
    store = &Start();
    for (const auto& [id, count] : deck) {
      store->Inventry.push_back(Item(id));
      store->InventryItemsCount.push_back(count);
      store->Deck.push_back(Item(id));
      store->DeckItemsCount.push_back(count);
    }
    store->isKing = king;
    // Seeded before the UI is built, so that the slots' random draw repeats from run to run.
    engine::Random::Seed(seed);
    ui = items::BuildRunItemUi(*engine_);
    engine::GameObject& runnerObject = engine_->CreateObject("Runner");
    runner = &runnerObject.AddComponent<AbilityRecorder>();
    ui.bar->playerCs = engine::Ref<engine::Behaviour>(runner);
    ui.king->playerCs = engine::Ref<engine::Behaviour>(runner);
    ui.gate->playerCs = engine::Ref<engine::Behaviour>(runner);
    bar = ui.bar;
    // A frame of zero length lets the scene start without using up any time.
    Frames(1, 0.0f);  // scene start
  }

  // 0.25 is exact in binary, so sums such as 6 × 0.25 = 1.5 carry no rounding.
  void Frames(int n, float seconds = 0.25f) {
    for (int i = 0; i < n; ++i) engine_->Frame(seconds);
  }

  [[nodiscard]] items::ItemSlot_Sc& View(size_t slot) const { return *bar->slots.at(slot)->GetComponent<items::ItemSlot_Sc>(); }
  [[nodiscard]] std::string CountShown(size_t slot) const { return View(slot).ItemCount->text(); }
  [[nodiscard]] int ShownTimers() const {
    int n = 0;
    // The Ref is tested first because a timer's object may be gone.
    for (const auto& timer : ui.strip->objs) n += timer && timer->activeSelf() ? 1 : 0;
    return n;
  }

  data::DataManeger* store = nullptr;
  items::RunItemUi ui;
  items::ItemManeger* bar = nullptr;
  AbilityRecorder* runner = nullptr;
};

}  // namespace test_support
