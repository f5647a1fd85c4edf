#pragma once
// DataManeger: the one owner of the player's profile, living from the boot scene to the end of the
// process (it marks its object to survive scene loads). Other controllers find the object tagged
// "DataManeger" once and keep a plain reference to this component.
//
// At creation (Awake): survive scene loads, Load() the items, stars and score records, LoadEnergy()
// from the settings record, read the player name from stored settings. When its first scene starts
// (Start): the name check of the boot scene (below). Every frame: the energy regeneration step, and
// SaveSettingsData in the frame the application goes to the background. Every 120 s of game time:
// SaveSettingsData (a repeating delayed call by name).
//
// Accessors never save, except UseItem and GetItem; callers save the record they changed.
// Item lists hold shared references to catalogue entries; identity is the reference (items/items.h).
// Invariants: Deck/DeckItemsCount and Inventry/InventryItemsCount are parallel; an item is at most once
// in Inventry; every Deck item is in Inventry; no count is 0.
//
// The source is split by job: data_manager.cpp (lifecycle, named operations), profile_values.cpp
// (currencies, energy, experience), item_lists.cpp (deck, inventory, ids), profile_load.cpp (Load),
// profile_save.cpp (the four saves), energy.cpp (regeneration over wall-clock time), ranking.cpp (the
// online ranking and seasons), feedback_and_codes.cpp (feedback sending, redeemed present codes),
// name_check.cpp (the boot scene's name check and the name window's OK).
// Backend requests go through the engine's BackendService (backend_service.h); their completions run on
// the main loop in later frames and only set fields.

#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "data/cryptography.h"
#include "data/feedback_listener.h"
#include "data/file_save.h"
#include "data/saturating.h"
#include "data/wall_clock.h"
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "items/items.h"
#include "platform/backend/backend_client.h"

namespace data {

class DataManeger : public engine::Behaviour {
 public:
  // Takes the save password and EnergyGetTime from the configuration (CurrentConfig).
  DataManeger();
  // The profile's saves are on disk once the store has ended (they are flushed on a writer thread).
  ~DataManeger() override;

  // ---- engine ----
  void Awake() override;
  // The name check, when the boot scene starts: with no name yet the name window (tag "WriteNameWin")
  // is shown and the player types one; with a name the window is hidden and the loading screen (object
  // "AwakeLoad") loads the lobby at once. A scene without a name window (a start by --scene) skips it.
  void Start() override;
  void Update() override;  // the energy regeneration step; the settings saved on going to the background
  [[nodiscard]] const engine::Operations& operations() const override;

  // ---- currencies and energy (no bounds of their own; callers check before they subtract) ----
  [[nodiscard]] int GetCoin() const { return Coin; }
  void AddCoin(int amount) { Coin = SaturatingAdd(Coin, amount); }  // every sum saturates (saturating.h)
  [[nodiscard]] int GetGem() const { return Gem; }
  void AddGem(int amount) { Gem = SaturatingAdd(Gem, amount); }
  [[nodiscard]] int GetEnergy() const { return Energy; }
  [[nodiscard]] int GetMaxEnergy() const { return MaxEnergy; }
  void AddMaxEnergy(int amount) { MaxEnergy = SaturatingAdd(MaxEnergy, amount); }
  void EnergyMax() { Energy = MaxEnergy; }
  void AddEnergy(int amount);  // Energy = min(Energy + amount, MaxEnergy); not floored
  void AddEnergyWhithOutMax(int amount) { Energy = SaturatingAdd(Energy, amount); }

  // ---- experience ----
  int GetLevel();                                         // also sets MaxXP = CalculationMaxXP(Level)
  [[nodiscard]] static int CalculationMaxXP(int aLevel);  // round(float(aLevel²) × 2.7 + 50), ties to even
  void AddXP(int amount);  // a level as soon as XP reaches MaxXP, as many as the amount allows
  [[nodiscard]] int GetXP() const { return XP; }
  [[nodiscard]] int GetMaxXP() const { return MaxXP; }

