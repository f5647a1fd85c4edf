/*
 * Builds the lobby's item views from code: the item screen with its deck, inventory list and item
 * window, and the shop list. Small helpers make pictures, labels and stacks, two cell templates
 * describe the rows of the lists, and the two Build functions assemble the parts and hand the
 * controllers references to what they work on. Clicks on the deck slots, the slot-buying buttons
 * and the item window go to InventryMneger, while the small behaviours poll the list and the data
 * store instead. Creation order matters: siblings made later are drawn over earlier ones.
 */
#include "items/ui/item_screen_ui.h"

#include <algorithm>
#include <string>

#include "data/data_manager.h"
#include "engine/ui/anchors.h"
#include "engine/ui/layout.h"
#include "engine/ui/ui_builders.h"
#include "engine/ui/window.h"
#include "engine/ui/ui_system.h"
#include "items/item_pictures.h"
#include "items/ui/item_cell.h"
#include "items/ui/item_run_ui.h"
#include "items/ui/item_slot.h"
#include "widgets/theme.h"
#include "widgets/widgets.h"
#include "widgets/window_tweens.h"

namespace items {

namespace {

namespace ui = engine::ui;
namespace theme = widgets::theme;
using engine::GameObject;

// Row height of the inventory list. The cell's offsets count on it: a 130 unit picture shifted 6
// down leaves 26 units above it for the stars and 14 below.
constexpr float kInventoryRow = 170.0f;
// Row height of the shop list. ShopCellTemplate derives the name's bottom inset from it, but the
// other insets there are plain numbers and have to be adjusted by hand.
constexpr float kShopRow = 260.0f;
// The rows the shop's page shows at once (its list is about 1,250 units tall, five rows and their
// gaps) and one more half scrolled in: made with the lobby, so opening the shop makes none.
constexpr int kShopCellsAhead = 6;
// Five frames and four gaps take 5 x 180 + 4 x 16 = 964 units, just inside the 972 that a 1020
// wide window leaves between the column's insets of 24.
constexpr float kDeckSide = 180.0f;  // one deck frame
constexpr float kDeckGap = 16.0f;
// Has to match the template's real size, because the deck's scale is worked out from it: 140 / 560
// = 0.25, which leaves 20 units of a 180 frame free on each side.
constexpr float kSlotViewSide = 560.0f;  // the slot view's own size (item_run_ui.cpp), drawn scaled down
constexpr float kDeckViewSide = 140.0f;

// Ground of a locked place, and the colour of the padlock's keyhole too, so the hole looks cut
// through to the ground.
const glm::vec4 kLocked{0.05f, 0.06f, 0.09f, 0.85f};

// Shows a line in place of a list while the list has no rows (a new profile's empty inventory).
class EmptyListHint : public engine::Behaviour {
 public:
  engine::Ref<ui::RecyclingList> list;
  engine::Ref<GameObject> hint;
  // Polled, so the hint follows the row count without the list reporting changes. The component
  // sits on the list's object, not on the hint, so hiding the hint does not stop it.
  void LateUpdate() override {
    if (list && hint) hint->SetActive(list->rowCount() == 0);
  }
};

// Marks an inventory row whose item is in the deck, so what is equipped shows in the list too.
class EquippedMark : public engine::Behaviour {
 public:
  engine::Ref<Cell> cell;
  engine::Ref<GameObject> mark;
  // Read anew each frame because the list recycles its cells: the same cell can stand for another
  // row after scrolling, and the deck can change while a row stays in view.
  void LateUpdate() override {
    if (!cell || !mark) return;
    const data::DataManeger* store = cell->data.get();
    // A negative index becomes a huge unsigned value here, so the one size check below rejects it
    // as well as a row past the end.
    const auto row = static_cast<std::size_t>(cell->_cellIndex);
    // The conditions run left to right, so Inventry[row] is read just when there is a store and
    // the row exists; otherwise the mark is hidden.
    const bool equipped = store != nullptr && row < store->Inventry.size() &&
                          std::find(store->Deck.begin(), store->Deck.end(), store->Inventry[row]) != store->Deck.end();
    mark->SetActive(equipped);
  }
};

ui::UiSystem& Ui(GameObject& o) { return o.engine().Service<ui::UiSystem>(); }

// Makes a decorative image that lets the pointer through, so a tap on an icon or a badge reaches
// the row or button under it.
ui::Image& Picture(GameObject& parent, const char* name, std::shared_ptr<const ui::Sprite> sprite,
                   glm::vec4 colour = glm::vec4(1.0f)) {
  ui::Image& image = ui::MakeImage(parent, name, colour, std::move(sprite));
  image.raycastTarget = false;
  return image;
}

// As with Picture, the pointer passes through; otherwise the text lying over a row would catch the
// row's taps.
ui::Text& Label(GameObject& parent, const char* name, const std::string& text, float size, glm::vec4 colour,
                ui::TextAlign align = ui::TextAlign::MiddleLeft, bool bold = false) {
  ui::Text& label = ui::MakeLabel(parent, name, text, size, colour, align);
  label.raycastTarget = false;
  if (bold) label.fontStyle = ui::FontStyle::Bold;
  return label;
}

// The item picture (frame, icon, glow, sparkle, stars over its top edge), placed in `parent` and wired
// into the view that shows items on it.
template <class View>
void AddPicture(View& view, GameObject& parent, ui::Anchor anchor, glm::vec2 at, float side) {
  // View can be any type with the fields filled below; Cell and itemslot_text both have them, so
  // rows and the item window share this wiring.
  const widgets::ItemPicture picture = widgets::MakeItemPicture(parent, "Picture", side);
  ui::Place(picture.object, anchor, at, {side, side});
  view.Frame = picture.frame;
  view.Item = picture.icon;
  view.fxGlow = picture.glow.gameObject();
  view.fxStar = picture.sparkle.gameObject();
  // Emptied first, so filling a view a second time would not leave the old stars in front of the
  // new ones.
  view.StarActivie.clear();
  for (ui::Image* star : picture.star) view.StarActivie.emplace_back(star->gameObject());
}

// The image goes on the row's root itself and keeps its raycastTarget as it comes, unlike the
// pictures and labels laid over it.
ui::Image& RowBackground(GameObject& root) {
  ui::Image& ground = root.AddComponent<ui::Image>();
  ground.sprite = Ui(root).RoundedSprite(28);
  ground.type = ui::ImageType::Sliced;
  ground.color = theme::kPanelRaised;
  return ground;
}

// A small padlock: a ring for the shackle behind a rounded body.
void Padlock(GameObject& parent, float side) {
  // The shackle is made before the body, so the body covers its lower end: their heights, 0.62 and
  // 0.56 of the side, add up to 1.18, an overlap of about 11.5 units for a side of 64.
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
  ui::LayoutOf(button).preferred = {700.0f, 130.0f};
  // The label's right inset of 220 keeps it clear of the gem, which covers 130 to 186 units from
  // the right edge, and of the price, which covers 30 to 120.
  if (engine::Transform* label = button.transform().Find("Label")) {
    label->gameObject().GetComponent<ui::Text>()->fontSize = 48;
    ui::RectOf(label->gameObject()).SetStretch(30, 8, 220, 8);
  }
  ui::Image& gem = Picture(button.gameObject(), "Gem", Ui(parent).DiscSprite(), theme::kGem);
  ui::Place(gem, ui::Anchor::Right, {-130.0f, 0.0f}, {56.0f, 56.0f});
  // The cost is written once, at build time; nothing here refreshes it later.
  ui::Text& price = Label(button.gameObject(), "Cost", std::to_string(cost), 56, theme::kText, ui::TextAlign::MiddleLeft, true);
  ui::Place(price, ui::Anchor::Right, {-30.0f, 0.0f}, {90.0f, 100.0f});
  return button;
}

// A child of a stack that spans the stack's width.
template <class Element>
Element& Wide(Element& element, float height = -1.0f) {
  // The element is returned so the call can wrap the one that makes it. Captions pass a fixed
  // height, while the deck keeps the default -1 because its grid determines its rows.
  ui::LayoutElement& layout = ui::LayoutOf(element);
  layout.flexible.x = 1.0f;
  layout.preferred.y = height;
  return element;
}

ui::VerticalStack& Column(GameObject& area, float spacing) {
  auto& stack = area.AddComponent<ui::VerticalStack>();
  stack.spacing = spacing;
  // Children narrower than the column, such as the 700 unit gem buttons, sit in its middle.
  stack.crossAlign = ui::Align::Center;
  return stack;
}

// ---- the item window ----

struct ItemWindowParts {
  // Borrowed pointers to parts of the window, which live in the scene; BuildItemScreen uses them
  // to wire the controller.
  itemslot_text* view = nullptr;
  ui::Button* equip = nullptr;
  ui::Button* takeOut = nullptr;
  ui::Button* close = nullptr;
};

// From the top: the picture with its stars, the name, what is owned and the cool time side by side,
// the description, and the one button that applies (equip or take out).
ItemWindowParts BuildItemWindow(GameObject& screen) {
  ItemWindowParts made;
  ui::Window window = ui::MakeWindow(screen, "Itemwindow", "", {900.0f, 1300.0f});
  GameObject& w = window.object;
  auto& view = w.AddComponent<itemslot_text>();
  made.view = &view;
  made.close = &window.closeButton;
  GameObject& column = window.content;
  ui::RectOf(column).SetStretch(48, 48, 48, 60);
  Column(column, 18.0f);

  GameObject& art = ui::MakeGroup(column, "Art");
  // The box is 100 units larger than the picture, giving the glow and the stars over the top edge
  // room before the name below.
  ui::LayoutOf(art).preferred = {440.0f, 440.0f};
  AddPicture(view, art, ui::Anchor::Center, {0.0f, -10.0f}, 340.0f);
  view.NameText = Wide(Label(column, "NameText", "", 64, theme::kText, ui::TextAlign::MiddleCenter, true), 90.0f);

  // Owned units and cool time, side by side.
  GameObject& facts = Wide(ui::MakeGroup(column, "Facts"), 120.0f);
  facts.AddComponent<ui::HorizontalStack>().spacing = 20.0f;
  // Side 0 is the owned count and side 1 the cool time. Equal flexible widths split the row: 900 -
  // 2 x 48 = 804, less the gap of 20, gives 392 units each.
  for (int side = 0; side < 2; ++side) {
    ui::Image& cell = ui::MakeImage(facts, side == 0 ? "Owned" : "CoolTime", theme::kPanelRaised, Ui(w).RoundedSprite(24));
    cell.type = ui::ImageType::Sliced;
    cell.raycastTarget = false;
    ui::LayoutOf(cell).flexible = {1.0f, 0.0f};
    ui::Text& caption = Label(cell.gameObject(), "Caption", side == 0 ? "OWNED" : "COOL TIME", 34, theme::kTextMuted);
    ui::RectOf(caption).SetStretch(30, 0, 150, 0);
    ui::Text& value = Label(cell.gameObject(), "Value", "0", 60, side == 0 ? theme::kText : theme::kAccent,
                            ui::TextAlign::MiddleRight, true);
    // The cool time keeps 70 units free at the right for its "s", which covers 26 to 66 units from
    // the edge; the owned count has no unit and gets by with 30.
    ui::RectOf(value).SetStretch(200, 0, side == 0 ? 30 : 70, 0);
    if (side == 0) {
      view.ItemCount = value;
    } else {
      view.CoolTimeText = value;
      ui::Text& unit = Label(cell.gameObject(), "Unit", "s", 40, theme::kTextMuted);
      ui::Place(unit, ui::Anchor::Right, {-26.0f, -6.0f}, {40.0f, 60.0f});
    }
  }

  view.ExplanatoryText = Label(column, "ExplanatoryText", "", 44, theme::kTextMuted, ui::TextAlign::UpperCenter);
  // The description takes the height the others leave. With one button shown that is 1192 - (440 +
  // 90 + 120 + 150) - 4 x 18 = 320 units.
  ui::LayoutOf(*view.ExplanatoryText).flexible = {1.0f, 1.0f};

  made.equip = &ui::MakeButton(column, "EquipButton", "EQUIP");
  made.takeOut = &ui::MakeButton(column, "FuseButton", "TAKE OUT", theme::kSecondary, theme::kText);
  // Both buttons have the same size, so swapping one for the other does not shift the description
  // above.
  for (ui::Button* b : {made.equip, made.takeOut}) ui::LayoutOf(*b).preferred = {620.0f, 150.0f};

  // Closed, it waits at the scale it closes to, so every opening grows it from there.
  w.transform().SetLocalScale(glm::vec3(widgets::kWindowClosedScale, widgets::kWindowClosedScale, 0.0f));
  return made;
}

}  // namespace

// =====================================================================================================
// Cell templates
// =====================================================================================================

engine::Prefab InventoryCellTemplate() {
  return {"InventoryCell", [](GameObject& root) {
            RowBackground(root);
            // The whole row is the button; the template itself adds no listener to it.
            root.AddComponent<ui::Button>();
            auto& cell = root.AddComponent<Cell>();
            AddPicture(cell, root, ui::Anchor::Left, {26.0f, -6.0f}, 130.0f);
            cell.Name = Label(root, "Name", "", 46, theme::kText, ui::TextAlign::MiddleLeft, true);
            // The left inset clears the picture, which ends at 26 + 130 = 156, and the right one
            // clears the badge, which reaches 24 + 190 = 214 units in from the edge.
            ui::RectOf(*cell.Name).SetStretch(190, 40, 230, 40);

            ui::Image& badge = Picture(root, "CountBadge", Ui(root).RoundedSprite(24), theme::kTrack);
            badge.type = ui::ImageType::Sliced;
            ui::RectOf(badge).SetFixed({1.0f, 0.5f}, {-24.0f, 0.0f}, {190.0f, 120.0f});
            ui::Text& times = Label(badge.gameObject(), "Times", "\u00d7", 48, theme::kTextMuted);
            ui::RectOf(times).SetStretch(24, 0, 120, 0);
            cell.ItemCount = Label(badge.gameObject(), "ItemCount", "0", 64, theme::kText, ui::TextAlign::MiddleRight, true);
            ui::RectOf(*cell.ItemCount).SetStretch(60, 0, 24, 0);

            ui::Image& pill = Picture(root, "InDeck", Ui(root).RoundedSprite(20), theme::kAccent);
            pill.type = ui::ImageType::Sliced;
            // The pill ends 234 units from the right edge, 20 short of the count badge, and sits
            // near the row's bottom.
            ui::RectOf(pill).SetFixed({1.0f, 0.0f}, {-234.0f, 22.0f}, {170.0f, 50.0f});
            ui::Text& inDeck = Label(pill.gameObject(), "Label", "IN DECK", 30, theme::kTextDark, ui::TextAlign::MiddleCenter, true);
            ui::RectOf(inDeck).SetStretch();
            // Added to the root rather than to the pill, so hiding the pill leaves the component
            // that must show it again on an active object.
            auto& marking = root.AddComponent<EquippedMark>();
            marking.cell = cell;
            marking.mark = pill.gameObject();
          }};
}

// The name across the top of the row (a long one has the room); under it the description, and at the
// right the price over the buy button.
engine::Prefab ShopCellTemplate() {
  // Unlike an inventory row, the root has no button of its own: a shop row is acted on through its
  // buy button.
  return {"ShopCell", [](GameObject& root) {
            RowBackground(root);
            auto& cell = root.AddComponent<Cell>();
            AddPicture(cell, root, ui::Anchor::Left, {34.0f, -14.0f}, 180.0f);
            cell.Name = Label(root, "Name", "", 46, theme::kText, ui::TextAlign::MiddleLeft, true);
            cell.Name->wrap = false;
            // The name gets a strip 60 units high: 260 less 184 below and 16 above. With wrapping
            // off, a long name stays on one line and does not run into the description.
            ui::RectOf(*cell.Name).SetStretch(240, kShopRow - 76, 30, 16);
            cell.Explanatory = Label(root, "Explanatory", "", 34, theme::kTextMuted, ui::TextAlign::UpperLeft);
            // Starts 86 units down, 10 below the name's strip, and stops 270 from the right, clear
            // of the price and button column that reaches 256 units in.
            ui::RectOf(*cell.Explanatory).SetStretch(240, 20, 270, 86);

            GameObject& tag = ui::MakeGroup(root, "PriceTag");
            // Covers 84 to 140 units from the row's top. The buy button below starts exactly at
            // 260 - 20 - 100 = 140, so changing either height makes them overlap or part.
            ui::Place(tag, ui::Anchor::TopRight, {-26.0f, -84.0f}, {230.0f, 56.0f});
            ui::Image& coin = Picture(tag, "Coin", Ui(root).DiscSprite(), theme::kGold);
            ui::Place(coin, ui::Anchor::Left, {0.0f, 0.0f}, {46.0f, 46.0f});
            cell.Price = Label(tag, "Price", "0", 48, theme::kGold, ui::TextAlign::MiddleRight, true);
            ui::RectOf(*cell.Price).SetStretch(56, 0, 0, 0);

            ui::Button& buy = ui::MakeButton(root, "BuyButton", "BUY");
            ui::Place(buy, ui::Anchor::BottomRight, {-26.0f, 20.0f}, {230.0f, 100.0f});
            cell.BuyButton = buy;
          }};
}

// =====================================================================================================
// The item screen
// =====================================================================================================

ItemScreenUi BuildItemScreen(GameObject& parent, engine::Ref<engine::Behaviour> lobby) {
  ItemScreenUi made;
  ui::Window screenWindow = ui::MakeWindow(parent, "ItemScreen", "ITEMS", {1020.0f, 1770.0f});
  GameObject& screen = screenWindow.object;
  screenWindow.panel.color.a = 1.0f;  // a screen of its own: nothing of the lobby shows through
  // Stretched over the parent with 30 units free at each side, 90 above and 60 below: half of 150
  // is 75, and the offset moves the window 15 down. The dimmer below undoes these numbers, so
  // change both together.
  ui::Place(screen, ui::Anchor::Stretch, {0.0f, -15.0f}, {-60.0f, -150.0f});
  made.screen = &screen;
  made.close = &screenWindow.closeButton;
  GameObject& column = screenWindow.content;
  // The larger inset of 150 at the top leaves room for the window's title and close control.
  ui::RectOf(column).SetStretch(24, 24, 24, 150);
  Column(column, 16.0f);

  // ---- the deck: two rows of five frames over padlocks, the buy-a-slot button under them ----
  Wide(Label(column, "DeckCaption", "DECK", 44, theme::kTextMuted), 60.0f);
  GameObject& deck = Wide(ui::MakeGroup(column, "Deck"));
  auto& grid = deck.AddComponent<ui::GridLayout>();
  grid.columns = 5;
  grid.cellSize = glm::vec2(kDeckSide);
  grid.cellSpacing = glm::vec2(kDeckGap);
  grid.alignment = ui::Align::Center;
  std::vector<GameObject*> frames;
  // Each place holds the padlock first and the frame over it. The slot view later becomes a child
  // of the frame, so deactivating a frame takes the view and its tap button with it and uncovers
  // the padlock.
  for (int i = 0; i < InventryMneger::kDeckSlots; ++i) {
    GameObject& place = ui::MakeGroup(deck, "Place" + std::to_string(i));
    ui::Image& locked = Picture(place, "Locked", Ui(place).RoundedSprite(28), kLocked);
    locked.type = ui::ImageType::Sliced;
    ui::Place(locked, ui::Anchor::Stretch);
    Padlock(locked.gameObject(), 64.0f);
    ui::Image& frame = ui::MakePanel(place, "Frame", theme::kPanelRaised, 28);
    ui::Place(frame, ui::Anchor::Stretch);
    frames.push_back(&frame.gameObject());
  }
  ui::Button& addSlot1 = GemButton(column, "AddSlotButton1", InventryMneger::kAddSlotCost);
  ui::Button& addSlot2 = GemButton(column, "AddSlotButton2", InventryMneger::kAddSlotCost);

  // ---- the inventory list (its object holds the screen's controller) ----
  Wide(Label(column, "InventoryCaption", "INVENTORY", 44, theme::kTextMuted), 60.0f);
  ui::RecyclingList& list = ui::MakeRecyclingList(column, "Inventory", InventoryCellTemplate(), kInventoryRow);
  // The list takes the height the deck, captions and buttons leave, so it grows when a gem button
  // is hidden.
  ui::LayoutOf(list).flexible = {1.0f, 1.0f};
  made.inventoryList = &list;
  GameObject& listObject = list.gameObject();
  ui::Text& hint = Label(listObject, "EmptyHint", "Nothing here yet: buy items in the shop, then equip them here.", 44,
                         theme::kTextMuted, ui::TextAlign::MiddleCenter);
  ui::Place(hint, ui::Anchor::Top, {0.0f, -80.0f}, {820.0f, 160.0f});
  auto& hinting = listObject.AddComponent<EmptyListHint>();
  hinting.list = list;
  hinting.hint = hint.gameObject();
  // The tag's spelling differs from the class name InventryMneger; a lookup by tag has to use this
  // exact string.
  listObject.SetTag("InventryManeger");
  listObject.AddComponent<RecyclableScroller>()._listControl = list;
  InventryMneger& inventry = listObject.AddComponent<InventryMneger>();
  made.inventry = &inventry;
  // The reference is moved into the controller, so `lobby` must not be used after this line.
  inventry.lobbyManeger = std::move(lobby);
  // Each listener below copies this Ref, since the locals of this function are gone by the time a
  // button is clicked.
  engine::Ref<InventryMneger> self(inventry);

  // The flash template is left empty, so ChangeItem shows a deck slot's item without a flash.
  // ChangeCount would log an error on such a view.
  const engine::Prefab slotView = ItemSlotTemplate(engine::Prefab());
  for (int i = 0; i < InventryMneger::kDeckSlots; ++i) {
    GameObject& view = parent.engine().Instantiate(slotView, frames[static_cast<std::size_t>(i)]);
    view.SetName("DeckSlot" + std::to_string(i));
    // Placed at its full 560 units and then scaled as a whole, so the parts inside keep their
    // proportions without a second layout.
    ui::Place(view, ui::Anchor::Center, {0.0f, 0.0f}, {kSlotViewSide, kSlotViewSide});
    // Small enough that the stars and the glow, which stand out of the view, stay inside the frame.
    view.transform().SetLocalScale(glm::vec3(kDeckViewSide / kSlotViewSide));
    ui::Button& tap = view.AddComponent<ui::Button>();
    // The index is captured by value, so each slot reports its own number and not the loop's last
    // one.
    tap.onClick.AddListener(inventry, [self, i] { self->TapDeckItem(i); });
    made.deckSlots[static_cast<std::size_t>(i)] = &tap;
    // Appended in loop order, so a position in AllDeckSlots equals the index passed to
    // TapDeckItem. The template must carry ItemSlot_Sc on its root, as the result is dereferenced
    // unchecked.
    inventry.AllDeckSlots.emplace_back(*view.GetComponent<ItemSlot_Sc>());
  }
  made.addSlot1 = &addSlot1;
  made.addSlot2 = &addSlot2;
  // Both buttons call the same handler without saying which one was pressed, so the handler has to
  // work from the controller's own state.
  for (ui::Button* add : {made.addSlot1, made.addSlot2}) add->onClick.AddListener(inventry, [self] { self->OnSlotAddButton(); });
  inventry.AddSlotButton1 = addSlot1.gameObject();
  inventry.AddSlotButton2 = addSlot2.gameObject();

  // ---- the item window over its own dimmer (made first: drawn below it) ----
  ui::Image& dimmer = ui::MakeDimmer(screen, "Dimed");
  // Cancels the window's inset: 60 and 150 are added back to the size, and 15 up undoes the 15
  // down.
  ui::Place(dimmer, ui::Anchor::Stretch, {0.0f, 15.0f}, {60.0f, 150.0f});  // the whole screen
  const ItemWindowParts itemWindow = BuildItemWindow(screen);
  inventry.Dimed = dimmer.gameObject();
  inventry.Itemwindow = *itemWindow.view;
  inventry.EquipButton = itemWindow.equip->gameObject();
  // The controller's FuseButton is the TAKE OUT button, and its click runs OnFuseButton.
  inventry.FuseButton = itemWindow.takeOut->gameObject();
  itemWindow.equip->onClick.AddListener(inventry, [self] { self->OnEquipButton(); });
  itemWindow.takeOut->onClick.AddListener(inventry, [self] { self->OnFuseButton(); });
  // The item window's close control is bound here, while the screen's own, made.close, gets no
  // listener in this function.
  itemWindow.close->onClick.AddListener(inventry, [self] { self->CloseItemWin(); });
  made.equip = itemWindow.equip;
  made.takeOut = itemWindow.takeOut;
  made.closeWindow = itemWindow.close;
  return made;
}

// =====================================================================================================
// The shop list
// =====================================================================================================

ShopListUi BuildShopList(GameObject& parent) {
  ui::RecyclingList& list = ui::MakeRecyclingList(parent, "ShopList", ShopCellTemplate(), kShopRow);
  ui::RectOf(list).SetStretch();
  // Makes the cells while the lobby is being built, so the cost does not fall on the first opening
  // of the shop.
  list.MakeCellsAhead(kShopCellsAhead);
  GameObject& o = list.gameObject();
  // The tag goes on the list's object, where ShopManager is added too, so a lookup by tag leads to
  // the controller.
  o.SetTag("ShopManager");
  o.AddComponent<RecyclableScroller>()._listControl = list;
  ShopManager& shop = o.AddComponent<ShopManager>();
  // The order has to follow the fields of ShopListUi: the controller first, then the list.
  return {&shop, &list};
}

}  // namespace items
