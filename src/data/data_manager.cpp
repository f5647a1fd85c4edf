#include "data/data_manager.h"

#include "data/display_name.h"

#include "data/backend_service.h"
#include "data/config.h"
#include "data/save_records.h"
#include "engine/core/background_saves.h"
#include "engine/core/engine.h"
#include "engine/core/paths.h"
#include "engine/core/settings.h"
#include "engine/input/input_system.h"

namespace data {

DataManeger::DataManeger()
    : cryptography(CurrentConfig().savePassword), EnergyGetTime(CurrentConfig().energyGetTimeMinutes) {}

void DataManeger::Awake() {
  engine().DontDestroyOnLoad(gameObject());
  Load();
  LoadEnergy();
  username = CleanName(engine::Settings::GetString(userNameKey, ""));
  // The room of each file's next save is made on the save writer now, so that even the first save of
  // the session costs its caller only the checks (a record is well under a kilobyte).
  for (const std::string_view file : {kItemsFile, kStarsFile, kScoreFile, kSettingsFile})
    engine::PrepareBackgroundSave(SavePath(file), 1024);
  // The backend client starts with the store, so a configuration it cannot use is said at start-up.
  (void)engine().Service<BackendService>();
}

DataManeger::~DataManeger() { engine::WaitForBackgroundSaves(); }

void DataManeger::Update() {
  EnergyStep();
  // A phone may end a backgrounded game without another word, in whatever scene: keep the energy clock
  // now. (The run's pause saves too when it begins; a second write of the same record is harmless.)
  if (engine::InputSystem::Current().enteringBackgroundThisFrame()) SaveSettingsData();
}

const engine::Operations& DataManeger::operations() const {
  static const engine::Operations table{{"SaveSettingsData", engine::Op(&DataManeger::SaveSettingsData)},
                                        {"RankIn", engine::Op(&DataManeger::RankIn)},
                                        {"RankDataReSet", engine::Op(&DataManeger::RankDataReSet)},
                                        {"GetRank", engine::Op(&DataManeger::GetRank)},
                                        {"NextSeason", engine::Op(&DataManeger::NextSeason)},
                                        {"AddDoneCode", engine::Op(&DataManeger::AddDoneCode)},
                                        {"OKinNameWin", engine::Op(&DataManeger::OKinNameWin)}};
  return table;
}

platform::backend::BackendClient& DataManeger::Backend() {
  return engine().Service<BackendService>().Client();
}

std::string DataManeger::SavePath(std::string_view fileName) {
  return engine::Paths::DataFolder() + std::string(fileName);
}

}  // namespace data
