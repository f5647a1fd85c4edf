/*
 * Loads the item catalogue and builds the profile store's scene object around it.
 */
#include "data/profile_store_object.h"

#include "engine/core/paths.h"
#include "items/item_catalogue.h"

namespace data {

const items::ItemDataBase& StartupCatalogue() {
  static const items::ItemDataBase catalogue =
      items::LoadItemCatalogue(engine::Paths::AssetsFolder() + "/items.json");
  return catalogue;
}

DataManeger& CreateProfileStore(engine::Engine& engine, const items::ItemDataBase& catalogue) {
  // Waking must wait for EndBatch: the load resolves saved item ids against AllItemList and would
  // drop every one against an empty list.
  engine.BeginBatch();
  engine::GameObject& object = engine.CreateObject("DataManeger");
  object.SetTag("DataManeger");
  DataManeger& store = object.AddComponent<DataManeger>();
  store.AllItemList = catalogue.GetItemLists();
  if (const auto* session = engine.FindService<SessionWallClock>(); session != nullptr && session->clock())
    store.SetWallClock(session->clock());
  engine.EndBatch();
  return store;
}

}  // namespace data
