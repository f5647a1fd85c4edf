#include "data/data_manager.h"

#include "data/config.h"
#include "engine/core/engine.h"
#include "engine/core/paths.h"
#include "engine/core/settings.h"

namespace data {

DataManeger::DataManeger()
    : cryptography(CurrentConfig().savePassword), EnergyGetTime(CurrentConfig().energyGetTimeMinutes) {}

void DataManeger::Awake() {
  engine().DontDestroyOnLoad(gameObject());
  Load();
  LoadEnergy();
  username = engine::Settings::GetString(userNameKey, "");
}

void DataManeger::Update() {
  EnergyStep();
}

const engine::Operations& DataManeger::operations() const {
  static const engine::Operations table{{"SaveSettingsData", engine::Op(&DataManeger::SaveSettingsData)}};
  return table;
}

std::string DataManeger::SavePath(std::string_view fileName) {
  return engine::Paths::DataFolder() + std::string(fileName);
}

}  // namespace data
