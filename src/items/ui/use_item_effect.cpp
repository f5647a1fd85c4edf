/*
 * Starts the growth and the fade side by side and schedules the object's removal, so no per-frame
 * update is needed here.
 */
#include "items/ui/use_item_effect.h"

#include "engine/core/engine.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_tweens.h"

namespace items {

namespace {
constexpr float kGrowTo = 3.0f;
constexpr float kSeconds = 1.0f;
// Outlasts kSeconds by 0.1 s, so both tweens can finish before the object goes.
constexpr float kLife = 1.1f;
}  // namespace

void UseItemEffect::Start() {
  rt = gameObject().GetComponent<engine::ui::RectTransform>();
  image = gameObject().GetComponent<engine::ui::Image>();
  engine::tween::Scale(gameObject(), glm::vec3(kGrowTo), kSeconds);
  if (image) engine::ui::tween::Alpha(*image, 0.0f, kSeconds);
  engine::Destroy(gameObject(), kLife);
}

}  // namespace items
