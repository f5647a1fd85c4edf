#include "items/ui/item_screen_ui.h"

#include <algorithm>
#include <string>

#include "data/data_manager.h"
#include "engine/ui/ui_builders.h"
#include "engine/ui/ui_system.h"
#include "items/item_pictures.h"
#include "items/ui/item_cell.h"
#include "items/ui/item_run_ui.h"
#include "items/ui/item_slot.h"
#include "widgets/theme.h"

namespace items {

namespace {

namespace ui = engine::ui;
namespace theme = widgets::theme;
using engine::GameObject;

constexpr float kInventoryRow = 170.0f;
constexpr float kShopRow = 240.0f;
constexpr float kDeckSide = 180.0f;  // one deck frame
constexpr float kDeckGap = 16.0f;
constexpr float kSlotViewSide = 560.0f;  // the slot view's own size (item_run_ui.cpp), drawn scaled down
constexpr float kDeckViewSide = 140.0f;

const ItemPicture kStar{"rating-star", {255, 205, 64}, {170, 110, 20}, {255, 250, 220}};
const ItemPicture kSparkle{"sparkle", {255, 250, 210}, {255, 220, 120}, {160, 230, 255}};
const glm::vec4 kGlow{1.0f, 0.78f, 0.3f, 0.45f};
const glm::vec4 kLocked{0.05f, 0.06f, 0.09f, 0.85f};

// Shows a line in place of a list while the list has no rows (a new profile's empty inventory).
class EmptyListHint : public engine::Behaviour {
 public:
  engine::Ref<ui::RecyclingList> list;
  engine::Ref<GameObject> hint;
  void LateUpdate() override {
    if (list && hint) hint->SetActive(list->rowCount() == 0);
  }
};

// Marks an inventory row whose item is in the deck, so what is equipped shows in the list too.
class EquippedMark : public engine::Behaviour {
 public:
  engine::Ref<Cell> cell;
  engine::Ref<GameObject> mark;
  void LateUpdate() override {
    if (!cell || !mark) return;
    const data::DataManeger* store = cell->data.get();
    const auto row = static_cast<std::size_t>(cell->_cellIndex);
    const bool equipped = store != nullptr && row < store->Inventry.size() &&
                          std::find(store->Deck.begin(), store->Deck.end(), store->Inventry[row]) != store->Deck.end();
    mark->SetActive(equipped);
  }
};

ui::UiSystem& Ui(GameObject& o) { return o.engine().Service<ui::UiSystem>(); }

ui::Image& Picture(GameObject& parent, const char* name, std::shared_ptr<const ui::Sprite> sprite,
                   glm::vec4 colour = glm::vec4(1.0f)) {
  ui::Image& image = ui::MakeImage(parent, name, colour, std::move(sprite));
  image.raycastTarget = false;
  return image;
}

ui::Text& Label(GameObject& parent, const char* name, const std::string& text, float size, glm::vec4 colour,
                ui::TextAlign align = ui::TextAlign::MiddleLeft, bool bold = false) {
  ui::Text& label = ui::MakeLabel(parent, name, text, size, colour, align);
  label.raycastTarget = false;
  if (bold) label.fontStyle = ui::FontStyle::Bold;
  return label;
}

// An item's picture in a square of `side`, `at` from its anchor in `parent`: the glow behind (reaching
// `glowOut` past the square), the frame, the icon, the sparkle over it.
struct PictureParts {
  ui::Image* frame = nullptr;
  ui::Image* icon = nullptr;
  GameObject* glow = nullptr;
  GameObject* sparkle = nullptr;
};

PictureParts MakePicture(GameObject& parent, glm::vec2 anchor, glm::vec2 at, float side, float glowOut) {
  GameObject& group = ui::MakeGroup(parent, "Picture");
  ui::RectOf(group).SetFixed(anchor, at, {side, side});
  glowOut = -glowOut;
  ui::Image& glow = Picture(group, "Glow", Ui(group).DiscSprite(), kGlow);
  ui::RectOf(glow).SetStretch(glowOut, glowOut, glowOut, glowOut);
  ui::Image& frame = Picture(group, "Frame", nullptr);
  ui::RectOf(frame).SetStretch();
  ui::Image& icon = Picture(group, "Item", nullptr);
  const float inset = side * 0.14f;
  ui::RectOf(icon).SetStretch(inset, inset, inset, inset);
  ui::Image& sparkle = Picture(group, "Sparkle", PictureSprite(kSparkle));
  const float out = -side * 0.05f;
  ui::RectOf(sparkle).SetStretch(out, out, out, out);
  return {&frame, &icon, &glow.gameObject(), &sparkle.gameObject()};
}

// Four rating stars in a row of `side`-sized stars, from the left of `parent`, `at` from its anchor.
std::vector<engine::Ref<GameObject>> MakeStars(GameObject& parent, glm::vec2 anchor, glm::vec2 at, float side) {
  GameObject& row = ui::MakeGroup(parent, "Stars");
  ui::RectOf(row).SetFixed(anchor, at, {4 * side, side});
  std::vector<engine::Ref<GameObject>> stars;
  for (int i = 0; i < 4; ++i) {
    ui::Image& star = Picture(row, "Star", PictureSprite(kStar));
    ui::RectOf(star).SetFixed({0.0f, 0.5f}, {side * static_cast<float>(i), 0.0f}, {side, side});
    stars.emplace_back(star.gameObject());
  }
  return stars;
}

template <class View>
void Wire(View& view, const PictureParts& picture, std::vector<engine::Ref<GameObject>> stars) {
  view.Frame = *picture.frame;
  view.Item = *picture.icon;
  view.fxGlow = *picture.glow;
  view.fxStar = *picture.sparkle;
  view.StarActivie = std::move(stars);
}

ui::Image& RowBackground(GameObject& root) {
  ui::Image& ground = root.AddComponent<ui::Image>();
  ground.sprite = Ui(root).RoundedSprite(28);
  ground.type = ui::ImageType::Sliced;
  ground.color = theme::kPanelRaised;
  return ground;
}

// A small padlock: a ring for the shackle behind a rounded body.
void Padlock(GameObject& parent, float side) {
  GameObject& lock = ui::MakeGroup(parent, "Padlock");
  ui::RectOf(lock).SetFixed({0.5f, 0.5f}, {0.0f, 0.0f}, {side, side});
  const glm::vec4 metal{0.42f, 0.47f, 0.58f, 1.0f};
  ui::Image& shackle = Picture(lock, "Shackle", Ui(lock).OutlineSprite(40, 9.0f), metal);
  shackle.type = ui::ImageType::Sliced;
  ui::RectOf(shackle).SetFixed({0.5f, 1.0f}, {0.0f, 0.0f}, {side * 0.56f, side * 0.62f});
  ui::Image& body = Picture(lock, "Body", Ui(lock).RoundedSprite(14), metal);
  body.type = ui::ImageType::Sliced;
  ui::RectOf(body).SetFixed({0.5f, 0.0f}, {0.0f, 0.0f}, {side * 0.8f, side * 0.56f});
  ui::Image& hole = Picture(body.gameObject(), "Keyhole", Ui(lock).DiscSprite(), kLocked);
  ui::RectOf(hole).SetFixed({0.5f, 0.5f}, {0.0f, 0.0f}, {side * 0.16f, side * 0.16f});
}

ui::Button& GemButton(GameObject& parent, const char* name, int cost) {
  ui::Button& button = ui::MakeButton(parent, name, "UNLOCK A SLOT", theme::kSecondary, theme::kText);
  ui::RectOf(button).SetFixed({0.5f, 1.0f}, {0.0f, -628.0f}, {700.0f, 130.0f});
  if (engine::Transform* label = button.transform().Find("Label")) {
    label->gameObject().GetComponent<ui::Text>()->fontSize = 48;
    ui::RectOf(label->gameObject()).SetStretch(30, 8, 220, 8);
  }
  ui::Image& gem = Picture(button.gameObject(), "Gem", Ui(parent).DiscSprite(), theme::kGem);
  ui::RectOf(gem).SetFixed({1.0f, 0.5f}, {-130.0f, 0.0f}, {56.0f, 56.0f});
  ui::Text& price = Label(button.gameObject(), "Cost", std::to_string(cost), 56, theme::kText, ui::TextAlign::MiddleLeft, true);
  ui::RectOf(price).SetFixed({1.0f, 0.5f}, {-30.0f, 0.0f}, {90.0f, 100.0f});
  return button;
}

// ---- the item window ----

struct ItemWindowParts {
  itemslot_text* view = nullptr;
  ui::Button* equip = nullptr;
  ui::Button* takeOut = nullptr;
  ui::Button* close = nullptr;
};

ItemWindowParts BuildItemWindow(GameObject& screen) {
  ItemWindowParts made;
  ui::Image& panel = ui::MakePanel(screen, "Itemwindow", theme::kPanel, 48);
  ui::RectOf(panel).SetFixed({0.5f, 0.5f}, {0.0f, 0.0f}, {900.0f, 1220.0f});
  GameObject& w = panel.gameObject();
  auto& view = w.AddComponent<itemslot_text>();
  made.view = &view;

  const PictureParts picture = MakePicture(w, {0.5f, 1.0f}, {0.0f, -90.0f}, 340.0f, 40.0f);
  Wire(view, picture, MakeStars(w, {0.5f, 1.0f}, {0.0f, -450.0f}, 64.0f));
  view.NameText = Label(w, "NameText", "", 64, theme::kText, ui::TextAlign::MiddleCenter, true);
  ui::RectOf(*view.NameText).SetFixed({0.5f, 1.0f}, {0.0f, -530.0f}, {820.0f, 90.0f});

  // Owned units and cool time, side by side.
  GameObject& facts = ui::MakeGroup(w, "Facts");
  ui::RectOf(facts).SetFixed({0.5f, 1.0f}, {0.0f, -640.0f}, {820.0f, 120.0f});
  for (int column = 0; column < 2; ++column) {
    ui::Image& cell = ui::MakeImage(facts, column == 0 ? "Owned" : "CoolTime", theme::kPanelRaised, Ui(w).RoundedSprite(24));
    cell.type = ui::ImageType::Sliced;
    cell.raycastTarget = false;
    ui::RectOf(cell).SetFixed({column == 0 ? 0.0f : 1.0f, 0.5f}, {0.0f, 0.0f}, {400.0f, 120.0f});
    ui::Text& caption = Label(cell.gameObject(), "Caption", column == 0 ? "OWNED" : "COOL TIME", 34, theme::kTextMuted);
    ui::RectOf(caption).SetStretch(30, 0, 150, 0);
    ui::Text& value = Label(cell.gameObject(), "Value", "0", 60, column == 0 ? theme::kText : theme::kAccent,
                            ui::TextAlign::MiddleRight, true);
    ui::RectOf(value).SetStretch(200, 0, column == 0 ? 30 : 70, 0);
    if (column == 0) {
      view.ItemCount = value;
    } else {
      view.CoolTimeText = value;
      ui::Text& unit = Label(cell.gameObject(), "Unit", "s", 40, theme::kTextMuted);
      ui::RectOf(unit).SetFixed({1.0f, 0.5f}, {-26.0f, -6.0f}, {40.0f, 60.0f});
    }
  }

  view.ExplanatoryText = Label(w, "ExplanatoryText", "", 44, theme::kTextMuted, ui::TextAlign::UpperCenter);
  ui::RectOf(*view.ExplanatoryText).SetFixed({0.5f, 1.0f}, {0.0f, -800.0f}, {800.0f, 200.0f});

  made.equip = &ui::MakeButton(w, "EquipButton", "EQUIP");
  ui::RectOf(*made.equip).SetFixed({0.5f, 0.0f}, {0.0f, 60.0f}, {620.0f, 150.0f});
  made.takeOut = &ui::MakeButton(w, "FuseButton", "TAKE OUT", theme::kSecondary, theme::kText);
  ui::RectOf(*made.takeOut).SetFixed({0.5f, 0.0f}, {0.0f, 60.0f}, {620.0f, 150.0f});

  made.close = &ui::MakeButton(w, "Close", "\u00d7", theme::kPanelRaised, theme::kText);
  ui::RectOf(*made.close).SetFixed({1.0f, 1.0f}, {-24.0f, -24.0f}, {110.0f, 110.0f});

  w.transform().SetLocalScale(glm::vec3(0.2f, 0.2f, 0.0f));
  w.SetActive(false);
  return made;
}

}  // namespace

// =====================================================================================================
// Cell templates
// =====================================================================================================

engine::Prefab InventoryCellTemplate() {
  return {"InventoryCell", [](GameObject& root) {
            RowBackground(root);
            root.AddComponent<ui::Button>();
            auto& cell = root.AddComponent<Cell>();
            const PictureParts picture = MakePicture(root, {0.0f, 0.5f}, {14.0f, 0.0f}, 142.0f, 8.0f);
            Wire(cell, picture, MakeStars(root, {0.0f, 0.0f}, {190.0f, 24.0f}, 46.0f));
            cell.Name = Label(root, "Name", "", 46, theme::kText, ui::TextAlign::MiddleLeft, true);
            ui::RectOf(*cell.Name).SetStretch(190, 80, 230, 18);

            ui::Image& badge = Picture(root, "CountBadge", Ui(root).RoundedSprite(24), theme::kTrack);
            badge.type = ui::ImageType::Sliced;
            ui::RectOf(badge).SetFixed({1.0f, 0.5f}, {-24.0f, 0.0f}, {190.0f, 120.0f});
            ui::Text& times = Label(badge.gameObject(), "Times", "\u00d7", 48, theme::kTextMuted);
            ui::RectOf(times).SetStretch(24, 0, 120, 0);
            cell.ItemCount = Label(badge.gameObject(), "ItemCount", "0", 64, theme::kText, ui::TextAlign::MiddleRight, true);
            ui::RectOf(*cell.ItemCount).SetStretch(60, 0, 24, 0);

            ui::Image& pill = Picture(root, "InDeck", Ui(root).RoundedSprite(20), theme::kAccent);
            pill.type = ui::ImageType::Sliced;
            ui::RectOf(pill).SetFixed({1.0f, 0.0f}, {-234.0f, 22.0f}, {170.0f, 50.0f});
            ui::Text& inDeck = Label(pill.gameObject(), "Label", "IN DECK", 30, theme::kTextDark, ui::TextAlign::MiddleCenter, true);
            ui::RectOf(inDeck).SetStretch();
            auto& marking = root.AddComponent<EquippedMark>();
            marking.cell = cell;
            marking.mark = pill.gameObject();
          }};
}

engine::Prefab ShopCellTemplate() {
  return {"ShopCell", [](GameObject& root) {
            RowBackground(root);
            auto& cell = root.AddComponent<Cell>();
            const PictureParts picture = MakePicture(root, {0.0f, 0.5f}, {18.0f, 0.0f}, 196.0f, 12.0f);
            Wire(cell, picture, MakeStars(root, {0.0f, 0.0f}, {240.0f, 20.0f}, 42.0f));
            cell.Name = Label(root, "Name", "", 48, theme::kText, ui::TextAlign::MiddleLeft, true);
            ui::RectOf(*cell.Name).SetStretch(240, 160, 300, 16);
            cell.Explanatory = Label(root, "Explanatory", "", 34, theme::kTextMuted, ui::TextAlign::UpperLeft);
            ui::RectOf(*cell.Explanatory).SetStretch(240, 70, 300, 88);

            GameObject& tag = ui::MakeGroup(root, "PriceTag");
            ui::RectOf(tag).SetFixed({1.0f, 1.0f}, {-26.0f, -22.0f}, {250.0f, 70.0f});
            ui::Image& coin = Picture(tag, "Coin", Ui(root).DiscSprite(), theme::kGold);
            ui::RectOf(coin).SetFixed({0.0f, 0.5f}, {0.0f, 0.0f}, {50.0f, 50.0f});
            cell.Price = Label(tag, "Price", "0", 52, theme::kGold, ui::TextAlign::MiddleRight, true);
            ui::RectOf(*cell.Price).SetStretch(60, 0, 0, 0);

            ui::Button& buy = ui::MakeButton(root, "BuyButton", "BUY");
            ui::RectOf(buy).SetFixed({1.0f, 0.0f}, {-26.0f, 24.0f}, {250.0f, 110.0f});
            cell.BuyButton = buy;
          }};
}

// =====================================================================================================
// The item screen
// =====================================================================================================

ItemScreenUi BuildItemScreen(GameObject& parent, engine::Ref<engine::Behaviour> lobby) {
  ItemScreenUi made;
  ui::Image& panel = ui::MakePanel(parent, "ItemScreen", theme::kPanel, 48);
  ui::RectOf(panel).SetStretch(30, 60, 30, 90);
  GameObject& screen = panel.gameObject();
  made.screen = &screen;

  ui::Text& title = Label(screen, "Title", "ITEMS", theme::kTitleSize, theme::kText, ui::TextAlign::MiddleCenter, true);
  ui::RectOf(title).SetFixed({0.5f, 1.0f}, {0.0f, -30.0f}, {600.0f, 110.0f});
  made.close = &ui::MakeButton(screen, "Close", "\u00d7", theme::kPanelRaised, theme::kText);
  ui::RectOf(*made.close).SetFixed({1.0f, 1.0f}, {-24.0f, -24.0f}, {120.0f, 120.0f});

  ui::Text& deckCaption = Label(screen, "DeckCaption", "DECK", 44, theme::kTextMuted);
  ui::RectOf(deckCaption).SetFixed({0.0f, 1.0f}, {48.0f, -160.0f}, {600.0f, 60.0f});

  // ---- the inventory list (its object holds the screen's controller) ----
  ui::Text& ownedCaption = Label(screen, "InventoryCaption", "INVENTORY", 44, theme::kTextMuted);
  ui::RectOf(ownedCaption).SetFixed({0.0f, 1.0f}, {48.0f, -790.0f}, {600.0f, 60.0f});
  ui::RecyclingList& list = ui::MakeRecyclingList(screen, "Inventory", InventoryCellTemplate(), kInventoryRow);
  ui::RectOf(list).SetStretch(24, 24, 24, 860);
  made.inventoryList = &list;
  ui::Text& hint = Label(screen, "EmptyHint", "Nothing here yet: buy items in the shop, then equip them here.", 44,
                         theme::kTextMuted, ui::TextAlign::MiddleCenter);
  ui::RectOf(hint).SetFixed({0.5f, 1.0f}, {0.0f, -960.0f}, {820.0f, 160.0f});
  auto& hinting = list.gameObject().AddComponent<EmptyListHint>();
  hinting.list = list;
  hinting.hint = hint.gameObject();
  GameObject& listObject = list.gameObject();
  listObject.SetTag("InventryManeger");
  listObject.AddComponent<RecyclableScroller>()._listControl = list;
  InventryMneger& inventry = listObject.AddComponent<InventryMneger>();
  made.inventry = &inventry;
  inventry.lobbyManeger = std::move(lobby);
  engine::Ref<InventryMneger> self(inventry);

  // ---- the deck: two rows of five frames over padlocks ----
  GameObject& deck = ui::MakeGroup(screen, "Deck");
  const float rowWidth = 5 * kDeckSide + 4 * kDeckGap;
  ui::RectOf(deck).SetFixed({0.5f, 1.0f}, {0.0f, -230.0f}, {rowWidth, 2 * kDeckSide + kDeckGap});
  const engine::Prefab slotView = ItemSlotTemplate(engine::Prefab());
  for (int i = 0; i < InventryMneger::kDeckSlots; ++i) {
    const glm::vec2 at{static_cast<float>(i % 5) * (kDeckSide + kDeckGap), -static_cast<float>(i / 5) * (kDeckSide + kDeckGap)};
    GameObject& place = ui::MakeGroup(deck, "Place" + std::to_string(i));
    ui::RectOf(place).SetFixed({0.0f, 1.0f}, at, {kDeckSide, kDeckSide});
    ui::Image& locked = Picture(place, "Locked", Ui(place).RoundedSprite(28), kLocked);
    locked.type = ui::ImageType::Sliced;
    ui::RectOf(locked).SetStretch();
    Padlock(locked.gameObject(), 64.0f);

    ui::Image& frame = ui::MakePanel(place, "Frame", theme::kPanelRaised, 28);
    ui::RectOf(frame).SetStretch();
    GameObject& view = parent.engine().Instantiate(slotView, &frame.gameObject());
    view.SetName("DeckSlot" + std::to_string(i));
    ui::RectOf(view).SetFixed({0.5f, 0.5f}, {0.0f, 0.0f}, {kSlotViewSide, kSlotViewSide});
    // Small enough that the stars and the glow, which stand out of the view, stay inside the frame.
    view.transform().SetLocalScale(glm::vec3(kDeckViewSide / kSlotViewSide));
    ui::Button& tap = view.AddComponent<ui::Button>();
    tap.onClick.AddListener(inventry, [self, i] { self->TapDeckItem(i); });
    made.deckSlots[static_cast<std::size_t>(i)] = &tap;
    inventry.AllDeckSlots.emplace_back(*view.GetComponent<ItemSlot_Sc>());
  }
  made.addSlot1 = &GemButton(screen, "AddSlotButton1", inventry.addslotCost);
  made.addSlot2 = &GemButton(screen, "AddSlotButton2", inventry.addslotCost);
  for (ui::Button* add : {made.addSlot1, made.addSlot2}) add->onClick.AddListener(inventry, [self] { self->OnSlotAddButton(); });
  inventry.AddSlotButton1 = made.addSlot1->gameObject();
  inventry.AddSlotButton2 = made.addSlot2->gameObject();

  // ---- the item window over its own dimmer ----
  ui::Image& dimmer = ui::MakeDimmer(screen, "Dimed");
  ui::RectOf(dimmer).SetStretch(-60, -120, -60, -120);  // the whole screen, past the panel's margins
  const ItemWindowParts window = BuildItemWindow(screen);
  inventry.Dimed = dimmer.gameObject();
  inventry.Itemwindow = *window.view;
  inventry.EquipButton = window.equip->gameObject();
  inventry.FuseButton = window.takeOut->gameObject();
  window.equip->onClick.AddListener(inventry, [self] { self->OnEquipButton(); });
  window.takeOut->onClick.AddListener(inventry, [self] { self->OnFuseButton(); });
  window.close->onClick.AddListener(inventry, [self] { self->CloseItemWin(); });
  made.equip = window.equip;
  made.takeOut = window.takeOut;
  made.closeWindow = window.close;

  screen.SetActive(false);
  return made;
}

// =====================================================================================================
// The shop list
// =====================================================================================================

ShopListUi BuildShopList(GameObject& parent) {
  ui::RecyclingList& list = ui::MakeRecyclingList(parent, "ShopList", ShopCellTemplate(), kShopRow);
  ui::RectOf(list).SetStretch();
  GameObject& o = list.gameObject();
  o.SetTag("ShopManager");
  o.AddComponent<RecyclableScroller>()._listControl = list;
  ShopManager& shop = o.AddComponent<ShopManager>();
  return {&shop, &list};
}

}  // namespace items