  // ---- deck and inventory ----
  // Per deck slot, in deck order: Rarity, FrameImage, Icon, CoolTime, count (DeckItemsCount of the
  // item's first occurrence in Deck), AbilityNo, Duration. Fresh lists: changing them changes nothing.
  using DeckLists =
      std::tuple<std::vector<int>, std::vector<items::ItemPicture>, std::vector<items::ItemPicture>,
                 std::vector<float>, std::vector<int>, std::vector<int>, std::vector<float>>;
  [[nodiscard]] DeckLists GetDeckinGame() const;
  // Spends one use of deck slot n (0 to Deck length − 1) and saves the items record. Another n logs an
  // error and changes nothing.
  void UseItem(int n);
  // Adds one item i to the possessions (and to its deck count if equipped); saves items, then stars.
  void GetItem(const items::ItemRef& i);
  // Position of each entry in AllItemList; -1 for an item that is not in the catalogue.
  [[nodiscard]] std::vector<int> TItemsToItemID(const std::vector<items::ItemRef>& list) const;
  // The catalogue entry of each id. An id outside the catalogue abandons the whole conversion:
  // throws std::out_of_range naming the id.
  [[nodiscard]] std::vector<items::ItemRef> IDToItemsList(const std::vector<int>& ids) const;

  // ---- name entry (the boot scene) ----
  // The name window's OK: username = the window's typed name (WriteTextWinInput::_name), kept in the
  // stored settings under "_user_name_", then the loading screen loads the lobby. The window stays
  // shown until the boot scene is replaced.
  void OKinNameWin();

  // ---- files ----
  void Load();  // items, stars and score records; never leaves the profile half-loaded
  void SaveItemsData();
  void SaveStarsData();
  void SaveScoreData();
  void SaveSettingsData();

  // ---- energy over time ----
  void LoadEnergy();  // catch-up from the settings record, then the periodic settings save
  void EnergyStep();  // the per-frame regeneration step (Update calls it)
  [[nodiscard]] std::string GetEnergyAddTime() const;  // "Energy in Max!" or e.g. "4 m32 s"

  // The clock the energy timer reads; the device's clock unless replaced (tests, before Awake).
  void SetWallClock(std::shared_ptr<const WallClock> clock) { wallClock_ = std::move(clock); }
  // Read-only views of the private energy clock, for the lobby's diagnostics and tests.
  [[nodiscard]] WallTime lastMaxTime() const { return LastMaxTime; }
  [[nodiscard]] int getEnfromLast() const { return GetEnfromLast; }
  [[nodiscard]] bool energyIsMax() const { return isEnergyMax; }
  // The path of a save file: the data folder followed by one of the names of save_records.h.
  [[nodiscard]] static std::string SavePath(std::string_view fileName);

  // ---- online ranking and seasons ----
  // The player's "WorldRanking" record {Score: SeasonHighScore, Name: username} is created on the first
  // upload (its id then kept in stored settings under "_ranking_id_") and updated from then on. Only
  // this device may update it (the back end checks its owner); an id of someone else's record finds
  // nothing to update and the upload fails with a warning. One upload runs at a time: asking again
  // meanwhile uploads once more when it ends, with the values of then, so a slow first upload never
  // makes two records.
  // Uploads the player's record; failures are warnings only.
  void RankIn();
  // Starts a ranking fetch (upload, count of higher scores, top 取得ランキングの長さ rows) and returns at
  // once with (true, username, SeasonHighScore). The fetch is complete when WaitCountRank and
  // WaitFindrank are both true; answers to a fetch that was reset since are ignored.
  std::tuple<bool, std::string, int> GetRanking();
  // (true, Rank_PlayerRank, Rank_rName, Rank_rScore) if neither request of the fetch failed; otherwise
  // (false, 0, {}, {}). Names and scores are parallel, best first.
  [[nodiscard]] std::tuple<bool, int, std::vector<std::string>, std::vector<int>> GetRankingData() const;
  // Clears the state of a ranking fetch (Rank_PlayerRank keeps its value).
  void RankDataReSet();
  // Starts GetRankI(l): finds the player's rank (0 when the lookup fails), sets King_Rank and isKing,
  // then calls "ReturnRank" with it on l. A null l does nothing but say so.
  void GetRank(engine::GameObject* l);
  engine::Routine GetRankI(engine::Ref<engine::GameObject> l);
  // A new season for this player: no record yet (the old one stays on the back end), SeasonHighScore 0,
  // the score record saved.
  void NextSeason();
  // The state of the lobby-start lookup (isOnline): 0 waiting, 1 failed, 2 done.
  [[nodiscard]] int onlineState() const { return isOnline; }

