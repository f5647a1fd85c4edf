#pragma once
// The rules that fill a row of the track: where its coins go and which obstacles it gets.
//
// The director keeps the generator's state in its own fields (judge, 次空, CoinLane, PreviousCoinLane,
// Roring) and spawns what the rules decide, step by step, so that a failing spawn abandons the rest of
// its row exactly where it happens. RowGenerator runs the same rules on a state of its own, for tests
// and tools that want whole rows without a scene.
//
// Choices (positions in the director's ObjectsSetNo) with a meaning for the rules:
//   6, 7  walls: they and 3, 4 (long or tall sets) keep the next row free of obstacles
//   8     what one of three walls becomes, so that a row always leaves a lane without a wall
// Pool number 9 (the rolling boulder) keeps its lane free for the next three obstacle rows.

#include <array>
#include <cstdint>
#include <random>
#include <vector>

namespace run {

inline constexpr int kRollingPool = 9;      // the boulder
inline constexpr int kAnimatedPool = 5;     // the rover
inline constexpr int kRollingLaneRows = 3;  // obstacle rows its lane stays free
inline constexpr int kRowChoicesNeeded = 9; // the rules use choices 0 to 8

// Random integers in [lower, upper), like engine::Random::Range.
class Dice {
 public:
  virtual ~Dice() = default;
  virtual int Range(int lower, int upperExclusive) = 0;
};

// The engine's one seeded generator (what the game uses).
class EngineDice final : public Dice {
 public:
  int Range(int lower, int upperExclusive) override;
};

// A generator of its own, drawing exactly as the engine does, for tests and tools.
class SeededDice final : public Dice {
 public:
  explicit SeededDice(std::uint32_t seed) : generator_(seed) {}
  int Range(int lower, int upperExclusive) override;

 private:
  std::mt19937 generator_;
};

// The generator's state, as the director's fields.
struct RowFields {
  std::array<int, 3>& judge;
  bool& 次空;
  int& CoinLane;
  int& PreviousCoinLane;
  std::vector<int>& Roring;  // three entries; another length is an out-of-range failure
};

class RowRules {
 public:
  explicit RowRules(Dice& dice) : dice_(&dice) {}

  // CoinLane from PreviousCoinLane: from the centre it leaves with 1/20 to each side, from a side it
  // comes back with 1/10, and it never jumps from one side to the other. One draw.
  void DrawCoinLane(const RowFields& f) const;
  // One draw decides whether the row gets obstacles (1 in 7, never right after a row that forbids it);
  // then one draw per lane fills judge. True for an obstacle row. Leaves 次空 set for the next row.
  bool DrawObstacleRow(const RowFields& f, int choiceCount) const;
  // True when `lane` must stay empty after a boulder (and counts that row down).
  [[nodiscard]] static bool LaneHeldFree(const RowFields& f, int lane);
  // After spawning pool `poolNumber` in `lane`.
  static void Spawned(const RowFields& f, int lane, int poolNumber);
  static void EndRow(const RowFields& f) { f.PreviousCoinLane = f.CoinLane; }

 private:
  Dice* dice_;
};

// What one row holds.
struct PlannedRow {
  int coinLane = 0;                   // -1, 0, 1
  bool obstacles = false;             // an obstacle row (its lanes may still all be held free)
  std::array<int, 3> choice{-1, -1, -1};  // per obstacle lane 0..2; -1: nothing there
  std::array<int, 3> pool{-1, -1, -1};
};

// The rules on a state of their own: rows one after the other, as the director would spawn them.
class RowGenerator {
 public:
  RowGenerator(Dice& dice, std::vector<int> objectsSetNo);
  // Throws std::out_of_range for a choice outside the table, as the director's row would fail.
  PlannedRow Next();

  std::array<int, 3> judge{};
  bool 次空 = false;
  int CoinLane = 0;
  int PreviousCoinLane = 0;
  std::vector<int> Roring{0, 0, 0};

 private:
  RowRules rules_;
  std::vector<int> objectsSetNo_;
};

}  // namespace run
