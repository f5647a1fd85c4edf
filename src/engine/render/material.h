#pragma once
// How a surface looks: lit base colour, unlit emissive glow, an optional texture, transparency.
//
// Materials are shared (std::make_shared<Material>()); draws that use the same Material object and the
// same mesh are batched into one instanced draw, so give props of one look one material rather than
// copies. Fields may change between frames.

#include <glm/glm.hpp>
#include <memory>

#include "engine/render/texture.h"

namespace engine::render {

struct Material {
  glm::vec4 baseColor{1.0f};               // lit colour; alpha is opacity when `transparent`
  glm::vec3 emissive{0.0f};                // added after lighting, unaffected by light and shadow
  glm::vec3 rim{0.0f};                     // light along the silhouette from the sky's planet side
  std::shared_ptr<const Texture> texture;  // multiplies the base colour when set
  bool transparent = false;                // blended, drawn after opaque things, far to near, no depth write
  bool fog = true;                         // false for things that must stay clear in the distance
};

}  // namespace engine::render
