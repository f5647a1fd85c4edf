#pragma once
// Light: the scene's one directional light. Its light travels along its object's forward axis (+z
// rotated by the object's world rotation). With several enabled lights the first registered one wins.

#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace engine::render {

class Light : public Component {
 public:
  glm::vec3 color{0.92f, 0.90f, 0.86f};
  float intensity = 1.0f;
  glm::vec3 ambient{0.17f, 0.18f, 0.24f};  // added to every lit surface

  [[nodiscard]] glm::vec3 Direction() const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine::render
