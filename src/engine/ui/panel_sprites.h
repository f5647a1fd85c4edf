#pragma once
// Pictures the UI draws for itself, generated as pixel buffers: rounded rectangles (panels, buttons,
// bars), discs (slider knobs, radial fills) and the soft shadow under a panel. All are white with
// anti-aliased alpha so an Image's colour tints them.

#include <memory>

#include "engine/render/image.h"
#include "engine/ui/sprite.h"

namespace engine::ui {

// A rounded rectangle of corner radius `radius` pixels, filled, or only its outline when
// `outlineWidth` > 0. Nine-slice borders of `radius` on every side. radius is clamped to 2..256.
[[nodiscard]] render::Image RoundedRectImage(int radius, float outlineWidth = 0.0f);
[[nodiscard]] std::shared_ptr<const Sprite> MakeRoundedSprite(int radius, float outlineWidth = 0.0f);

// A filled disc `diameter` pixels across (8..1024), no borders: knobs and radial fills.
[[nodiscard]] render::Image DiscImage(int diameter);
[[nodiscard]] std::shared_ptr<const Sprite> MakeDiscSprite(int diameter);

// A blurred rounded rectangle for shadows: alpha falls off over `blur` pixels outside a shape of
// corner radius `radius`. Nine-slice borders of radius + blur.
[[nodiscard]] std::shared_ptr<const Sprite> MakeShadowSprite(int radius, int blur);

}  // namespace engine::ui
