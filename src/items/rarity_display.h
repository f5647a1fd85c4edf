#pragma once
// The rarity display every item view uses (deck slots, list cells, the item window): a row of star
// objects and two effects, a glow and a star sparkle.
//
//   rarity    stars   glow     sparkle
//   0, 1      r       hidden   hidden
//   2         2       hidden   shown
//   3         3       shown    hidden
//   4         4       shown    shown
//   other     r       as was   as was     (negative: no star)

#include <optional>

namespace items {

struct RarityLook {
  int stars;                 // how many of the first stars are shown; the rest are hidden
  std::optional<bool> glow;  // nothing: leave the effect as it is
  std::optional<bool> sparkle;
};

[[nodiscard]] RarityLook LookForRarity(int rarity);

// What a view offers the rule. Views keep at least four stars.
class RarityView {
 public:
  virtual ~RarityView() = default;
  [[nodiscard]] virtual int StarCount() const = 0;
  virtual void SetStarShown(int index, bool shown) = 0;
  virtual void SetGlowShown(bool shown) = 0;
  virtual void SetSparkleShown(bool shown) = 0;
};

// Hides every star, shows the first ones, sets the effects. Asking for more stars than the view holds
// shows all it has, logs an error and leaves the effects alone (returns false).
bool ShowRarity(RarityView& view, int rarity);

}  // namespace items
