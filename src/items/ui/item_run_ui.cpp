#include "items/ui/item_run_ui.h"

#include <array>

#include "content/sound_bank.h"
#include "engine/audio/audio_source.h"
#include "engine/ui/ui_builders.h"
#include "engine/ui/ui_system.h"
#include "items/item_pictures.h"
#include "items/ui/item_slot.h"
#include "items/ui/use_item_effect.h"
#include "widgets/theme.h"

namespace items {

namespace {

namespace ui = engine::ui;
namespace theme = widgets::theme;
using engine::GameObject;

constexpr float kSlotSide = 560.0f;   // drawn at 0.4 (active) or 0.35 (waiting) of this
constexpr float kTimerSide = 124.0f;
constexpr float kFireSide = 270.0f;
constexpr float kKingSide = 230.0f;

// The bar for a right thumb, in canvas units from the bottom-right corner of the screen (x to the
// left, y up): the firing control in the corner, the active place beside it, the waiting places in an
// arc above, each within a thumb's sweep from the corner.
constexpr glm::vec2 kFireAt{175.0f, 185.0f};
constexpr std::array<glm::vec2, ItemManeger::kSlots> kPlacesAt{
    {{445.0f, 175.0f}, {690.0f, 310.0f}, {455.0f, 445.0f}, {200.0f, 480.0f}}};

const glm::vec4 kCharge{1.0f, 0.93f, 0.75f, 1.0f};
const glm::vec4 kActiveRim{1.0f, 0.52f, 0.10f, 0.9f};
const glm::vec4 kWaitingRim{0.55f, 0.65f, 0.85f, 0.45f};

ui::Image& Picture(GameObject& parent, const char* name, std::shared_ptr<const ui::Sprite> sprite,
                   glm::vec4 colour = glm::vec4(1.0f)) {
  ui::Image& image = ui::MakeImage(parent, name, colour, std::move(sprite));
  image.raycastTarget = false;
  return image;
}

std::shared_ptr<const ui::Sprite> Disc(engine::Engine& e) { return e.Service<ui::UiSystem>().DiscSprite(); }

const ItemPicture kStarPicture{"rating-star", {255, 205, 64}, {170, 110, 20}, {255, 250, 220}};
const ItemPicture kSparklePicture{"sparkle", {255, 250, 210}, {255, 220, 120}, {160, 230, 255}};

}  // namespace

ItemPicture KingPicture() { return {"crown", {255, 200, 50}, {150, 90, 10}, {255, 80, 90}}; }

void RowLayout::LateUpdate() {
  float x = 0.0f;
  for (engine::Transform* child : transform().children()) {
    GameObject& object = child->gameObject();
    if (!object.activeSelf()) continue;
    auto* rect = object.GetComponent<ui::RectTransform>();
    if (rect == nullptr) continue;
    rect->anchorMin = rect->anchorMax = glm::vec2(0.0f, 1.0f);
    rect->pivot = glm::vec2(0.0f, 1.0f);
    rect->anchoredPosition = glm::vec2(x, 0.0f);
    x += rect->sizeDelta.x + spacing;
  }
}

engine::Prefab EffectTimerTemplate() {
  return {"EffectTimer", [](GameObject& root) {
            engine::Engine& e = root.engine();
            ui::Image& ground = ui::MakeImage(root, "Ground", glm::vec4(0.04f, 0.05f, 0.09f, 0.8f), Disc(e));
            ground.raycastTarget = false;
            ui::RectOf(ground).SetStretch();
            // The time left, a pie that empties clockwise from the top.
            ui::Image& fill = Picture(root, "Fill", Disc(e), theme::kAccent);
            fill.type = ui::ImageType::Filled;
            fill.fillMethod = ui::FillMethod::Radial360;
            fill.fillOrigin = ui::FillOrigin::Top;
            ui::RectOf(fill).SetStretch(6, 6, 6, 6);
            ui::Image& inner = Picture(root, "Inner", Disc(e), glm::vec4(0.07f, 0.09f, 0.15f, 1.0f));
            ui::RectOf(inner).SetStretch(16, 16, 16, 16);
            ui::Image& icon = Picture(root, "Sprite", nullptr);
            ui::RectOf(icon).SetStretch(22, 22, 22, 22);
            ui::RectOf(root).SetFixed({0.0f, 1.0f}, {0.0f, 0.0f}, {kTimerSide, kTimerSide});
          }};
}

engine::Prefab UseFlashTemplate() {
  return {"UseFlash", [](GameObject& root) {
            // The burst is the flash's own image, the one it fades.
            ui::Image& burst = root.AddComponent<ui::Image>();
            burst.sprite = Disc(root.engine());
            burst.color = glm::vec4(1.0f, 0.95f, 0.8f, 0.6f);
            burst.raycastTarget = false;
            ui::RectOf(root).SetFixed({0.5f, 0.5f}, {0.0f, 0.0f}, {130.0f, 130.0f});
            root.AddComponent<UseItemEffect>();
          }};
}

engine::Prefab ItemSlotTemplate(const engine::Prefab& useFlash) {
  return {"ItemSlot", [useFlash](GameObject& root) {
            engine::Engine& e = root.engine();
            // The slot object itself is what a press inside the bar hits: its own, invisible image
            // covers it, and none of its parts catch the pointer.
            ui::Image& hit = root.AddComponent<ui::Image>();
            hit.color = glm::vec4(0.0f);
            ui::RectOf(root).SetFixed({0.5f, 0.5f}, {0.0f, 0.0f}, {kSlotSide, kSlotSide});
            auto& slot = root.AddComponent<ItemSlot_Sc>();

            ui::Image& glow = Picture(root, "Glow", Disc(e), glm::vec4(1.0f, 0.78f, 0.3f, 0.45f));
            ui::RectOf(glow).SetStretch(-70, -70, -70, -70);
            ui::Image& frame = Picture(root, "Frame", nullptr);
            ui::RectOf(frame).SetStretch();
            ui::Image& icon = Picture(root, "Item", nullptr);
            ui::RectOf(icon).SetStretch(80, 80, 80, 80);
            ui::Image& sparkle = Picture(root, "Sparkle", PictureSprite(kSparklePicture));
            ui::RectOf(sparkle).SetStretch(-30, -30, -30, -30);

            GameObject& stars = ui::MakeGroup(root, "Stars");
            ui::RectOf(stars).SetFixed({0.5f, 1.0f}, {0.0f, 40.0f}, {4 * 140.0f, 150.0f});
            for (int i = 0; i < 4; ++i) {
              ui::Image& star = Picture(stars, "Star", PictureSprite(kStarPicture));
              ui::RectOf(star).SetFixed({0.0f, 0.5f}, {70.0f + 140.0f * static_cast<float>(i), 0.0f}, {150.0f, 150.0f});
              ui::RectOf(star).pivot = glm::vec2(0.5f);
              slot.StarActivie.emplace_back(star.gameObject());
            }

            ui::Image& badge = Picture(root, "CountBadge", Disc(e), glm::vec4(0.05f, 0.06f, 0.1f, 0.92f));
            ui::RectOf(badge).SetFixed({1.0f, 0.0f}, {10.0f, -10.0f}, {210.0f, 210.0f});
            ui::RectOf(badge).pivot = glm::vec2(1.0f, 0.0f);
            ui::Text& count = ui::MakeLabel(badge.gameObject(), "ItemCount", "0", 130, theme::kText);
            count.fontStyle = ui::FontStyle::Bold;
            count.wrap = false;
            count.raycastTarget = false;
            ui::RectOf(count).SetStretch();

            slot.Frame = frame;
            slot.Item = icon;
            slot.ItemCount = count;
            slot.fxGlow = glow.gameObject();
            slot.fxStar = sparkle.gameObject();
            slot.UseEffect = useFlash;
          }};
}

RunItemUi BuildRunItemUi(engine::Engine& e, int sortingOrder) {
  RunItemUi made;
  GameObject& canvas = ui::MakeCanvas(e, "ItemUI", sortingOrder);
  made.canvas = &canvas;

  // ---- the effect strip, under the coin counter ----
  GameObject& strip = ui::MakeGroup(canvas, "EffectTimeManeger");
  strip.SetTag("EffectTimeManeger");
  ui::RectOf(strip).SetFixed({0.0f, 1.0f}, {40.0f, -130.0f}, {1000.0f, kTimerSide});
  ui::RectOf(strip).pivot = glm::vec2(0.0f, 1.0f);
  GameObject& area = ui::MakeGroup(strip, "TimeArea");
  ui::RectOf(area).SetStretch();
  area.AddComponent<RowLayout>().spacing = 14.0f;
  made.strip = &strip.AddComponent<EffectTimeManeger>();
  made.strip->ItemTemplate = EffectTimerTemplate();

  // ---- the item bar ----
  GameObject& deckUi = ui::MakeGroup(canvas, "DeckUI");
  ui::RectOf(deckUi).SetFixed({1.0f, 0.0f}, {0.0f, 0.0f}, {900.0f, 640.0f});
  ui::RectOf(deckUi).pivot = glm::vec2(1.0f, 0.0f);

  GameObject& barObject = ui::MakeGroup(deckUi, "ItemBar");
  barObject.SetTag("ItemManeger");
  ui::RectOf(barObject).SetStretch();
  barObject.AddComponent<engine::AudioSource>(content::SoundBank::Get().buttonClick);
  ItemManeger& bar = barObject.AddComponent<ItemManeger>();
  made.bar = &bar;
  bar.UICamera = canvas.GetComponent<ui::Canvas>();
  bar.DeckUI = deckUi;

  const engine::Prefab flash = UseFlashTemplate();
  const engine::Prefab slotTemplate = ItemSlotTemplate(flash);
  for (int i = 0; i < ItemManeger::kSlots; ++i) {
    const float side = kSlotSide * (i == 0 ? ItemManeger::kActiveScale : ItemManeger::kWaitingScale) + 34.0f;
    ui::Image& place = ui::MakeImage(barObject, "Place" + std::to_string(i), i == 0 ? kActiveRim : kWaitingRim,
                                     e.Service<ui::UiSystem>().OutlineSprite(60, i == 0 ? 10.0f : 6.0f));
    place.type = ui::ImageType::Sliced;
    const glm::vec2 at = kPlacesAt[static_cast<size_t>(i)];
    ui::RectOf(place).SetFixed({1.0f, 0.0f}, {-at.x, at.y}, {side, side});
    ui::RectOf(place).pivot = glm::vec2(0.5f);
    bar.slotspo.emplace_back(place.gameObject());
  }
  for (int i = 0; i < ItemManeger::kSlots; ++i) {
    GameObject& slot = e.Instantiate(slotTemplate, &barObject);
    slot.SetName("Slot" + std::to_string(i));
    bar.slots.emplace_back(slot);
  }

  // The firing control is beside the bar, not in it: holding it charges at full speed.
  GameObject& fire = ui::MakeGroup(deckUi, "FireControl");
  ui::RectOf(fire).SetFixed({1.0f, 0.0f}, {-kFireAt.x, kFireAt.y}, {kFireSide, kFireSide});
  ui::RectOf(fire).pivot = glm::vec2(0.5f);
  ui::Image& face = fire.AddComponent<ui::Image>();
  face.sprite = Disc(e);
  face.color = glm::vec4(0.06f, 0.07f, 0.12f, 0.9f);
  fire.AddComponent<ItemFireControl>().bar = bar;
  ui::Image& charge = Picture(fire, "TouchSlider", Disc(e), kCharge);
  charge.type = ui::ImageType::Filled;
  charge.fillMethod = ui::FillMethod::Radial360;
  charge.fillOrigin = ui::FillOrigin::Top;
  ui::RectOf(charge).SetStretch(8, 8, 8, 8);
  ui::Image& core = Picture(fire, "Core", Disc(e), theme::kAccent);
  ui::RectOf(core).SetStretch(34, 34, 34, 34);
  ui::Text& label = ui::MakeLabel(core.gameObject(), "Label", "HOLD", 56, theme::kTextDark);
  label.fontStyle = ui::FontStyle::Bold;
  label.raycastTarget = false;
  ui::RectOf(label).SetStretch();
  bar.TouchSlider = charge;
  made.fireControl = &fire;

  // ---- the King button, bottom left ----
  GameObject& kingObject = ui::MakeGroup(canvas, "KingButton");
  ui::RectOf(kingObject).SetFixed({0.0f, 0.0f}, {60.0f, 80.0f}, {kKingSide, kKingSide});
  ui::RectOf(kingObject).pivot = glm::vec2(0.0f, 0.0f);
  ui::Image& kingFace = kingObject.AddComponent<ui::Image>();
  kingFace.sprite = Disc(e);
  kingFace.color = glm::vec4(0.18f, 0.1f, 0.3f, 0.95f);
  made.kingPress = &kingObject.AddComponent<ui::Button>();
  ui::Image& crown = Picture(kingObject, "Crown", PictureSprite(KingPicture()));
  ui::RectOf(crown).SetStretch(30, 30, 30, 30);
  ui::Image& cover = Picture(kingObject, "CoolTimeCover", Disc(e), glm::vec4(0.0f, 0.0f, 0.04f, 0.7f));
  cover.type = ui::ImageType::Filled;
  cover.fillMethod = ui::FillMethod::Radial360;
  cover.fillOrigin = ui::FillOrigin::Top;
  ui::RectOf(cover).SetStretch();
  KingButton& king = kingObject.AddComponent<KingButton>();
  king.King_CoolTimeCover = cover;
  king.King_Sprite = KingPicture();
  made.king = &king;
  made.kingPress->onClick.AddListener(king, [&king] { king.UseKingItem(); });
  return made;
}

}  // namespace items
