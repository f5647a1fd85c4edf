#pragma once
// RarityObjects: the rarity display's objects as a view holds them (the star objects in order, the
// glow, the sparkle), shown and hidden by the rule of rarity_display.h. Item views (slot views, list
// cells) derive from it, so every view names the objects alike.

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "items/rarity_display.h"

namespace items {

class RarityObjects : public RarityView {
 public:
  std::vector<engine::Ref<engine::GameObject>> StarActivie;  // at least four
  engine::Ref<engine::GameObject> fxStar;
  engine::Ref<engine::GameObject> fxGlow;

  [[nodiscard]] int StarCount() const override { return static_cast<int>(StarActivie.size()); }
  void SetStarShown(int index, bool shown) override {
    if (engine::GameObject* star = StarActivie.at(static_cast<std::size_t>(index)).get()) star->SetActive(shown);
  }
  void SetGlowShown(bool shown) override {
    if (fxGlow) fxGlow->SetActive(shown);
  }
  void SetSparkleShown(bool shown) override {
    if (fxStar) fxStar->SetActive(shown);
  }
};

}  // namespace items
