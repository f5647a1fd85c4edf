#include "items/ui/item_run_ui.h"

#include <array>

#include "content/sound_bank.h"
#include "engine/audio/audio_source.h"
#include "engine/ui/anchors.h"
#include "engine/ui/layout.h"
#include "engine/ui/ui_builders.h"
#include "engine/ui/ui_system.h"
#include "items/item_pictures.h"
#include "items/ui/item_slot.h"
#include "items/ui/use_item_effect.h"
#include "widgets/theme.h"
#include "widgets/widgets.h"

namespace items {

namespace {

namespace ui = engine::ui;
namespace theme = widgets::theme;
using engine::GameObject;

constexpr float kSlotSide = 560.0f;   // drawn at 0.4 (active) or 0.35 (waiting) of this
constexpr float kTimerSide = 124.0f;
// Timers made with the strip: the King's and two fired items' at once, the most a run usually shows.
constexpr int kTimersAhead = 3;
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

}  // namespace

ItemPicture KingPicture() { return {"crown", {255, 200, 50}, {150, 90, 10}, {255, 80, 90}}; }

engine::Prefab EffectTimerTemplate() {
  return {"EffectTimer", [](GameObject& root) {
            // The time left, a ring that empties clockwise from the top, the item's icon inside.
            widgets::RingGauge gauge =
                widgets::MakeRingGauge(root, "Ground", "Fill", theme::kAccent, glm::vec4(0.07f, 0.09f, 0.15f, 1.0f), 12);
            ui::Place(gauge.track, ui::Anchor::Stretch);
            gauge.ring.SetFillAmount(1.0f);
            ui::Image& icon = Picture(root, "Sprite", nullptr);
            ui::RectOf(icon).SetStretch(22, 22, 22, 22);
            ui::Place(root, ui::Anchor::TopLeft, {0.0f, 0.0f}, {kTimerSide, kTimerSide});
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

            // The picture fills the slot; its parts are the slot's.
            widgets::ItemPicture picture = widgets::MakeItemPicture(root, "Picture", kSlotSide);
            ui::Place(picture.object, ui::Anchor::Stretch);
            for (ui::Image* star : picture.star) slot.StarActivie.emplace_back(star->gameObject());

            ui::Image& badge = Picture(root, "CountBadge", Disc(e), glm::vec4(0.05f, 0.06f, 0.1f, 0.92f));
            ui::Place(badge, ui::Anchor::BottomRight, {10.0f, -10.0f}, {210.0f, 210.0f});
            ui::Text& count = widgets::MakeText(badge.gameObject(), "ItemCount", "0", 130, theme::kText, true);
            ui::Place(count, ui::Anchor::Stretch);

            slot.Frame = picture.frame;
            slot.Item = picture.icon;
            slot.ItemCount = count;
            slot.fxGlow = picture.glow.gameObject();
            slot.fxStar = picture.sparkle.gameObject();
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
  ui::Place(strip, ui::Anchor::TopLeft, {40.0f, -130.0f}, {1000.0f, kTimerSide});
  GameObject& area = ui::MakeGroup(strip, "TimeArea");
  ui::Place(area, ui::Anchor::Stretch);
  auto& row = area.AddComponent<ui::HorizontalStack>();
  row.spacing = 14.0f;
  row.crossAlign = ui::Align::Start;
  made.strip = &strip.AddComponent<EffectTimeManeger>();
  made.strip->ItemTemplate = EffectTimerTemplate();
  made.strip->MakeTimersAhead(area, kTimersAhead);

  // ---- the item bar ----
  GameObject& deckUi = ui::MakeGroup(canvas, "DeckUI");
  ui::Place(deckUi, ui::Anchor::BottomRight, {0.0f, 0.0f}, {900.0f, 640.0f});

  GameObject& barObject = ui::MakeGroup(deckUi, "ItemBar");
  barObject.SetTag("ItemManeger");
  ui::Place(barObject, ui::Anchor::Stretch);
  barObject.AddComponent<engine::AudioSource>(content::SoundBank::Effects().buttonClick);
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
    ui::Place(place, ui::Anchor::BottomRight, {-at.x, at.y}, {side, side}).pivot = glm::vec2(0.5f);
    bar.slotspo.emplace_back(place.gameObject());
  }
  for (int i = 0; i < ItemManeger::kSlots; ++i) {
    GameObject& slot = e.Instantiate(slotTemplate, &barObject);
    slot.SetName("Slot" + std::to_string(i));
    bar.slots.emplace_back(slot);
  }

  // The firing control is beside the bar, not in it: holding it charges at full speed.
  GameObject& fire = ui::MakeGroup(deckUi, "FireControl");
  ui::Place(fire, ui::Anchor::BottomRight, {-kFireAt.x, kFireAt.y}, {kFireSide, kFireSide}).pivot = glm::vec2(0.5f);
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
  ui::Text& label = widgets::MakeText(core.gameObject(), "Label", "HOLD", 56, theme::kTextDark, true);
  ui::Place(label, ui::Anchor::Stretch);
  bar.TouchSlider = charge;
  made.fireControl = &fire;

  // ---- the King button, bottom left ----
  GameObject& kingObject = ui::MakeGroup(canvas, "KingButton");
  ui::Place(kingObject, ui::Anchor::BottomLeft, {60.0f, 80.0f}, {kKingSide, kKingSide});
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

  RunControlsGate& gate = canvas.AddComponent<RunControlsGate>();
  gate.canvas = canvas.GetComponent<ui::Canvas>();
  gate.bar = bar;
  made.gate = &gate;
  return made;
}

}  // namespace items
