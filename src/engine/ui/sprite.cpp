#include "engine/ui/sprite.h"

namespace engine::ui {

std::shared_ptr<const Sprite> MakeSprite(std::shared_ptr<const render::Texture> texture) {
  auto s = std::make_shared<Sprite>();
  s->texture = std::move(texture);
  return s;
}

}  // namespace engine::ui
