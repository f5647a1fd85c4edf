/*
 * Turns a rarity into stars and effects in two steps: a lookup picks the look, then ShowRarity
 * applies it to a view.
 */
#include "items/rarity_display.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"

namespace items {

RarityLook LookForRarity(int rarity) {
  switch (rarity) {
    case 0:
    case 1:
      return {rarity, false, false};
    case 2:
      return {2, false, true};
    case 3:
      return {3, true, false};
    case 4:
      return {4, true, true};
    default:
      // Rarity -1 gives no star and 7 asks for seven; the empty effects make ShowRarity skip both
      // setters.
      return {std::max(rarity, 0), std::nullopt, std::nullopt};
  }
}

bool ShowRarity(RarityView& view, int rarity) {
  const RarityLook look = LookForRarity(rarity);
  const int count = view.StarCount();
  for (int i = 0; i < count; ++i) view.SetStarShown(i, false);
  // With 4 stars held, rarity 6 lights 0 to 3, then fails below.
  for (int i = 0; i < std::min(look.stars, count); ++i) view.SetStarShown(i, true);
  if (look.stars > count) {
    engine::Log::Error("Rarity " + std::to_string(rarity) + " asks for more stars than the view's " +
                       std::to_string(count));
    return false;
  }
  if (look.glow) view.SetGlowShown(*look.glow);
  if (look.sparkle) view.SetSparkleShown(*look.sparkle);
  return true;
}

}  // namespace items
