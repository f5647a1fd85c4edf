#include <algorithm>

#include "data/data_manager.h"
#include "data/local_time_text.h"
#include "data/save_records.h"
#include "engine/core/log.h"

namespace data {
namespace {

// An empty text means the encryption failed (and said so); writing it would replace a good file
// with one that holds nothing, so the old file stays.
template <class Record>
bool EncryptAndWrite(const Cryptography& cryptography, const FileSave& fileSave, const Record& record,
                     std::string_view fileName) {
  const std::string text = cryptography.Encrypt(record);
  if (text.empty()) return false;
  return fileSave.WriteToFile(DataManeger::SavePath(fileName), text);
}

}  // namespace

void DataManeger::SaveItemsData() {
  // Only catalogue items have an id; anything else could not be read back, so it is left out.
  SaveData_Items record;
  record.DeckSize = DeckSize;
  for (int id : TItemsToItemID(Deck)) {
    if (id < 0)
      engine::Log::Warning("A deck item that is not in the catalogue is not saved");
    else
      record.Deck.push_back(id);
  }
  const std::vector<int> owned = TItemsToItemID(Inventry);
  if (owned.size() != InventryItemsCount.size())
    engine::Log::Error("The inventory has " + std::to_string(owned.size()) + " items but " +
                       std::to_string(InventryItemsCount.size()) + " counts; only whole pairs are saved");
  for (std::size_t i = 0; i < std::min(owned.size(), InventryItemsCount.size()); ++i) {
    if (owned[i] < 0) {
      engine::Log::Warning("An inventory item that is not in the catalogue is not saved");
      continue;
    }
    record.Inventry.push_back(owned[i]);
    record.InventryCount.push_back(InventryItemsCount[i]);
  }
  EncryptAndWrite(cryptography, fileSave, record, kItemsFile);
}

void DataManeger::SaveStarsData() {
  const SaveData_Stars record(Coin, Level, XP, MaxXP, Gem, Energy, MaxEnergy);
  if (EncryptAndWrite(cryptography, fileSave, record, kStarsFile)) engine::Log::Info("Saved StarsData!");
}

void DataManeger::SaveScoreData() {
  const SaveData_Score record(HighScore, SeasonHighScore);
  if (EncryptAndWrite(cryptography, fileSave, record, kScoreFile)) engine::Log::Info("Saved ScoreData!");
}

void DataManeger::SaveSettingsData() {
  const SaveData_Settings record(LocalTimeText(LastMaxTime), GetEnfromLast, DoneCode);
  if (EncryptAndWrite(cryptography, fileSave, record, kSettingsFile))
    engine::Log::Info("Saved SettingsData!" + std::to_string(GetEnfromLast));
}

}  // namespace data
