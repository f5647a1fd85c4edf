#pragma once
// The item catalogue file (assets/items.json): the definitions in id order.
//
//   { "items": [ { "id": 0, "Name": "...", "ExplanatoryText": "...", "AbilityNo": 1, "Rarity": 0,
//                  "Price": 300, "CoolTime": 2.0, "Duration": 3.0,
//                  "Icon": { "shape": "magnet", "colours": ["#RRGGBB", "#RRGGBB", "#RRGGBB"] },
//                  "FrameImage": { "shape": "circle", "colours": [...] } }, ... ] }
//
// An item's id is its position; "id" repeats it so that a reordered or deleted entry (which would change
// every saved id after it) is caught when the file is loaded. The loader checks every value the game
// relies on and throws CatalogueError naming the file, the entry and the field, so a damaged catalogue
// stops the start-up with a clear line instead of failing later in a run.

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

#include "items/items.h"

namespace items {

// The shapes the item views know how to draw.
inline constexpr std::array<std::string_view, 12> kIconShapes = {
    "magnet", "coin-pair", "coin-fountain", "spring", "chevrons", "shockwave",
    "drill",  "vortex",    "comet",         "boot",   "lance",    "crystal"};
inline constexpr std::array<std::string_view, 6> kFrameShapes = {"circle",  "rounded-square", "hexagon",
                                                                 "diamond", "shield",         "star"};

class CatalogueError : public std::runtime_error {
 public:
  explicit CatalogueError(const std::string& what) : std::runtime_error(what) {}
};

// Throws CatalogueError. `sourceName` names the text in error messages.
[[nodiscard]] ItemDataBase ParseItemCatalogue(std::string_view json, const std::string& sourceName);
[[nodiscard]] ItemDataBase LoadItemCatalogue(const std::string& path);

}  // namespace items
