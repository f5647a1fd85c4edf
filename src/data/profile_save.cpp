#include <algorithm>
#include <optional>
#include <stdexcept>
#include <utility>

#include "data/data_manager.h"
#include "data/local_time_text.h"
#include "data/save_records.h"
#include "engine/core/log.h"

namespace data {
namespace {

// The record's document is made here, a copy of the profile as it is now; the cipher, the costly part,
// runs on the save writer's thread. A record that cannot be written, or a cipher that fails (and said
// so), writes nothing: the old file stays rather than one that holds nothing.
template <class Record>
bool EncryptAndWrite(const Cryptography& cryptography, const FileSave& fileSave, const Record& record,
                     std::string_view fileName) {
  std::optional<std::string> document = cryptography.DocumentOf(record);
  if (!document) return false;
  const std::size_t length = Cryptography::EncryptedLength(document->size());
  return fileSave.WriteToFileLater(DataManeger::SavePath(fileName), length,
                                   [cryptography, document = std::move(*document)] {
                                     std::string text = cryptography.EncryptDocument(document);
                                     if (text.empty()) throw std::runtime_error("the encryption gave nothing to write");
                                     return text;
                                   });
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
