/*
 * Checks how rows are planned by feeding the rules a written list of draws and comparing the coin
 * lane, the obstacle choices and the state kept for later rows. A row takes its draws in a fixed
 * order: the coin lane, then obstacles or not (0 means obstacles), then a choice for the left,
 * middle and right lane, and one more lane when all three are walls. A script must follow that
 * order, and used() shows that no draw was left over.
 */
#include "run/row_rules.h"

#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <stdexcept>

namespace {

// Dice that give the draws a test writes, in order.
class ScriptedDice final : public run::Dice {
 public:
  ScriptedDice(std::initializer_list<int> draws) : draws_(draws) {}
  // An EXPECT does not leave the function, so an exhausted script returns the lower bound instead
  // of popping an empty deque. The range checks catch many scripts that have slipped out of step
  // with the rules.
  int Range(int lower, int upperExclusive) override {
    EXPECT_FALSE(draws_.empty()) << "more draws than scripted";
    if (draws_.empty()) return lower;
    const int v = draws_.front();
    draws_.pop_front();
    EXPECT_GE(v, lower);
    EXPECT_LT(v, upperExclusive);
    return v;
  }
  [[nodiscard]] bool used() const { return draws_.empty(); }

 private:
  std::deque<int> draws_;
};

// The scene's table: choice k spawns pool k (so pool 9 is choice 9), ten choices.
std::vector<int> Identity() { return {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}; }

struct CoinCase {
  int previous;
  int draw;
  int expected;
};

class CoinLaneTest : public ::testing::TestWithParam<CoinCase> {};

// Draw 0 steps left and 1 steps right, and the other draws tried stay put. At an edge both lead
// back to the centre: from -1, draws 0 and 1 each give 0.
TEST_P(CoinLaneTest, WandersOneLaneAtATime) {
  const CoinCase c = GetParam();
  ScriptedDice dice{c.draw};
  std::array<int, 3> judge{};
  bool free = false;
  // The lane starts at 7, which is no lane, so a rule that wrote nothing would fail.
  int lane = 7, previous = c.previous;
  std::vector<int> roring{0, 0, 0};
  run::RowRules(dice).DrawCoinLane({judge, free, lane, previous, roring});
  EXPECT_EQ(lane, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Draws, CoinLaneTest,
                         ::testing::Values(CoinCase{0, 0, -1}, CoinCase{0, 1, 1}, CoinCase{0, 2, 0}, CoinCase{0, 19, 0},
                                           CoinCase{-1, 0, 0}, CoinCase{-1, 1, 0}, CoinCase{-1, 2, -1},
                                           CoinCase{1, 1, 0}, CoinCase{1, 19, 1}));

// The flag uses up the obstacle draw but no choices are drawn, and it is cleared so that it frees
// one row only.
TEST(RowGenerator, AFreeRowFlagSkipsAnObstacleDrawOfZero) {
  ScriptedDice dice{5, 0};
  run::RowGenerator g(dice, Identity());
  g.次空 = true;
  EXPECT_FALSE(g.Next().obstacles);
  EXPECT_FALSE(g.次空);
  EXPECT_TRUE(dice.used());
}

struct ObstacleCase {
  std::array<int, 3> draws;
  bool nextRowFree;
};

class ObstacleRowTest : public ::testing::TestWithParam<ObstacleCase> {};

// A single 3, 4 or 6 is enough to set the flag, whichever lane it falls on.
TEST_P(ObstacleRowTest, LongTallAndWallSetsKeepTheNextRowFree) {
  const ObstacleCase c = GetParam();
  ScriptedDice dice{5, 0, c.draws[0], c.draws[1], c.draws[2]};
  run::RowGenerator g(dice, Identity());
  const run::PlannedRow row = g.Next();
  ASSERT_TRUE(row.obstacles);
  EXPECT_EQ(row.choice, c.draws);
  EXPECT_EQ(g.次空, c.nextRowFree);
  EXPECT_TRUE(dice.used());
}

INSTANTIATE_TEST_SUITE_P(Choices, ObstacleRowTest,
                         ::testing::Values(ObstacleCase{{0, 1, 2}, false}, ObstacleCase{{3, 0, 0}, true},
                                           ObstacleCase{{0, 4, 0}, true}, ObstacleCase{{0, 0, 6}, true},
                                           ObstacleCase{{7, 1, 5}, true}, ObstacleCase{{8, 8, 9}, false},
                                           ObstacleCase{{6, 7, 2}, true}));

// The fourth draw picks the lane that turns into 8: lane 1 makes 6, 7, 6 into 6, 8, 6. The two
// walls left still keep the next row free.
TEST(RowGenerator, ThreeWallsBecomeOneSlotGate) {
  for (int lane = 0; lane < 3; ++lane) {
    ScriptedDice dice{5, 0, 6, 7, 6, lane};
    run::RowGenerator g(dice, Identity());
    const run::PlannedRow row = g.Next();
    std::array<int, 3> expected{6, 7, 6};
    expected[static_cast<size_t>(lane)] = 8;
    EXPECT_EQ(row.choice, expected) << "lane " << lane;
    EXPECT_TRUE(g.次空);
    EXPECT_TRUE(dice.used());
  }
}

// The boulder's own row sets the count to 3 without using it up. A held lane still takes its draw,
// which is replaced by -1, so each obstacle row in the script lists three choices.
TEST(RowGenerator, ABoulderKeepsItsLaneFreeForThreeObstacleRowsOnly) {
  ScriptedDice dice{
      5, 0, 9, 0, 1,  // obstacle row: boulder left
      5, 3,           // coins only: does not count down
      5, 0, 2, 2, 2,  // obstacle rows 1 to 3 after it: left held free
      5, 0, 1, 1, 1,  //
      5, 0, 0, 0, 0,  //
      5, 0, 5, 5, 5,  // the fourth: left lane back
  };
  run::RowGenerator g(dice, Identity());
  EXPECT_EQ(g.Next().choice, (std::array<int, 3>{9, 0, 1}));
  EXPECT_EQ(g.Roring, (std::vector<int>{3, 0, 0}));
  EXPECT_FALSE(g.Next().obstacles);
  EXPECT_EQ(g.Roring, (std::vector<int>{3, 0, 0}));
  EXPECT_EQ(g.Next().choice, (std::array<int, 3>{-1, 2, 2}));
  EXPECT_EQ(g.Next().choice, (std::array<int, 3>{-1, 1, 1}));
  EXPECT_EQ(g.Next().choice, (std::array<int, 3>{-1, 0, 0}));
  EXPECT_EQ(g.Roring, (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(g.Next().choice, (std::array<int, 3>{5, 5, 5}));
  EXPECT_TRUE(dice.used());
}

// Choice 0 leads to pool 9 in this table, and that alone must start the count.
TEST(RowGenerator, TheBoulderRuleFollowsThePoolNumberNotTheChoice) {
  ScriptedDice dice{5, 0, 0, 1, 2};
  run::RowGenerator g(dice, {9, 3, 3, 3, 3, 3, 3, 3, 3});
  EXPECT_EQ(g.Next().pool, (std::array<int, 3>{9, 3, 3}));
  EXPECT_EQ(g.Roring, (std::vector<int>{3, 0, 0}));
}

TEST(RowGenerator, AChoiceOutsideTheTableIsAnOutOfRangeFailure) {
  ScriptedDice dice{5, 0, 6, 6, 6, 1};  // three walls: the middle becomes 8, past a table of 8
  run::RowGenerator g(dice, {0, 1, 2, 3, 4, 5, 6, 7});
  EXPECT_THROW(g.Next(), std::out_of_range);
}

TEST(SeededDice, DrawsLikeTheEnginesGenerator) {
  run::SeededDice a(7), b(7);
  for (int i = 0; i < 100; ++i) {
    const int v = a.Range(0, 20);
    EXPECT_EQ(v, b.Range(0, 20));
    EXPECT_GE(v, 0);
    EXPECT_LT(v, 20);
  }
  // An empty range gives its lower bound.
  EXPECT_EQ(a.Range(3, 3), 3);
}

}  // namespace
