#pragma once
// The four save records: plain classes with public fields, a parameterless constructor (for the readers)
// and one taking every field in declared order. Field names and order are the file format: the XML
// and JSON forms name each element after its field (platform/serial/record_fields.h).

#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/serial/record_fields.h"

namespace data {

// "/SaveDataS.bin": currencies, level and energy.
struct SaveData_Stars {
  int Gold = 0;
  int Level = 0;
  int XP = 0;
  int MaxXP = 0;
  int Gem = 0;
  int Energy = 0;
  int MaxEnergy = 0;

  SaveData_Stars() = default;
  SaveData_Stars(int gold, int level, int xp, int maxXp, int gem, int energy, int maxEnergy)
      : Gold(gold), Level(level), XP(xp), MaxXP(maxXp), Gem(gem), Energy(energy), MaxEnergy(maxEnergy) {}
  bool operator==(const SaveData_Stars&) const = default;

  static constexpr std::string_view kClassName = "SaveData_Stars";
  static constexpr auto kFields =
      std::make_tuple(platform::serial::Field("Gold", &SaveData_Stars::Gold),
                      platform::serial::Field("Level", &SaveData_Stars::Level),
                      platform::serial::Field("XP", &SaveData_Stars::XP),
                      platform::serial::Field("MaxXP", &SaveData_Stars::MaxXP),
                      platform::serial::Field("Gem", &SaveData_Stars::Gem),
                      platform::serial::Field("Energy", &SaveData_Stars::Energy),
                      platform::serial::Field("MaxEnergy", &SaveData_Stars::MaxEnergy));
};

// "/SaveDataI.bin": deck and inventory as item ids. Deck counts are not kept; they follow the inventory.
struct SaveData_Items {
  std::vector<int> Deck;
  int DeckSize = 0;
  std::vector<int> Inventry;
  std::vector<int> InventryCount;

  SaveData_Items() = default;
  SaveData_Items(std::vector<int> deck, int deckSize, std::vector<int> inventry,
                 std::vector<int> inventryCount)
      : Deck(std::move(deck)),
        DeckSize(deckSize),
        Inventry(std::move(inventry)),
        InventryCount(std::move(inventryCount)) {}
  bool operator==(const SaveData_Items&) const = default;

  static constexpr std::string_view kClassName = "SaveData_Items";
  static constexpr auto kFields =
      std::make_tuple(platform::serial::Field("Deck", &SaveData_Items::Deck),
                      platform::serial::Field("DeckSize", &SaveData_Items::DeckSize),
                      platform::serial::Field("Inventry", &SaveData_Items::Inventry),
                      platform::serial::Field("InventryCount", &SaveData_Items::InventryCount));
};

// "/SaveDataSe.bin": the energy clock and the present codes already redeemed.
struct SaveData_Settings {
  std::string LastSaveTime;
  int Enfromlast = 0;
  std::vector<int> DoneCode;

  SaveData_Settings() = default;
  SaveData_Settings(std::string lastSaveTime, int enfromlast, std::vector<int> doneCode)
      : LastSaveTime(std::move(lastSaveTime)), Enfromlast(enfromlast), DoneCode(std::move(doneCode)) {}
  bool operator==(const SaveData_Settings&) const = default;

  static constexpr std::string_view kClassName = "SaveData_Settings";
  static constexpr auto kFields =
      std::make_tuple(platform::serial::Field("LastSaveTime", &SaveData_Settings::LastSaveTime),
                      platform::serial::Field("Enfromlast", &SaveData_Settings::Enfromlast),
                      platform::serial::Field("DoneCode", &SaveData_Settings::DoneCode));
};

// "/SaveDataSc.bin": best scores.
struct SaveData_Score {
  int HighScore = 0;
  int SeasonHighScore = 0;

  SaveData_Score() = default;
  SaveData_Score(int highScore, int seasonHighScore)
      : HighScore(highScore), SeasonHighScore(seasonHighScore) {}
  bool operator==(const SaveData_Score&) const = default;

  static constexpr std::string_view kClassName = "SaveData_Score";
  static constexpr auto kFields =
      std::make_tuple(platform::serial::Field("HighScore", &SaveData_Score::HighScore),
                      platform::serial::Field("SeasonHighScore", &SaveData_Score::SeasonHighScore));
};

// File names, leading slash included, appended to the data folder's path.
inline constexpr std::string_view kStarsFile = "/SaveDataS.bin";
inline constexpr std::string_view kItemsFile = "/SaveDataI.bin";
inline constexpr std::string_view kSettingsFile = "/SaveDataSe.bin";
inline constexpr std::string_view kScoreFile = "/SaveDataSc.bin";

}  // namespace data
