#include <algorithm>
#include <limits>
#include <optional>

#include "data/config.h"
#include "data/damaged_file.h"
#include "data/data_manager.h"
#include "data/save_file_reader.h"
#include "data/saturating.h"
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

// The deck editor's slots: one is always open, ten is all there are.
constexpr int kMinDeckSize = 1;
constexpr int kMaxDeckSize = 10;

// A saved value outside the range the game can work with, brought to its nearest end with a warning.
void Bound(int& value, int low, int high, const char* record, const char* field) {
  const int bounded = std::clamp(value, low, high);
  if (bounded == value) return;
  engine::Log::Warning(std::string("The saved ") + record + " holds " + field + " " + std::to_string(value) +
                       "; it is taken as " + std::to_string(bounded));
  value = bounded;
}

// Energy may lie above MaxEnergy on purpose (level-up bonuses); nothing else may go below its floor.
void BringIntoSaneRanges(SaveData_Stars& stars) {
  constexpr int kMax = std::numeric_limits<int>::max();
  Bound(stars.Gold, 0, kMax, "stars record", "Gold");
  Bound(stars.Gem, 0, kMax, "stars record", "Gem");
  Bound(stars.Level, 0, kMax, "stars record", "Level");
  Bound(stars.XP, 0, kMax, "stars record", "XP");
  if (stars.MaxXP < 1) {
    // The requirement follows the curve anyway (GetLevel); zero would level up on every point.
    engine::Log::Warning("The saved stars record holds MaxXP " + std::to_string(stars.MaxXP) +
                         "; it follows the curve");
    stars.MaxXP = DataManeger::CalculationMaxXP(stars.Level);
  }
  Bound(stars.MaxEnergy, 1, kMax, "stars record", "MaxEnergy");
  Bound(stars.Energy, 0, kMax, "stars record", "Energy");
}

// The items record as lists of catalogue entries that keep the list invariants. Nothing when the
// record contradicts itself (an inventory whose ids and counts do not pair up): that file is damaged.
std::optional<ResolvedItems> Resolve(const SaveData_Items& record, int deckSize,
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
      int& count = out.inventoryCounts[seen - out.inventory.begin()];
      count = SaturatingAdd(count, record.InventryCount[i]);
      continue;
    }
    out.inventory.push_back(item);
    out.inventoryCounts.push_back(record.InventryCount[i]);
  }
  // Deck counts are not saved: each follows its item's inventory count. The deck holds owned items
  // only, each once, in no more entries than it has slots.
  for (int id : record.Deck) {
    const items::ItemRef item = CatalogueEntry(catalogue, id, "deck");
    if (!item) continue;
    const auto owned = std::find(out.inventory.begin(), out.inventory.end(), item);
    std::string drop;
    if (owned == out.inventory.end())
      drop = item->GetName() + ", which is not owned";
    else if (std::find(out.deck.begin(), out.deck.end(), item) != out.deck.end())
      drop = item->GetName() + " twice";
    else if (out.deck.size() >= static_cast<std::size_t>(deckSize))
      drop = "more items than its " + std::to_string(deckSize) + " slots, " + item->GetName() + " among them";
    if (!drop.empty()) {
      engine::Log::Warning("The saved deck holds " + drop + "; that entry leaves the deck");
      continue;
    }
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
  auto starsRead = ReadSaveRecord<SaveData_Stars>(fileSave, cryptography, SavePath(kStarsFile));
  if (starsRead.record) BringIntoSaneRanges(*starsRead.record);

  std::optional<ResolvedItems> resolved;
  if (itemsRead.record) {
    Bound(itemsRead.record->DeckSize, kMinDeckSize, kMaxDeckSize, "items record", "DeckSize");
    resolved = Resolve(*itemsRead.record, itemsRead.record->DeckSize, AllItemList);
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
