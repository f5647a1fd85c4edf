/*
 * Moves the pictures and texts it is handed into the fields of one definition and stores the
 * numbers as given, so ranges are not checked here.
 */
#include "items/items.h"

namespace items {

Items::Items(std::int32_t abilityNo, ItemPicture icon, ItemPicture frameImage, std::int32_t rarity,
             std::string name, std::string explanatoryText, std::int32_t price, float coolTime,
             float duration)
    : AbilityNo(abilityNo),
      Icon(std::move(icon)),
      FrameImage(std::move(frameImage)),
      Rarity(rarity),
      Name(std::move(name)),
      ExplanatoryText(std::move(explanatoryText)),
      Price(price),
      CoolTime(coolTime),
      Duration(duration) {}

}  // namespace items
