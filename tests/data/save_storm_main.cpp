// rr_save_storm DATA_FOLDER: the game's profile store saving without pause, for the kill campaign
// (kill_campaign_test.cpp). It starts as the game does (the data folder's lock, the stored settings,
// the store loading every file), then, round after round, earns a coin and a point of score, writes all
// four save files and a stored setting, and prints "saved N" once round N is on disk. It never stops:
// it is there to be killed.

#include <cstdio>
#include <string>

#include "data/config.h"
#include "data/data_manager.h"
#include "data/profile_store_object.h"
#include "engine/core/background_saves.h"
#include "engine/core/data_folder_lock.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/settings.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: rr_save_storm DATA_FOLDER\n");
    return 2;
  }
  const std::string folder = argv[1];
  engine::Log::SetEcho(false);
  std::string error;
  const auto lock = engine::DataFolderLock::Take(folder, error);
  if (!lock || !engine::Paths::SetDataFolder(folder)) {
    std::fprintf(stderr, "rr_save_storm: %s\n", error.c_str());
    return 3;
  }
  engine::Settings::Open(folder + "/settings.json");
  data::SetCurrentConfig({"tulipbed", "regolith-77", 10});
  engine::Engine engine;
  data::DataManeger& store = data::CreateProfileStore(engine, data::StartupCatalogue());
  std::printf("loaded %d\n", store.GetCoin());
  std::fflush(stdout);
  for (;;) {
    store.AddCoin(1);
    store.HighScore = store.GetCoin();
    store.SaveStarsData();
    store.SaveItemsData();
    store.SaveScoreData();
    store.SaveSettingsData();
    engine::Settings::SetInt("storm", store.GetCoin());
    // The files' durable part runs on the writer thread: the round is on disk once it has drained.
    engine::WaitForBackgroundSaves();
    std::printf("saved %d\n", store.GetCoin());
    std::fflush(stdout);
  }
}