  // ---- feedback and present codes ----
  // Sends {Text: comment, Name: username} as a "FeedBack" record and returns at once. On success 2 gems
  // are taken (the stars record is not saved here), l's dimmer hidden and "Succeeded in sending" shown;
  // on failure nothing is taken, l shows its network-failure panel and hides its dimmer. A listener
  // destroyed meanwhile is not told.
  void SendFeedBack(std::string comment, FeedbackListener& l);
  [[nodiscard]] bool isCodeDone(int i) const;
  // Appends i to DoneCode (twice is kept twice) and saves the settings record at once.
  void AddDoneCode(int i);

 private:
  [[nodiscard]] WallTime Now() const { return wallClock_->Now(); }
  [[nodiscard]] long long PeriodsElapsed(WallTime now) const;
  [[nodiscard]] platform::backend::BackendClient& Backend();
  void Upload(bool fromRankIn);
  void Uploaded(const std::optional<platform::backend::BackendError>& error,
                const platform::backend::BackendObject& record, const std::string& storedId, int season);

  int Coin = 0;
  int Level = 0;
  int XP = 0;
  int MaxXP = 50;
  int Gem = 0;
  int Energy = 3;
  int MaxEnergy = 5;

 public:
  std::vector<items::ItemRef> AllItemList;  // the catalogue in id order (scene)
  std::vector<items::ItemRef> Deck;
  std::vector<int> DeckItemsCount;
  int DeckSize = 0;
  std::vector<items::ItemRef> Inventry;
  std::vector<int> InventryItemsCount;

 private:
  mutable std::unordered_map<const items::Items*, int> catalogueIndex_;  // AllItemList's, for TItemsToItemID
  FileSave fileSave{FileFormat::Binary};
  Cryptography cryptography;

 public:
  int EnergyGetTime;  // minutes per regenerated energy point, above 0 (scene)

 private:
  WallTime LastMaxTime{};
  int GetEnfromLast = 0;
  bool isEnergyMax = false;

 public:
  std::string username;
  std::string rankingid;
  int HighScore = 0;
  int SeasonHighScore = 0;

 private:
  const std::string userNameKey = "_user_name_";
  const std::string rankingidKey = "_ranking_id_";

 public:
  int 取得ランキングの長さ = 50;

 private:
  bool Rank_Success = true;
  int Rank_PlayerRank = 0;
  std::vector<std::string> Rank_rName;
  std::vector<int> Rank_rScore;

 public:
  bool WaitCountRank = false;
  bool WaitFindrank = false;
  bool isKing = false;
  int King_Rank = 0;

 private:
  int isOnline = 0;

 public:
  std::vector<int> DoneCode;

 private:
  std::shared_ptr<const WallClock> wallClock_ = std::make_shared<SystemWallClock>();
  bool uploading_ = false;        // an upload is in flight
  bool uploadAgain_ = false;      // another was asked for meanwhile
  bool uploadAgainLogs_ = false;  // ... by RankIn, which logs the record it creates
  int season_ = 0;                // NextSeason calls so far: a create of an earlier season is not kept
  int rankingFetch_ = 0;          // RankDataReSet calls so far: answers of an older fetch are dropped
};

}  // namespace data
