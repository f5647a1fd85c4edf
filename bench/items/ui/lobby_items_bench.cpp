// The lobby's item views with the game's catalogue and a played profile: a steady frame with the shop
// list shown (every visible buy button's state read from the coins), a frame that scrolls the shop by
// a row (a reused cell refilled), and opening the item screen (the inventory list rebuilt). Reports
// heap allocations per iteration.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "common/allocation_counter.h"
#include "data/config.h"
#include "data/data_manager.h"
#include "data/profile_store_object.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/render/render_system.h"
#include "engine/ui/ui_builders.h"
#include "items/item_catalogue.h"
#include "items/ui/item_screen_ui.h"

namespace {

struct Lobby {
  explicit Lobby(bool shopShown) {
    engine::Log::SetEcho(false);
    folder = std::filesystem::temp_directory_path() / ("rr-bench-items-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    engine::Paths::SetDataFolder(folder.string());
    data::SetCurrentConfig({"tulipbed", "regolith-77", 10});
    e = std::make_unique<engine::Engine>();
    e->Service<engine::render::RenderSystem>().SetTargetSize({1080, 1920});
    store = &data::CreateProfileStore(*e, items::LoadItemCatalogue(engine::Paths::AssetsFolder() + "/items.json"));
    for (int id = 0; id < 15; ++id)
      for (int n = 0; n <= id % 3; ++n) store->GetItem(store->AllItemList[static_cast<std::size_t>(id)]);
    store->Deck = {store->AllItemList[0], store->AllItemList[4], store->AllItemList[7]};
    store->DeckItemsCount = {1, 2, 2};
    store->DeckSize = 5;
    store->AddCoin(2000);
    engine::GameObject& canvas = engine::ui::MakeCanvas(*e, "LobbyCanvas");
    engine::GameObject& shopPanel = engine::ui::MakeGroup(canvas, "ShopPanel");
    engine::ui::RectOf(shopPanel).SetStretch(30, 60, 30, 300);
    shop = items::BuildShopList(shopPanel);
    screen = items::BuildItemScreen(canvas, {});
    shopPanel.SetActive(shopShown);
    for (int i = 0; i < 3; ++i) e->Frame(1.0f / 60.0f);
  }
  ~Lobby() {
    e.reset();
    std::filesystem::remove_all(folder);
  }
  std::filesystem::path folder;
  std::unique_ptr<engine::Engine> e;
  data::DataManeger* store = nullptr;
  items::ShopListUi shop;
  items::ItemScreenUi screen;
};

void Report(benchmark::State& state, long before) {
  state.counters["allocs/iter"] =
      static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
}

// The same lobby with the shop hidden, to set the shop's share apart from the rest of the frame.
void BM_SteadyFrameWithoutShop(benchmark::State& state) {
  Lobby l(false);
  const long before = bench::AllocationCount();
  for (auto _ : state) l.e->Frame(1.0f / 60.0f);
  Report(state, before);
}
BENCHMARK(BM_SteadyFrameWithoutShop);

void BM_ShopSteadyFrame(benchmark::State& state) {
  Lobby l(true);
  const long before = bench::AllocationCount();
  for (auto _ : state) l.e->Frame(1.0f / 60.0f);
  state.counters["cells"] = l.shop.list->cellsMade();
  Report(state, before);
}
BENCHMARK(BM_ShopSteadyFrame);

void BM_ShopScrollingFrame(benchmark::State& state) {
  Lobby l(true);
  int row = 0;
  const long before = bench::AllocationCount();
  for (auto _ : state) {
    l.shop.list->ScrollToRow(row = (row + 1) % 8);
    l.e->Frame(1.0f / 60.0f);
  }
  Report(state, before);
}
BENCHMARK(BM_ShopScrollingFrame);

void BM_OpenItemScreen(benchmark::State& state) {
  Lobby l(false);
  l.screen.screen->SetActive(true);
  const long before = bench::AllocationCount();
  for (auto _ : state) {
    l.screen.inventry->OpenWin();
    l.e->Frame(1.0f / 60.0f);  // the routine waits this frame ...
    l.e->Frame(1.0f / 60.0f);  // ... and rebuilds the list in this one
  }
  Report(state, before);
}
BENCHMARK(BM_OpenItemScreen);

}  // namespace

BENCHMARK_MAIN();
