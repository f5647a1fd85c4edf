#include "lobby/shopping_autoplay.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

#include "data/data_manager.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input_system.h"
#include "engine/ui/pointer_taps.h"
#include "engine/ui/rect_transform.h"
#include "items/ui/inventry_manager.h"
#include "items/ui/item_cell.h"
#include "items/ui/shop_manager.h"

namespace lobby {

namespace {

constexpr float kBetweenSteps = 0.6f;  // long enough for a window's tween to settle
constexpr float kScrollSettles = 0.25f;
constexpr int kLongestSearch = 40;      // wheel notches before a row is given up

void Say(const std::string& line) {
  std::printf("lobby: %s\n", line.c_str());
  std::fflush(stdout);
}

// A finger's tap on the button when it is on the screen; it lands in the next frame.
void PressIfShown(const engine::Ref<engine::ui::Button>& button) {
  if (engine::ui::Button* b = button.get(); b != nullptr && b->gameObject().activeInHierarchy())
    engine::ui::TapOn(b->engine(), b->gameObject());
}

glm::vec2 Middle(const engine::ui::Rect& r) { return {r.x + r.width * 0.5f, r.y + r.height * 0.5f}; }

// Where on the list the row `index` can be tapped: the middle of its cell's `part` (the cell itself when
// null) while that lies inside the list's area; otherwise which way the wheel brings it nearer (+1 up,
// -1 down) in `wheel`.
std::optional<glm::vec2> RowOnScreen(engine::GameObject& list, int index, bool buyButton, float& wheel) {
  const auto* area = list.GetComponent<engine::ui::RectTransform>();
  if (area == nullptr) return std::nullopt;
  const engine::ui::Rect shown = area->worldRect();
  int lowest = -1, highest = -1;
  for (items::Cell* cell : list.GetComponentsInChildren<items::Cell>()) {
    engine::GameObject* part = buyButton ? (cell->BuyButton ? &cell->BuyButton->gameObject() : nullptr) : &cell->gameObject();
    const auto* rect = part != nullptr ? part->GetComponent<engine::ui::RectTransform>() : nullptr;
    if (rect == nullptr) continue;
    const glm::vec2 at = Middle(rect->worldRect());
    if (!shown.Contains(at)) continue;
    if (lowest < 0 || cell->_cellIndex < lowest) lowest = cell->_cellIndex;
    highest = std::max(highest, cell->_cellIndex);
    if (cell->_cellIndex == index) return at;
  }
  wheel = lowest >= 0 && index < lowest ? 1.0f : -1.0f;  // rows run down the list
  return std::nullopt;
}

bool Owned(const data::DataManeger& store, const items::ItemRef& item) {
  for (const items::ItemRef& owned : store.Inventry)
    if (owned == item) return true;
  return false;
}

// The catalogue id to buy: the dearest item not owned yet that costs at most half the coins (so a few
// visits see a few different items, and some coins stay), else the cheapest the coins cover; -1 when
// they cover none.
int Choose(const data::DataManeger& store) {
  int dearestNew = -1, cheapest = -1;
  const auto price = [&](int id) { return store.AllItemList[static_cast<std::size_t>(id)]->GetPrice(); };
  for (std::size_t i = 0; i < store.AllItemList.size(); ++i) {
    const items::ItemRef& item = store.AllItemList[i];
    const int id = static_cast<int>(i);
    if (!item || item->GetPrice() > store.GetCoin()) continue;
    if (cheapest < 0 || item->GetPrice() < price(cheapest)) cheapest = id;
    if (!Owned(store, item) && 2 * item->GetPrice() <= store.GetCoin() &&
        (dearestNew < 0 || item->GetPrice() > price(dearestNew)))
      dearestNew = id;
  }
  return dearestNew >= 0 ? dearestNew : cheapest;
}

}  // namespace

void ShoppingAutoplay::Begin() {
  if (started_) return;
  started_ = true;
  StartCoroutine(Round());
}

engine::Routine ShoppingAutoplay::TapRow(engine::GameObject* list, int index, bool buyButton) {
  if (list == nullptr) co_return;
  for (int notch = 0; notch < kLongestSearch; ++notch) {
    float wheel = 0;
    if (const std::optional<glm::vec2> at = RowOnScreen(*list, index, buyButton, wheel)) {
      engine::ui::TapAt(engine(), *at);
      co_return;
    }
    // Turned over the list, as a player scrolls it with the mouse.
    const auto* area = list->GetComponent<engine::ui::RectTransform>();
    engine::ScriptedInputSource& hand = engine().Service<engine::InputSystem>().script();
    if (area != nullptr) hand.MovePointer(Middle(area->worldRect()));
    hand.TurnWheel({0.0f, wheel});
    co_await engine::WaitForSeconds(kScrollSettles);
  }
  engine::Log::Warning("ShoppingAutoplay: row " + std::to_string(index) + " never came into view");
}

engine::Routine ShoppingAutoplay::Round() {
  PressIfShown(openShop);
  co_await engine::WaitForSeconds(kBetweenSteps);
  items::ShopManager* s = shop.get();
  data::DataManeger* store = s != nullptr ? s->dataManeger.get() : nullptr;
  items::ItemRef bought;
  if (store == nullptr) {
    engine::Log::Error("ShoppingAutoplay: no shop with a profile store; nothing bought");
  } else if (const int id = Choose(*store); id >= 0) {
    const int coins = store->GetCoin();
    co_await TapRow(s->scroller ? &s->scroller->gameObject() : nullptr, id, true);
    co_await engine::WaitForSeconds(kBetweenSteps);
    if (store->GetCoin() < coins) {
      bought = store->AllItemList[static_cast<std::size_t>(id)];
      Say("bought " + bought->GetName() + " for " + std::to_string(bought->GetPrice()) + " coins");
    }
  }
  PressIfShown(closeShop);
  co_await engine::WaitForSeconds(kBetweenSteps);

  PressIfShown(openItems);
  co_await engine::WaitForSeconds(kBetweenSteps);
  items::InventryMneger* screen = inventry.get();
  if (screen != nullptr && store != nullptr && store->GetGem() >= screen->addslotCost &&
      store->DeckSize < items::InventryMneger::kDeckSlots) {
    for (const auto& add : {screen->AddSlotButton1, screen->AddSlotButton2}) {
      if (!add || !add->activeInHierarchy()) continue;
      engine::ui::TapOn(engine(), *add);
      Say("deck slot " + std::to_string(store->DeckSize) + " unlocked for " + std::to_string(screen->addslotCost) + " gems");
      break;
    }
    co_await engine::WaitForSeconds(kBetweenSteps);
  }
  if (screen != nullptr && store != nullptr && bought) {
    for (std::size_t row = 0; row < store->Inventry.size(); ++row) {
      if (store->Inventry[row] != bought) continue;
      co_await TapRow(screen->scroller ? &screen->scroller->gameObject() : nullptr, static_cast<int>(row), false);
      co_await engine::WaitForSeconds(kBetweenSteps);
      if (equip && equip->gameObject().activeInHierarchy()) {
        PressIfShown(equip);
        Say("equipped " + bought->GetName());
      } else {
        PressIfShown(closeWindow);  // already in the deck: the purchase raised its count there
      }
      co_await engine::WaitForSeconds(kBetweenSteps);
      break;
    }
  }
  PressIfShown(closeItems);
  co_await engine::WaitForSeconds(kBetweenSteps);
  done_ = true;
}

}  // namespace lobby
