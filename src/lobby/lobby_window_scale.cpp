/*
 * Runs a window's opening and closing as scale tweens, switching the window on before the first
 * and off after the second.
 */
#include "lobby/lobby_window_scale.h"

#include <glm/glm.hpp>

#include "engine/core/ref.h"
#include "engine/tween/tweens.h"

namespace lobby {
namespace {
constexpr float kOpenSeconds = 0.3f;
constexpr float kCloseSeconds = 0.2f;
}  // namespace

void Grow(engine::GameObject& window, float scale) {
  window.SetActive(true);
  engine::tween::Scale(window, glm::vec3(scale, scale, 0.0f), kOpenSeconds).SetEase(engine::Ease::InOutBack);
}

void Shrink(engine::GameObject& window) {
  // The callback runs once the tween ends, after this function has returned, so it tests a Ref.
  engine::Ref<engine::GameObject> ref(window);
  engine::tween::Scale(window, glm::vec3(kWindowClosedScale, kWindowClosedScale, 0.0f), kCloseSeconds)
      .SetEase(engine::Ease::InOutQuint)
      .OnComplete([ref] {
        if (ref) ref->SetActive(false);
      });
}

}  // namespace lobby
