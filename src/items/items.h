#pragma once
// Items: one item definition, authored in assets/items.json and shared by every list that holds it.
//
// Lists (catalogue, deck, inventory, shop rows) hold ItemRef, a shared reference to the one definition;
// two entries are the same item exactly when they point at the same object, never by name or id.
// Definitions never change while the game runs.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace items {

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

// A picture the UI draws procedurally: a named shape in three colours (main fill, outline or second
// fill, small highlights). Icon shapes and frame shapes are the names listed in item_catalogue.h.
struct ItemPicture {
  std::string shape;
  Rgb primary;
  Rgb secondary;
  Rgb accent;
  bool operator==(const ItemPicture&) const = default;
};

// Ability numbers of the runner (what each does is the runner's business).
enum AbilityNo : std::int32_t {
  kMagnet = 1,
  kCoinDoubling = 2,
  kCoinRelease = 3,
  kJumpPowerUp = 4,
  kSpeedUp = 5,
  kBreakBrittle = 6,
  kBreakAhead = 7,
};

class Items {
 public:
  Items(std::int32_t abilityNo, ItemPicture icon, ItemPicture frameImage, std::int32_t rarity,
        std::string name, std::string explanatoryText, std::int32_t price, float coolTime, float duration);

  [[nodiscard]] std::int32_t GetAbilityNo() const { return AbilityNo; }  // 1 to 7
  [[nodiscard]] const ItemPicture& GetIcon() const { return Icon; }
  [[nodiscard]] const ItemPicture& GetFrameImage() const { return FrameImage; }
  [[nodiscard]] std::int32_t GetRarity() const { return Rarity; }  // 0 to 4
  [[nodiscard]] const std::string& GetName() const { return Name; }
  [[nodiscard]] const std::string& GetExplanatoryText() const { return ExplanatoryText; }
  [[nodiscard]] std::int32_t GetPrice() const { return Price; }  // coins, 0 or more
  [[nodiscard]] float GetCoolTime() const { return CoolTime; }   // seconds, above 0
  [[nodiscard]] float GetDuration() const { return Duration; }   // seconds, above 0

 private:
  std::int32_t AbilityNo;
  ItemPicture Icon;
  ItemPicture FrameImage;
  std::int32_t Rarity;
  std::string Name;
  std::string ExplanatoryText;
  std::int32_t Price;
  float CoolTime;
  float Duration;
};

using ItemRef = std::shared_ptr<const Items>;

// Groups definitions; the catalogue file loads into one, in id order.
class ItemDataBase {
 public:
  ItemDataBase() = default;
  explicit ItemDataBase(std::vector<ItemRef> lists) : itemLists(std::move(lists)) {}
  [[nodiscard]] const std::vector<ItemRef>& GetItemLists() const { return itemLists; }

 private:
  std::vector<ItemRef> itemLists;
};

}  // namespace items
