// The item picture: frame, icon, glow, sparkle and rating stars, one look for every item view.
#include "engine/ui/anchors.h"
#include "engine/ui/layout.h"
#include "engine/ui/ui_builders.h"
#include "engine/ui/ui_system.h"
#include "items/item_pictures.h"
#include "widgets/widgets.h"

namespace widgets {
namespace {

namespace ui = engine::ui;

// The picture's proportions, in units of a 560-unit picture (the run's slot).
constexpr float kDesignSide = 560.0f;
// The Out values reach past the picture's edge and the In value lies inside it; all are multiplied
// by k before use.
constexpr float kGlowOut = 70.0f;
constexpr float kIconIn = 80.0f;
constexpr float kSparkleOut = 30.0f;
constexpr float kStar = 150.0f;
constexpr float kStarStep = 140.0f;
constexpr float kStarsAbove = 40.0f;

const items::ItemPicture kStarPicture{"rating-star", {255, 205, 64}, {170, 110, 20}, {255, 250, 220}};
const items::ItemPicture kSparklePicture{"sparkle", {255, 250, 210}, {255, 220, 120}, {160, 230, 255}};

// Makes one layer of the picture. It takes no pointer hits, so the picture does not block presses
// meant for the control it decorates.
ui::Image& Part(engine::GameObject& parent, const char* name, std::shared_ptr<const ui::Sprite> sprite,
                glm::vec4 colour = glm::vec4(1.0f)) {
  ui::Image& image = ui::MakeImage(parent, name, colour, std::move(sprite));
  image.raycastTarget = false;
  return image;
}

}  // namespace

// Every length is a design value times k, so the proportions hold at any side: side 280 gives k =
// 0.5, a glow reaching 35 past each edge and an icon inset by 40.
ItemPicture MakeItemPicture(engine::GameObject& parent, const std::string& name, float side) {
  const float k = side / kDesignSide;
  engine::GameObject& o = ui::MakeGroup(parent, name);
  ui::RectOf(o).sizeDelta = {side, side};
  auto& uis = parent.engine().Service<ui::UiSystem>();

  ui::Image& glow = Part(o, "Glow", uis.DiscSprite(), theme::kGlow);
  ui::RectOf(glow).SetStretch(-kGlowOut * k, -kGlowOut * k, -kGlowOut * k, -kGlowOut * k);
  // Frame and icon start without a sprite; the caller sets both through the returned references.
  ui::Image& frame = Part(o, "Frame", nullptr);
  ui::Place(frame, ui::Anchor::Stretch);
  ui::Image& icon = Part(o, "Item", nullptr);
  ui::RectOf(icon).SetStretch(kIconIn * k, kIconIn * k, kIconIn * k, kIconIn * k);
  ui::Image& sparkle = Part(o, "Sparkle", items::PictureSprite(kSparklePicture));
  ui::RectOf(sparkle).SetStretch(-kSparkleOut * k, -kSparkleOut * k, -kSparkleOut * k, -kSparkleOut * k);

  // Four stars overlapping a little, centred over the top edge; a hidden star leaves no gap.
  engine::GameObject& stars = ui::MakeGroup(o, "Stars");
  ui::Place(stars, ui::Anchor::Top, {0.0f, kStarsAbove * k}, {4 * kStarStep * k, kStar * k});
  auto& row = stars.AddComponent<ui::HorizontalStack>();
  // Negative spacing makes the overlap: stars 150 wide at a step of 140 give -10. Four of them
  // span 570 in a row 560 wide, so centring lets them stand out 5 at each end.
  row.spacing = (kStarStep - kStar) * k;
  row.alignment = ui::Align::Center;
  row.crossAlign = ui::Align::Center;
  // Pointers, because an array cannot hold references; the loop fills all four before they are
  // returned.
  std::array<ui::Image*, 4> star{};
  for (ui::Image*& s : star) {
    s = &Part(stars, "Star", items::PictureSprite(kStarPicture));
    ui::RectOf(*s).sizeDelta = {kStar * k, kStar * k};
  }
  return {o, glow, frame, icon, sparkle, stars, star};
}

}  // namespace widgets
