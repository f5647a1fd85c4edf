// Every way a start can find the save files, and that each leaves a whole profile.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <limits>
#include <random>

#include "data/save_records.h"
#include "engine/core/background_saves.h"
#include "profile_fixture.h"

namespace {

using test_support::ReadFile;
using test_support::WriteFile;

// Each test lays out save files, calls Start, which loads them into a new store, and checks what
// that store holds. Start replaces the engine, so a store reference from an earlier Start is not
// read after the next one.
class ProfileLoadTest : public test_support::ProfileTest {
 protected:
  // A profile a player might have: a deck of two slots, three owned items, a score.
  void StorePlayedProfile() {
    // Arguments are deck ids, slots, inventory ids and their counts. Items 0, 1, 2 are owned 3, 2,
    // 1 times, so the deck {1, 0} must load with counts {2, 3}.
    Store(data::SaveData_Items({1, 0}, 2, {0, 1, 2}, {3, 2, 1}), data::kItemsFile);
    // In order: gold, level, XP, MaxXP, gems, energy and energy cap.
    Store(data::SaveData_Stars(20, 7, 11, 182, 4, 2, 5), data::kStarsFile);
    Store(data::SaveData_Score(3000, 1200), data::kScoreFile);
  }
  void ExpectPlayedItems(const data::DataManeger& store) const {
    EXPECT_EQ(store.Deck, (std::vector<items::ItemRef>{Item(1), Item(0)}));
    EXPECT_EQ(store.DeckItemsCount, (std::vector<int>{2, 3})) << "deck counts follow the inventory";
    EXPECT_EQ(store.DeckSize, 2);
    EXPECT_EQ(store.Inventry, (std::vector<items::ItemRef>{Item(0), Item(1), Item(2)}));
    EXPECT_EQ(store.InventryItemsCount, (std::vector<int>{3, 2, 1}));
  }
  void ExpectPlayedStars(data::DataManeger& store) const {
    EXPECT_EQ(store.GetCoin(), 20);
    EXPECT_EQ(store.GetLevel(), 7);
    EXPECT_EQ(store.GetXP(), 11);
    EXPECT_EQ(store.GetGem(), 4);
    EXPECT_EQ(store.GetEnergy(), 2);
    EXPECT_EQ(store.GetMaxEnergy(), 5);
  }
  static void ExpectNewPlayer(data::DataManeger& store) {
    EXPECT_EQ(store.GetLevel(), 0);
    EXPECT_EQ(store.GetXP(), 0);
    EXPECT_EQ(store.GetMaxXP(), 50);
    EXPECT_EQ(store.GetCoin(), 0);
    EXPECT_EQ(store.GetGem(), 0);
    EXPECT_EQ(store.GetEnergy(), 3);
    EXPECT_EQ(store.GetMaxEnergy(), 5);
    EXPECT_TRUE(store.Deck.empty());
    EXPECT_TRUE(store.DeckItemsCount.empty());
    EXPECT_EQ(store.DeckSize, 1);
  }
};

// With neither items nor stars file this is a first start, which writes those two at once but no
// score. The score file comes with the second start, as the next test shows.
TEST_F(ProfileLoadTest, FirstStartWritesItemsAndStarsOnly) {
  data::DataManeger& store = Start();
  EXPECT_TRUE(engine::Log::Contains("SaveData was broken!"));
  ExpectNewPlayer(store);
  EXPECT_TRUE(std::filesystem::exists(File(data::kItemsFile)));
  EXPECT_TRUE(std::filesystem::exists(File(data::kStarsFile)));
  EXPECT_FALSE(std::filesystem::exists(File(data::kScoreFile)));
}

// Two starts over one data folder, each running a frame: only the first is a first start, and after
// the second all four files exist and hold the same profile.
TEST_F(ProfileLoadTest, SecondStartReadsTheFirstStartsFilesAndWritesTheRest) {
  (void)Start();
  // By the end of this frame the settings are saved, which the second start relies on to report no
  // broken settings.
  engine_->Frame(0.02f);
  EXPECT_TRUE(engine::Log::Contains("Saved SettingsData!0"));
  // Otherwise the first start's broken message would still be in the log and fail the check below.
  engine::Log::ClearCaptured();
  data::DataManeger& store = Start();
  engine_->Frame(0.02f);
  EXPECT_FALSE(engine::Log::Contains("SaveData was broken!"));
  EXPECT_FALSE(engine::Log::Contains("SettingData was broken!!"));
  ExpectNewPlayer(store);
  EXPECT_EQ(store.HighScore, 0);
  EXPECT_TRUE(engine::Log::Contains("Saved ScoreData!"));
  for (std::string_view file : {data::kItemsFile, data::kStarsFile, data::kSettingsFile, data::kScoreFile})
    EXPECT_TRUE(std::filesystem::exists(File(file))) << file;
  ExpectNewPlayer(Start());
}

TEST_F(ProfileLoadTest, AWholeProfileSurvivesARestart) {
  StorePlayedProfile();
  data::DataManeger& store = Start();
  EXPECT_FALSE(engine::Log::Contains("SaveData was broken!"));
  ExpectPlayedItems(store);
  ExpectPlayedStars(store);
  EXPECT_EQ(store.HighScore, 3000);
  EXPECT_TRUE(engine::Log::Contains("HighScore:3000 SeasonHighScore:1200"));

  // Until here the files came from the fixture's Store; now the store's own saves write them, and
  // the next start must read the same profile back.
  store.SaveItemsData();
  store.SaveStarsData();
  store.SaveScoreData();
  const std::string items = ReadFile(File(data::kItemsFile));
  data::DataManeger& again = Start();
  ExpectPlayedItems(again);
  ExpectPlayedStars(again);
  EXPECT_EQ(again.SeasonHighScore, 1200);
  again.SaveItemsData();
  EXPECT_EQ(ReadFile(File(data::kItemsFile)), items) << "the same profile gives the same bytes";
}

// Items and stars are present, so this is no first start, and the score is written without waiting
// for a frame or a later start.
TEST_F(ProfileLoadTest, MissingScoreFileGivesZeroScoresAndIsWrittenAtOnce) {
  StorePlayedProfile();
  std::filesystem::remove(File(data::kScoreFile));
  data::DataManeger& store = Start();
  ExpectPlayedStars(store);
  EXPECT_EQ(store.HighScore, 0);
  EXPECT_EQ(store.SeasonHighScore, 0);
  EXPECT_TRUE(std::filesystem::exists(File(data::kScoreFile)));
}

// Only a start with neither file is a first start. Before, a lost items (or stars) file also wiped the
// other, readable record: coins 5000 to 0, level 10 to 0.
TEST_F(ProfileLoadTest, ALostItemsOrStarsFileResetsThatRecordAloneWithAWarning) {
  for (std::string_view lost : {data::kItemsFile, data::kStarsFile}) {
    SCOPED_TRACE(lost);
    // Rewrites all three files, so the second round does not inherit the record reset in the
    // first.
    StorePlayedProfile();
    std::filesystem::remove(File(lost));
    engine::Log::ClearCaptured();
    data::DataManeger& store = Start();
    EXPECT_FALSE(engine::Log::Contains("SaveData was broken!"));
    EXPECT_TRUE(engine::Log::Contains("is missing; that record starts afresh"));
    if (lost == data::kItemsFile) {
      ExpectPlayedStars(store);
      EXPECT_TRUE(store.Inventry.empty());
      EXPECT_EQ(store.DeckSize, 1);
    } else {
      ExpectPlayedItems(store);
      EXPECT_EQ(store.GetCoin(), 0);
      EXPECT_EQ(store.GetLevel(), 0);
    }
    EXPECT_EQ(store.HighScore, 3000) << "the score is read as usual";
    EXPECT_TRUE(std::filesystem::exists(File(lost))) << "the fresh record is written at once";
    // The record that was not lost must also outlive the save of the fresh one, so it is checked
    // again after another start.
    if (lost == data::kItemsFile) ExpectPlayedStars(Start()); else ExpectPlayedItems(Start());
  }
}

// The fixed seed gives the same bytes on every run, so a failure can be repeated.
std::string RandomBytes(std::size_t n) {
  std::mt19937 random(1234);
  std::string bytes(n, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  return bytes;
}

// A damaged file is kept as NAME.bad, its record starts afresh and is written anew, and the other
// records still load.
TEST_F(ProfileLoadTest, ADamagedFileIsKeptAndOnlyItsRecordStartsFresh) {
  // make spoils one file of a whole profile. A null keptAs means the .bad copy is compared byte
  // for byte with the damaged file.
  struct Damage {
    const char* what;
    std::function<void(ProfileLoadTest&, std::string_view)> make;
    // Whatever is not a regular file is moved aside whole instead of copied: this tells it is there.
    std::function<bool(const std::filesystem::path&)> keptAs = nullptr;
  };
  const auto isFifo = [](const std::filesystem::path& p) { return std::filesystem::is_fifo(p); };
  const auto isFolder = [](const std::filesystem::path& p) { return std::filesystem::is_directory(p); };
  // is_symlink looks at the link itself; is_fifo and is_directory would follow it to its target.
  const auto isLink = [](const std::filesystem::path& p) { return std::filesystem::is_symlink(p); };
  const Damage damages[] = {
      {"truncated",
       [](ProfileLoadTest& t, std::string_view f) {
         const std::string whole = ReadFile(t.File(f));
         WriteFile(t.File(f), whole.substr(0, whole.size() / 2));
       }},
      {"random bytes",
       [](ProfileLoadTest& t, std::string_view f) { WriteFile(t.File(f), RandomBytes(300)); }},
      {"zero bytes", [](ProfileLoadTest& t, std::string_view f) { WriteFile(t.File(f), ""); }},
      {"an empty string", [](ProfileLoadTest& t, std::string_view f) { t.StoreText("", f); }},
      {"another password",
       [](ProfileLoadTest& t, std::string_view f) { t.Store(data::SaveData_Score(1, 1), f, "other"); }},
      {"another record",
       [](ProfileLoadTest& t, std::string_view f) { t.Store(data::SaveData_Settings("x", 1, {}), f); }},
      {"50 MB", [](ProfileLoadTest& t, std::string_view f) {
         // 50u << 20 is 52,428,800 bytes, after 300 random ones so that the file does not begin
         // like a save.
         WriteFile(t.File(f), RandomBytes(300) + std::string(50u << 20, '\x5A'));
       }},
      // Not files at all: reading them must neither block nor read without end.
      {"a FIFO",
       [](ProfileLoadTest& t, std::string_view f) {
         // mkfifo fails on a name already in use, so the file goes first.
         std::filesystem::remove(t.File(f));
         ASSERT_EQ(::mkfifo(t.File(f).c_str(), 0600), 0);
       },
       isFifo},
      {"a folder",
       [](ProfileLoadTest& t, std::string_view f) {
         std::filesystem::remove(t.File(f));
         // A plain remove fails on a folder with something in it, so this shows the whole folder
         // being moved aside.
         std::filesystem::create_directories(t.File(f) / "inside");
       },
       isFolder},
      {"a link to /dev/zero",
       [](ProfileLoadTest& t, std::string_view f) {
         std::filesystem::remove(t.File(f));
         std::filesystem::create_symlink("/dev/zero", t.File(f));
       },
       isLink},
  };
  // Ten kinds of damage on three files make 30 rounds, each from a new folder.
  for (const Damage& damage : damages) {
    for (std::string_view file : {data::kItemsFile, data::kStarsFile, data::kScoreFile}) {
      SCOPED_TRACE(std::string(damage.what) + " in " + std::string(file));
      // Saves still queued by the previous round could otherwise land in the new folder, over the
      // files prepared there.
      engine::WaitForBackgroundSaves();
      // Also clears the last round's .bad entry; left behind, it would take the name and push this
      // round's copy to .bad.2.
      std::filesystem::remove_all(folder_);
      std::filesystem::create_directories(folder_);
      StorePlayedProfile();
      damage.make(*this, file);
      // Taken before Start replaces the file. Opening a FIFO with no writer would block and
      // /dev/zero has no end, so those kinds are not read.
      const std::string damaged = damage.keptAs ? "" : ReadFile(File(file));
      engine::Log::ClearCaptured();

      data::DataManeger& store = Start();
      // A damaged file still counts as present, so this is not a first start and the other records
      // are kept.
      EXPECT_FALSE(engine::Log::Contains("SaveData was broken!"));
      if (damage.keptAs)
        EXPECT_TRUE(damage.keptAs(File(file).string() + ".bad"));
      else
        EXPECT_EQ(ReadFile(File(file).string() + ".bad"), damaged);
      if (file == data::kItemsFile) {
        EXPECT_TRUE(store.Deck.empty());
        EXPECT_TRUE(store.Inventry.empty());
        EXPECT_EQ(store.DeckSize, 1);
      } else {
        ExpectPlayedItems(store);
      }
      if (file == data::kStarsFile) {
        EXPECT_EQ(store.GetCoin(), 0);
        EXPECT_EQ(store.GetLevel(), 0);
        EXPECT_EQ(store.GetEnergy(), 3);
      } else {
        ExpectPlayedStars(store);
      }
      EXPECT_EQ(store.HighScore, file == data::kScoreFile ? 0 : 3000);

      engine::Log::ClearCaptured();
      (void)Start();
      EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0) << "the fresh record was written readable";
      // A second copy would mean the freshly written record was itself taken for damaged.
      EXPECT_FALSE(std::filesystem::exists(File(file).string() + ".bad.2"));
    }
  }
}

TEST_F(ProfileLoadTest, AnOlderBadCopyIsNeverOverwritten) {
  StorePlayedProfile();
  WriteFile(File(data::kStarsFile), "first damage");
  (void)Start();
  // The start above put the first damage in .bad and wrote a fresh record; damaging that one finds
  // .bad taken and goes to .bad.2.
  WriteFile(File(data::kStarsFile), "second damage");
  (void)Start();
  EXPECT_EQ(ReadFile(File(data::kStarsFile).string() + ".bad"), "first damage");
  EXPECT_EQ(ReadFile(File(data::kStarsFile).string() + ".bad.2"), "second damage");
}

TEST_F(ProfileLoadTest, ItemIdsOutsideTheCatalogueAreDroppedWithAWarning) {
  // The catalogue has ids 0 to 2, so 9 and -1 go. In the inventory 9 leaves together with its
  // count 5: {1, 9, 2} with {4, 5, 6} becomes {1, 2} with {4, 6}, and item 2 keeps its own 6.
  Store(data::SaveData_Items({9, 1, -1}, 3, {1, 9, 2}, {4, 5, 6}), data::kItemsFile);
  Store(data::SaveData_Stars(5, 1, 0, 53, 0, 3, 5), data::kStarsFile);
  data::DataManeger& store = Start();
  EXPECT_TRUE(engine::Log::Contains("item id 9"));
  EXPECT_TRUE(engine::Log::Contains("item id -1"));
  EXPECT_EQ(store.Deck, std::vector<items::ItemRef>{Item(1)});
  EXPECT_EQ(store.DeckItemsCount, std::vector<int>{4});
  EXPECT_EQ(store.Inventry, (std::vector<items::ItemRef>{Item(1), Item(2)}));
  EXPECT_EQ(store.InventryItemsCount, (std::vector<int>{4, 6}));
  EXPECT_EQ(store.GetCoin(), 5) << "the rest of the profile still loads";
}

// Lists that break the invariants are mended on load: a deck item not owned leaves the deck, an
// inventory entry of count 0 goes, a twice-listed item is counted once with both counts.
TEST_F(ProfileLoadTest, LoadedListsKeepTheInvariants) {
  // Item 0 is listed with 1 and 2, making 3; item 1 has count 0 and item 2 has -1, so both go. Of
  // the deck {2, 0, 1} only item 0 is then still owned.
  Store(data::SaveData_Items({2, 0, 1}, 3, {0, 1, 0, 2}, {1, 0, 2, -1}), data::kItemsFile);
  Store(data::SaveData_Stars(), data::kStarsFile);
  data::DataManeger& store = Start();
  EXPECT_EQ(store.Inventry, std::vector<items::ItemRef>{Item(0)});
  EXPECT_EQ(store.InventryItemsCount, std::vector<int>{3});
  EXPECT_EQ(store.Deck, std::vector<items::ItemRef>{Item(0)});
  EXPECT_EQ(store.DeckItemsCount, std::vector<int>{3});
}

// Before, whatever a save file held was taken as it was: a saved MaxEnergy of -1 locked the player out
// of Go for good, a DeckSize of 0 or 1000 broke the deck editor, a deck could list an item twice.
TEST_F(ProfileLoadTest, LoadedValuesAreBroughtIntoTheirSaneRangesWithAWarning) {
  // Static, so the lambdas need no capture even though EXPECT_EQ takes it by reference.
  static constexpr int kMax = std::numeric_limits<int>::max();
  // expect checks the store after the load; warning is a piece of text that some Warning line must
  // contain.
  struct Case {
    const char* what;
    data::SaveData_Stars stars;
    data::SaveData_Items items;
    std::function<void(data::DataManeger&)> expect;
    const char* warning;  // nullptr: the record is sane and loads without a word
  };
  const Case cases[] = {
      {"negative currencies and progress", data::SaveData_Stars(-5, -3, -7, 50, -2, 2, 5), {},
       [](data::DataManeger& s) {
         EXPECT_EQ(s.GetCoin(), 0);
         EXPECT_EQ(s.GetLevel(), 0);
         EXPECT_EQ(s.GetXP(), 0);
         EXPECT_EQ(s.GetGem(), 0);
       },
       "Gold"},
      {"an energy cap below one", data::SaveData_Stars(0, 0, 0, 50, 0, -1, -1), {},
       [](data::DataManeger& s) {
         // The cap of -1 becomes 1, while the energy of -1 becomes 0 and is not filled up to the
         // cap.
         EXPECT_EQ(s.GetMaxEnergy(), 1);
         EXPECT_EQ(s.GetEnergy(), 0);
       },
       "MaxEnergy"},
      {"a requirement of no experience", data::SaveData_Stars(0, 2, 10, 0, 0, 3, 5), {},
       [](data::DataManeger& s) {
         // A requirement of 0 would count as reached by any gain; here 10 + 1 = 11 XP must leave
         // the level at 2.
         s.AddXP(1);
         EXPECT_EQ(s.GetLevel(), 2) << "no level-up from a zero requirement";
       },
       "MaxXP"},
      {"energy above its cap from level-up bonuses is kept", data::SaveData_Stars(kMax, 3, 0, 74, kMax, 9, 5),
       data::SaveData_Items({}, 1, {}, {}),
       [](data::DataManeger& s) {
         // 9 stays although the cap is 5: the load does not cut energy down to its cap.
         EXPECT_EQ(s.GetEnergy(), 9);
         s.AddCoin(100);
         // Gold already stands at the largest int, so adding 100 must stop there and not wrap
         // round.
         EXPECT_EQ(s.GetCoin(), kMax);
       },
       nullptr},
      {"no deck slot", data::SaveData_Stars(), data::SaveData_Items({}, 0, {}, {}),
       [](data::DataManeger& s) { EXPECT_EQ(s.DeckSize, 1); }, "DeckSize"},
      {"a thousand deck slots", data::SaveData_Stars(), data::SaveData_Items({}, 1000, {}, {}),
       [](data::DataManeger& s) { EXPECT_EQ(s.DeckSize, 10); }, "DeckSize"},
      {"a deck longer than its slots", data::SaveData_Stars(), data::SaveData_Items({0, 1, 2}, 2, {0, 1, 2}, {1, 1, 1}),
       [&](data::DataManeger& s) { EXPECT_EQ(s.Deck, (std::vector<items::ItemRef>{Item(0), Item(1)})); },
       "more items than its 2 slots"},
      {"an item twice in the deck", data::SaveData_Stars(), data::SaveData_Items({1, 1}, 2, {1}, {4}),
       [&](data::DataManeger& s) {
         EXPECT_EQ(s.Deck, std::vector<items::ItemRef>{Item(1)});
         EXPECT_EQ(s.DeckItemsCount, std::vector<int>{4});
       },
       "twice"},
      {"a deck item not owned", data::SaveData_Stars(), data::SaveData_Items({2, 0}, 2, {0}, {1}),
       [&](data::DataManeger& s) { EXPECT_EQ(s.Deck, std::vector<items::ItemRef>{Item(0)}); }, "not owned"},
      {"twice-listed counts that overflow", data::SaveData_Stars(), data::SaveData_Items({}, 1, {0, 0}, {kMax, kMax}),
       [](data::DataManeger& s) { EXPECT_EQ(s.InventryItemsCount, std::vector<int>{kMax}); }, "twice"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Store(c.stars, data::kStarsFile);
    Store(c.items, data::kItemsFile);
    engine::Log::ClearCaptured();
    data::DataManeger& store = Start();
    c.expect(store);
    if (c.warning) {
      // Level and text are matched on the same line, so a message of another level that names the
      // field does not pass.
      bool warned = false;
      for (const engine::LogLine& line : engine::Log::Captured())
        warned |= line.level == engine::LogLevel::Warning && line.text.find(c.warning) != std::string::npos;
      EXPECT_TRUE(warned) << "a warning naming " << c.warning;
    } else {
      for (const engine::LogLine& line : engine::Log::Captured())
        EXPECT_NE(line.level, engine::LogLevel::Warning) << line.text;
    }
  }
}

TEST_F(ProfileLoadTest, AnInventoryWhoseIdsAndCountsDoNotPairIsADamagedFile) {
  StorePlayedProfile();
  // Two ids but one count: nothing tells which id the 5 belongs to, so the whole file is set aside
  // as damaged instead of being mended entry by entry.
  Store(data::SaveData_Items({0}, 1, {0, 1}, {5}), data::kItemsFile);
  data::DataManeger& store = Start();
  EXPECT_TRUE(std::filesystem::exists(File(data::kItemsFile).string() + ".bad"));
  EXPECT_TRUE(store.Inventry.empty());
  ExpectPlayedStars(store);
}

}  // namespace
