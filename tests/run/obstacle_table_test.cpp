// The obstacle table with the real row generator: 100,000 rows, every obstacle row leaves a lane
// without a wall, and the rows after long, tall and wall sets stay free.

#include <gtest/gtest.h>

#include <array>
#include <set>

#include "run/row_rules.h"
#include "run/track_survey.h"
#include "scenes/track_templates.h"

namespace {

bool IsWall(int pool) {
  const scenes::ObstacleChoice* c = scenes::ChoiceOfPool(pool);
  return c != nullptr && c->passage == run::Passage::Wall;
}

TEST(ObstacleTable, HasTheChoicesTheRowRulesNeed) {
  const std::vector<int> table = scenes::ObjectsSetNo();
  ASSERT_GE(table.size(), static_cast<size_t>(run::kRowChoicesNeeded));
  EXPECT_TRUE(IsWall(table[6]));
  EXPECT_TRUE(IsWall(table[7]));
  EXPECT_FALSE(IsWall(table[8]));  // what one of three walls becomes
  std::set<int> pools(table.begin(), table.end());
  EXPECT_TRUE(pools.count(run::kAnimatedPool));
  EXPECT_TRUE(pools.count(run::kRollingPool));
  EXPECT_FALSE(pools.count(scenes::kCoinSetPool));
  EXPECT_FALSE(pools.count(scenes::kBreakFxPool));
  for (const scenes::ObstacleChoice& c : scenes::kObstacleTable)
    if (c.choice != 6 && c.choice != 7) {
      EXPECT_NE(c.passage, run::Passage::Wall) << c.name;
    }
}

TEST(ObstacleTable, EveryObstacleRowOfAHundredThousandLeavesALaneWithoutAWall) {
  run::SeededDice dice(20261223);
  run::RowGenerator generator(dice, scenes::ObjectsSetNo());
  int obstacleRows = 0, slotGates = 0;
  bool previousForbidsNext = false;
  std::array<int, 3> rollingLeft{0, 0, 0};
  for (int row = 0; row < 100000; ++row) {
    const run::PlannedRow r = generator.Next();
    if (previousForbidsNext) {
      EXPECT_FALSE(r.obstacles) << "row " << row << " follows a long, tall or wall set";
    }
    if (!r.obstacles) {
      previousForbidsNext = false;
      continue;
    }
    ++obstacleRows;
    int walls = 0;
    previousForbidsNext = false;
    for (int lane = 0; lane < 3; ++lane) {
      const int choice = r.choice[static_cast<size_t>(lane)];
      if (rollingLeft[static_cast<size_t>(lane)] > 0) {
        EXPECT_EQ(choice, -1) << "row " << row << ": lane " << lane << " is kept free after a boulder";
        --rollingLeft[static_cast<size_t>(lane)];
      }
      if (choice < 0) continue;
      if (IsWall(r.pool[static_cast<size_t>(lane)])) ++walls;
      if (choice == 3 || choice == 4 || choice == 6 || choice == 7) previousForbidsNext = true;
      if (r.pool[static_cast<size_t>(lane)] == run::kRollingPool) rollingLeft[static_cast<size_t>(lane)] = 3;
      if (choice == 8) ++slotGates;
    }
    EXPECT_LT(walls, 3) << "row " << row;
  }
  // About one row in seven has obstacles, fewer because some rows must stay free.
  EXPECT_GT(obstacleRows, 100000 / 9);
  EXPECT_LT(obstacleRows, 100000 / 7 + 500);
  EXPECT_GT(slotGates, 0);
}

}  // namespace
