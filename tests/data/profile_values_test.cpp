// Currencies, energy accessors and the experience curve.

#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "profile_fixture.h"

namespace {

using data::DataManeger;

// Pins down the profile's numbers: first the requirement curve through a static function that
// needs no store, then level, currency, energy and item counts on a store started by the fixture.
// Where one case would disturb the next, the loop calls Start() again and uses the reference it
// returns. The energy table keeps a single store instead and moves it to each row's starting
// value.
TEST(ExperienceCurve, MatchesTheTable) {
  const std::pair<int, int> table[] = {{0, 50},  {1, 53},  {2, 61},  {3, 74},  {4, 93},   {5, 118},
                                       {6, 147}, {7, 182}, {8, 223}, {9, 269}, {10, 320}, {15, 658}};
  // The table fits 50 + 2.7 * level * level, rounded to the nearest integer with halves going up:
  // level 4 gives 93.2, so 93, and level 5 gives 117.5, so 118.
  for (const auto& [level, needed] : table) EXPECT_EQ(DataManeger::CalculationMaxXP(level), needed) << level;
}

// Before, a saved level of 46,340 made the requirement a float past int's range, converted to about
// -2.1 billion (undefined behaviour): the lobby showed "0/-2147483648".
TEST(ExperienceCurve, ARequirementPastIntsRangeStaysAtTheLargestInt) {
  // By the same formula level 28,300 needs about 2.162 billion, just over the largest int,
  // 2,147,483,647.
  for (int level : {28300, 46340}) EXPECT_EQ(DataManeger::CalculationMaxXP(level), std::numeric_limits<int>::max()) << level;
  // The exact value is 2,116,800,050, but floats of this size lie 128 apart, so the 50 is rounded
  // away.
  EXPECT_EQ(DataManeger::CalculationMaxXP(28000), 2116800000);  // single precision
}

class ProfileValuesTest : public test_support::ProfileTest {
 protected:
  void SetUp() override {
    ProfileTest::SetUp();
    store_ = &Start();
  }
  DataManeger* store_ = nullptr;
};

TEST_F(ProfileValuesTest, AddXpLevelsUpAsSoonAsTheRequirementIsReached) {
  struct Case {
    int amount, level, xp, maxXp;
  };
  // Meeting the requirement exactly levels up and leaves 0. Of 114 points, 50 and 53 pay for two
  // levels and the remaining 11 count towards 61.
  const Case cases[] = {{49, 0, 49, 50}, {50, 1, 0, 53}, {114, 2, 11, 61}, {103, 2, 0, 61}, {0, 0, 0, 50}};
  for (const Case& c : cases) {
    DataManeger& store = Start();
    store.AddXP(c.amount);
    EXPECT_EQ(store.GetLevel(), c.level) << c.amount;
    EXPECT_EQ(store.GetXP(), c.xp) << c.amount;
    EXPECT_EQ(store.GetMaxXP(), c.maxXp) << c.amount;
  }
}

TEST_F(ProfileValuesTest, CurrenciesHaveNoBoundsOfTheirOwn) {
  store_->AddCoin(-30);
  store_->AddGem(7);
  store_->AddGem(-9);
  EXPECT_EQ(store_->GetCoin(), -30);
  EXPECT_EQ(store_->GetGem(), -2);
}

TEST_F(ProfileValuesTest, EnergyIsCappedOnlyByAddEnergy) {
  struct Case {
    const char* what;
    int start;
    std::function<void(DataManeger&)> act;
    int energy;
  };
  // The cap is 5 and applies to the sum, even when energy is spent: 7 - 1 = 6 still drops to 5.
  // There is no floor, so 3 - 5 gives -2.
  const Case cases[] = {
      {"AddEnergy(3) from 4", 4, [](DataManeger& s) { s.AddEnergy(3); }, 5},
      {"AddEnergyWhithOutMax(3) from 4", 4, [](DataManeger& s) { s.AddEnergyWhithOutMax(3); }, 7},
      {"AddEnergy(-1) from 7", 7, [](DataManeger& s) { s.AddEnergy(-1); }, 5},
      {"AddEnergy(-5) from 3", 3, [](DataManeger& s) { s.AddEnergy(-5); }, -2},
      {"EnergyMax from 1", 1, [](DataManeger& s) { s.EnergyMax(); }, 5},
  };
  for (const Case& c : cases) {
    // Adds the difference to the row's start, whatever the previous row left. It takes the
    // uncapped method, since AddEnergy could not reach 7.
    store_->AddEnergyWhithOutMax(c.start - store_->GetEnergy());
    c.act(*store_);
    EXPECT_EQ(store_->GetEnergy(), c.energy) << c.what;
  }
  store_->AddMaxEnergy(2);
  EXPECT_EQ(store_->GetMaxEnergy(), 7);
}

// Before, Gold 2^31-1 plus a run's coins wrapped to about -2.1 billion and was saved (the sanitizer
// build stopped in AddCoin); level, experience and energy wrapped the same way.
TEST_F(ProfileValuesTest, ProfileArithmeticSaturatesAtTheLimitsOfItsType) {
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  struct Case {
    const char* what;
    std::function<void(DataManeger&)> act;
    // A std::function accepts both a pointer to a getter and a lambda, which the experience and
    // owned count rows need.
    std::function<int(DataManeger&)> read;
    int expected;
  };
  const Case cases[] = {
      {"coins up", [](DataManeger& s) { s.AddCoin(kMax); s.AddCoin(500); }, &DataManeger::GetCoin, kMax},
      {"coins down", [](DataManeger& s) { s.AddCoin(kMin); s.AddCoin(-1); }, &DataManeger::GetCoin, kMin},
      {"gems up", [](DataManeger& s) { s.AddGem(kMax); s.AddGem(5); }, &DataManeger::GetGem, kMax},
      {"gems down", [](DataManeger& s) { s.AddGem(kMin); s.AddGem(-5); }, &DataManeger::GetGem, kMin},
      {"energy above the cap", [](DataManeger& s) { s.AddEnergyWhithOutMax(kMax); },
       &DataManeger::GetEnergy, kMax},
      {"energy spent", [](DataManeger& s) { s.AddEnergy(kMin); s.AddEnergy(kMin); }, &DataManeger::GetEnergy, kMin},
      {"capped energy", [](DataManeger& s) { s.AddEnergyWhithOutMax(kMax); s.AddEnergy(1); },
       &DataManeger::GetEnergy, 5},
      {"energy cap", [](DataManeger& s) { s.AddMaxEnergy(kMax); }, &DataManeger::GetMaxEnergy, kMax},
      {"experience", [](DataManeger& s) { s.AddXP(kMax); s.AddXP(kMax); },
       [](DataManeger& s) { return s.GetXP() >= 0 && s.GetLevel() > 0 ? 1 : 0; }, 1},
      {"owned count", [](DataManeger& s) {
         s.GetItem(s.AllItemList[0]);
         // The item is acquired once before its count is raised, so the next GetItem meets an item
         // already owned.
         s.InventryItemsCount[0] = kMax;
         s.GetItem(s.AllItemList[0]);
       }, [](DataManeger& s) { return s.InventryItemsCount[0]; }, kMax},
  };
  for (const Case& c : cases) {
    DataManeger& store = Start();
    c.act(store);
    EXPECT_EQ(c.read(store), c.expected) << c.what;
  }
}

TEST_F(ProfileValuesTest, GetLevelMakesTheRequirementFollowTheCurve) {
  store_->AddXP(50 + 53 + 61);  // level 3
  EXPECT_EQ(store_->GetLevel(), 3);
  EXPECT_EQ(store_->GetMaxXP(), 74);
}

}  // namespace
