#pragma once
// ContactInfo: one row of an item list (the lobby's inventory and shop lists), a plain value: what a
// cell shows for one item definition. Copied into the cell that shows it.

#include <cstdint>
#include <string>

#include "engine/core/ref.h"
#include "items/items.h"

namespace data {
class DataManeger;
}

namespace items {

struct ContactInfo {
  ItemPicture Frame;           // the item's FrameImage
  ItemPicture Item;            // the item's Icon
  std::int32_t ItemCount = 0;  // units owned; 0 in the shop
  std::int32_t Rarity = 0;
  std::string Name;
  std::string Explanatory;     // the item's ExplanatoryText
  std::int32_t Price = 0;      // coins
  engine::Ref<data::DataManeger> data;  // the profile store
};

}  // namespace items
