#pragma once
// Item pictures drawn from their descriptions: each item's icon and frame is a named shape in three
// colours (items.h). The shapes are painted once per description into a small RGBA picture with soft
// edges, so slots, cells and timers can show them at any size.
//
//   slot.Item->sprite = items::PictureSprite(item->GetIcon());
//
// Icons are drawn on a transparent ground and fill about the middle 80 % of the picture; frames fill
// the whole picture (main colour inside, second colour as the rim, highlights in the third). Besides the
// catalogue's shapes the painter knows "crown" (the King item), "sparkle" (rare items), "rating-star"
// (the rarity stars), "speaker" and "speaker-off" (sound on and off), "vibration" and "vibration-off"
// (the device's buzz on and off) and "globe" (a web link). An unknown shape draws a plain disc in the main colour, so a
// picture never goes missing.

#include <memory>
#include <vector>

#include "engine/render/image.h"
#include "engine/ui/sprite.h"
#include "items/items.h"

namespace items {

inline constexpr int kPictureSize = 128;  // pixels per side

// Paints the picture (kPictureSize square, rows from the top).
[[nodiscard]] engine::render::Image PaintPicture(const ItemPicture& picture);
// Whether the shape is one of the frame shapes (else it is drawn as an icon).
[[nodiscard]] bool IsFrameShape(std::string_view shape);

// The same description always gives the same shared sprite (made on first use, main thread only).
[[nodiscard]] std::shared_ptr<const engine::ui::Sprite> PictureSprite(const ItemPicture& picture);

// Paints these pictures on a thread of their own from now, in the time the frames leave (the lowest
// priority): a list's first cells would otherwise paint theirs in the frame that shows them, a few
// milliseconds each. Once that work is done PictureSprite takes a picture painted ahead; before, or
// for any other picture, it paints at once, never waiting. With Blank pixels it does nothing. Main
// thread; the first call decides.
void PaintPicturesAhead(std::vector<ItemPicture> pictures);
// Waits until the pictures painted ahead are done (at once if none were asked for).
void WaitForPicturesPaintedAhead();

// Painted (the default) or Blank: sprites made from then on hold a texture of the same size, all zero,
// for a game whose renderer draws no pixels (headless), where painting was a tenth of its time.
enum class PicturePixels { Painted, Blank };
void SetPicturePixels(PicturePixels pixels);

}  // namespace items
