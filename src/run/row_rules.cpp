/*
 * Decides what a row holds by writing through references to state the caller owns, so the same
 * rules serve the director's fields and RowGenerator's members. A row goes through DrawCoinLane,
 * then DrawObstacleRow, then LaneHeldFree and Spawned for the lanes of an obstacle row, and last
 * EndRow. The results depend on the order in which numbers are drawn from the Dice.
 */
#include "run/row_rules.h"

#include <algorithm>

#include "engine/core/random.h"

namespace run {

int EngineDice::Range(int lower, int upperExclusive) { return engine::Random::Range(lower, upperExclusive); }

int SeededDice::Range(int lower, int upperExclusive) {
  // An empty range returns its lower bound without a draw; the distribution below requires its
  // bounds in order.
  if (upperExclusive <= lower) return lower;
  std::uniform_int_distribution<int> d(lower, upperExclusive - 1);
  return d(generator_);
}

void RowRules::DrawCoinLane(const RowFields& f) const {
  f.CoinLane = f.PreviousCoinLane;
  const int r = dice_->Range(0, 20);
  if (f.PreviousCoinLane == 0) {
    if (r == 1) f.CoinLane = 1;
    if (r == 0) f.CoinLane = -1;
  } else if (r == 0 || r == 1) {
    f.CoinLane = 0;
  }
}

namespace {
bool IsWall(int choice) { return choice == 6 || choice == 7; }
}  // namespace

bool RowRules::DrawObstacleRow(const RowFields& f, int choiceCount) const {
  const int draw = dice_->Range(0, 7);
  // The draw above is spent even when 次空 forbids obstacles, and clearing the flag makes it block
  // one row only.
  if (draw != 0 || f.次空) {
    f.次空 = false;
    return false;
  }
  f.次空 = false;
  for (int& choice : f.judge) {
    choice = dice_->Range(0, choiceCount);
    if (IsWall(choice)) f.次空 = true;
  }
  // With judge at 6, 7, 6, a draw of 1 gives 6, 8, 6; 次空 stays set from the walls drawn.
  if (std::all_of(f.judge.begin(), f.judge.end(), IsWall)) f.judge[static_cast<size_t>(dice_->Range(0, 3))] = 8;
  if (std::any_of(f.judge.begin(), f.judge.end(), [](int c) { return c == 3 || c == 4; })) f.次空 = true;
  return true;
}

bool RowRules::LaneHeldFree(const RowFields& f, int lane) {
  int& left = f.Roring.at(static_cast<size_t>(lane));
  if (left == 0) return false;
  left -= 1;
  return true;
}

void RowRules::Spawned(const RowFields& f, int lane, int poolNumber) {
  if (poolNumber == kRollingPool) f.Roring.at(static_cast<size_t>(lane)) = kRollingLaneRows;
}

RowGenerator::RowGenerator(Dice& dice, std::vector<int> objectsSetNo)
    : rules_(dice), objectsSetNo_(std::move(objectsSetNo)) {}

PlannedRow RowGenerator::Next() {
  const RowFields f{judge, 次空, CoinLane, PreviousCoinLane, Roring};
  PlannedRow row;
  rules_.DrawCoinLane(f);
  row.coinLane = CoinLane;
  row.obstacles = rules_.DrawObstacleRow(f, static_cast<int>(objectsSetNo_.size()));
  if (row.obstacles) {
    for (int lane = 0; lane < 3; ++lane) {
      // A held lane has already had its choice drawn, so a wall there still counts towards 次空.
      if (RowRules::LaneHeldFree(f, lane)) continue;
      const int choice = judge[static_cast<size_t>(lane)];
      const int pool = objectsSetNo_.at(static_cast<size_t>(choice));
      row.choice[static_cast<size_t>(lane)] = choice;
      row.pool[static_cast<size_t>(lane)] = pool;
      RowRules::Spawned(f, lane, pool);
    }
  }
  RowRules::EndRow(f);
  return row;
}

}  // namespace run
