// Saving all four records and loading them back, through the files of a temporary data folder.
// Each iteration writes (or reads) four files; the "per file" rate is shown as items per second. A save's
// time is what the main loop pays (wall and the main thread's CPU): the record's document and the checks
// and claim of the temporary file's room, which the writer made ahead (or, where it could not, the
// temporary file's creation). The writer thread's cipher, flush, rename and the next room are waited for
// off the clock.
//
// The temporary folder is TMPDIR's: the figures that count are those of the disk's file system (ext4).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "data/config.h"
#include "data/data_manager.h"
#include "data/profile_store_object.h"
#include "data/save_file_reader.h"
#include "data/save_records.h"
#include "engine/core/background_saves.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "items/item_catalogue.h"

namespace {

struct Profile {
  Profile() {
    engine::Log::SetEcho(false);
    folder = std::filesystem::temp_directory_path() / ("rr-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    engine::Paths::SetDataFolder(folder.string());
    data::SetCurrentConfig({"tulipbed", "regolith-77", 10});
    engine = std::make_unique<engine::Engine>();
    store = &data::CreateProfileStore(*engine, catalogue);
    // A played profile: a full deck and a dozen owned items.
    for (int id = 0; id < 12; ++id)
      for (int n = 0; n <= id % 3; ++n) store->GetItem(store->AllItemList[id]);
    store->Deck = {store->AllItemList[0], store->AllItemList[4], store->AllItemList[7]};
    store->DeckItemsCount = {1, 2, 2};
    store->DeckSize = 3;
    store->AddCoin(123456);
    store->HighScore = 98765;
    store->DoneCode = {1, 4, 9};
  }
  ~Profile() {
    engine.reset();
    std::filesystem::remove_all(folder);
  }
  void SaveAll() const {
    store->SaveItemsData();
    store->SaveStarsData();
    store->SaveScoreData();
    store->SaveSettingsData();
  }

  std::filesystem::path folder;
  items::ItemDataBase catalogue = data::StartupCatalogue();
  std::unique_ptr<engine::Engine> engine;
  data::DataManeger* store = nullptr;
};

// Besides the mean, the median and the 90th percentile of the rounds: a busy disk's odd slow round
// moves the mean.
void BM_SaveAllFourRecords(benchmark::State& state) {
  Profile profile;
  std::vector<double> rounds;
  rounds.reserve(1u << 16);
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    profile.SaveAll();
    rounds.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    // What the main loop pays is the call; the writer thread's flushes are waited for off the clock.
    state.PauseTiming();
    engine::WaitForBackgroundSaves();
    engine::Log::ClearCaptured();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(4 * state.iterations());
  const auto percentile = [&](double p) {
    auto at = rounds.begin() + static_cast<std::ptrdiff_t>(p * static_cast<double>(rounds.size() - 1));
    std::nth_element(rounds.begin(), at, rounds.end());
    return *at;
  };
  if (!rounds.empty()) {
    state.counters["median_us"] = percentile(0.5);
    state.counters["p90_us"] = percentile(0.9);
  }
}
BENCHMARK(BM_SaveAllFourRecords)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Load() reads items, stars and score; the settings record is read as LoadEnergy reads it.
void BM_LoadAllFourRecords(benchmark::State& state) {
  Profile profile;
  profile.SaveAll();
  data::FileSave fileSave(data::FileFormat::Binary);
  data::Cryptography cryptography("tulipbed");
  const std::string settings = data::DataManeger::SavePath(data::kSettingsFile);
  for (auto _ : state) {
    profile.store->Load();
    auto read = data::ReadSaveRecord<data::SaveData_Settings>(fileSave, cryptography, settings);
    benchmark::DoNotOptimize(read);
    engine::Log::ClearCaptured();
  }
  state.SetItemsProcessed(4 * state.iterations());
}
BENCHMARK(BM_LoadAllFourRecords)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
