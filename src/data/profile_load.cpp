#include <algorithm>
#include <optional>

#include "data/config.h"
#include "data/damaged_file.h"
#include "data/data_manager.h"
#include "data/save_file_reader.h"
#include "data/save_records.h"
#include "engine/core/log.h"

namespace data {
namespace {

struct ResolvedItems {
  std::vector<items::ItemRef> deck;
  std::vector<int> deckCounts;
  std::vector<items::ItemRef> inventory;
  std::vector<int> inventoryCounts;
};

items::ItemRef CatalogueEntry(const std::vector<items::ItemRef>& catalogue, int id, const char* list) {
  if (id >= 0 && static_cast<std::size_t>(id) < catalogue.size()) return catalogue[id];
  engine::Log::Warning(std::string("The saved ") + list + " holds item id " + std::to_string(id) +
                       ", which is not in the catalogue of " + std::to_string(catalogue.size()) +
                       " items; it is dropped");
  return nullptr;
}

// The items record as lists of catalogue entries that keep the list invariants. Nothing when the
// record contradicts itself (an inventory whose ids and counts do not pair up): that file is damaged.
std::optional<ResolvedItems> Resolve(const SaveData_Items& record,
                                     const std::vector<items::ItemRef>& catalogue) {
  if (record.Inventry.size() != record.InventryCount.size()) {
    engine::Log::Error("The items record lists " + std::to_string(record.Inventry.size()) +
                       " inventory items but " + std::to_string(record.InventryCount.size()) + " counts");
    return std::nullopt;
  }
  ResolvedItems out;
  for (std::size_t i = 0; i < record.Inventry.size(); ++i) {
    const items::ItemRef item = CatalogueEntry(catalogue, record.Inventry[i], "inventory");
    if (!item) continue;
    if (record.InventryCount[i] <= 0) {
      engine::Log::Warning("The saved inventory holds " + item->GetName() + " with count " +
                           std::to_string(record.InventryCount[i]) + "; it is dropped");
      continue;
    }
    const auto seen = std::find(out.inventory.begin(), out.inventory.end(), item);
    if (seen != out.inventory.end()) {
      engine::Log::Warning("The saved inventory lists " + item->GetName() + " twice; the counts are added");
      out.inventoryCounts[seen - out.inventory.begin()] += record.InventryCount[i];
      continue;
    }
    out.inventory.push_back(item);
    out.inventoryCounts.push_back(record.InventryCount[i]);
  }
  // Deck counts are not saved: each follows its item's inventory count, and an item no longer owned
  // leaves the deck.
  for (int id : record.Deck) {
    const items::ItemRef item = CatalogueEntry(catalogue, id, "deck");
    if (!item) continue;
    const auto owned = std::find(out.inventory.begin(), out.inventory.end(), item);
    if (owned == out.inventory.end()) continue;
    out.deck.push_back(item);
    out.deckCounts.push_back(out.inventoryCounts[owned - out.inventory.begin()]);
  }
  return out;
}

template <class Record>
void KeepIfDamaged(const SaveFileRead<Record>& read, std::string_view fileName) {
  if (read.state == SaveFileState::Damaged) KeepDamagedFile(DataManeger::SavePath(fileName));
}

// One lost file while the other is there is no first start: only that record starts over.
template <class Record>
void WarnIfMissing(const SaveFileRead<Record>& read, std::string_view fileName) {
  if (read.state == SaveFileState::Missing)
    engine::Log::Warning("The save file " + DataManeger::SavePath(fileName) +
                         " is missing; that record starts afresh and the rest of the profile is kept");
}

}  // namespace

void DataManeger::Load() {
  fileSave = FileSave(FileFormat::Binary);
  cryptography = Cryptography(CurrentConfig().savePassword);

  auto itemsRead = ReadSaveRecord<SaveData_Items>(fileSave, cryptography, SavePath(kItemsFile));
  const auto starsRead = ReadSaveRecord<SaveData_Stars>(fileSave, cryptography, SavePath(kStarsFile));

  std::optional<ResolvedItems> resolved;
  if (itemsRead.record) {
    resolved = Resolve(*itemsRead.record, AllItemList);
    if (!resolved) itemsRead.state = SaveFileState::Damaged;
  }
  KeepIfDamaged(itemsRead, kItemsFile);
  KeepIfDamaged(starsRead, kStarsFile);

  if (itemsRead.state == SaveFileState::Missing && starsRead.state == SaveFileState::Missing) {
    // First start: the initial profile, written at once.
    engine::Log::Info("SaveData was broken!");
    DeckSize = 1;
    SaveItemsData();
    SaveStarsData();
    return;
  }
  WarnIfMissing(itemsRead, kItemsFile);
  WarnIfMissing(starsRead, kStarsFile);
  // The score file is read only when the profile is not starting over.
  const auto scoreRead = ReadSaveRecord<SaveData_Score>(fileSave, cryptography, SavePath(kScoreFile));
  KeepIfDamaged(scoreRead, kScoreFile);

  // Each record is taken whole or not at all; a damaged or lost one starts fresh and is written anew,
  // and the others are still read.
  if (resolved) {
    Deck = std::move(resolved->deck);
    DeckItemsCount = std::move(resolved->deckCounts);
    DeckSize = itemsRead.record->DeckSize;
    Inventry = std::move(resolved->inventory);
    InventryItemsCount = std::move(resolved->inventoryCounts);
  } else {
    DeckSize = 1;
    SaveItemsData();
  }

  if (starsRead.record) {
    const SaveData_Stars& stars = *starsRead.record;
    Coin = stars.Gold;
    Level = stars.Level;
    XP = stars.XP;
    MaxXP = stars.MaxXP;
    Gem = stars.Gem;
    Energy = stars.Energy;
    MaxEnergy = stars.MaxEnergy;
  } else {
    SaveStarsData();
  }

  if (scoreRead.record) {
    HighScore = scoreRead.record->HighScore;
    SeasonHighScore = scoreRead.record->SeasonHighScore;
    engine::Log::Info("HighScore:" + std::to_string(HighScore) +
                      " SeasonHighScore:" + std::to_string(SeasonHighScore));
  } else {
    HighScore = 0;
    SeasonHighScore = 0;
    SaveScoreData();
  }
}

}  // namespace data
