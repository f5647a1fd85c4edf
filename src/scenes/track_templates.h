#pragma once
// The game scene's templates: the track's pooled sets (coin set, break effect, obstacle sets) and the
// runner, built from procedural meshes, with the colliders the run relies on.
//
// The obstacle table. The director spawns pool ObjectsSetNo[choice] per obstacle lane; the row rules
// give choices 3, 4, 6, 7 and 8 and pools 5 and 9 their meaning. World units; the ground is y = 0, a
// set is 3 wide on its lane, z is its depth from its front face. The runner's obstacle probe is 1.1
// above its feet standing and 0.1 sliding; a jump clears about 3.6 at its top.
//
//   choice pool  set            solid shape (x × y × z, from y bottom to top)     passed by
//   0      2     Barrier        3.0 × 1.5 × 0.4, 0 to 1.5, safety orange          jump
//   1      3     SlideBar       3.0 × 0.6 × 0.4, 0.8 to 1.4, blue bar on posts    slide
//   2      4     Crates         two crates 1.4 × 1.3 × 1.3 side by side, 0 to 1.3, "BrittleSet" jump
//   3      10    LongPipe       3.0 × 0.8 × 5.0, 0.8 to 1.6, a long pipe           slide (next row free)
//   4      11    TallGantry     3.0 × 4.2 × 0.8, 0.8 to 5.0, a tall frame          slide (next row free)
//   5      5     Rover          2.6 × 1.6 × 2.6, 0 to 1.6, wheels turning          jump
//   6      6     HabitatWall    3.2 × 4.0 × 1.5, 0 to 4.0                          wall: lane change only
//   7      7     LongHabitat    3.2 × 3.5 × 6.0, 0 to 3.5                          wall: lane change only
//   8      8     SlotGate       3.2 × 3.2 × 1.0, 0.8 to 4.0, a wall with a slot   slide (replaces a wall)
//   9      9     Boulder        ball of radius 0.8, 0 to 1.6, rolling              jump (lane kept free)
//
// Pool 0 is the coin set (two coins, 1.75 apart, 1.0 up, triggers tagged "Coin" from the ground to
// 1.5, so a sliding runner collects them), pool 1 the break effect. Solid parts are direct children
// of a set's root, so a broken part is hidden alone and shown again when the set is reused.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/prefab.h"
#include "run/track_survey.h"

namespace scenes {

struct ObstacleChoice {
  int choice;
  int pool;
  std::string_view name;
  run::Passage passage;
};

// The coins' layer. Only the runner listens for coin contacts, so the coins' pairs with the ground they
// stand in and the sets around them are set apart (KeepCoinContactsToTheRunner): never even tested.
inline constexpr int kCoinLayer = 8;
void KeepCoinContactsToTheRunner(engine::Engine& engine);

inline constexpr int kCoinSetPool = 0;
inline constexpr int kBreakFxPool = 1;

inline constexpr ObstacleChoice kObstacleTable[] = {
    {0, 2, "Barrier", run::Passage::Jump},       {1, 3, "SlideBar", run::Passage::Slide},
    {2, 4, "Crates", run::Passage::Jump},        {3, 10, "LongPipe", run::Passage::Slide},
    {4, 11, "TallGantry", run::Passage::Slide},  {5, 5, "Rover", run::Passage::Jump},
    {6, 6, "HabitatWall", run::Passage::Wall},   {7, 7, "LongHabitat", run::Passage::Wall},
    {8, 8, "SlotGate", run::Passage::Slide},     {9, 9, "Boulder", run::Passage::Jump},
};

// The director's ObjectsSetNo: the pool of each choice.
[[nodiscard]] std::vector<int> ObjectsSetNo();
// The table's entry for a pool number, or null for the coin set, the break effect or an unknown pool.
[[nodiscard]] const ObstacleChoice* ChoiceOfPool(int pool);

// Meshes and materials shared by every template of one scene.
struct TrackArt;
[[nodiscard]] std::shared_ptr<const TrackArt> MakeTrackArt();

// The pool templates in pool order (coin set, break effect, then the obstacle sets by pool number).
[[nodiscard]] std::vector<engine::Prefab> TrackTemplates(const std::shared_ptr<const TrackArt>& art);

// The astronaut's parts under `figure` ("Body" with "Head", "ArmL", "ArmR", "LegL", "LegR", as the
// astronaut's clips expect), in the figure's own units: about 0.245 tall, facing +z; scale the
// figure 8 for the runner's size. The lobby's figure is the same astronaut.
void AstronautModel(engine::GameObject& figure, const TrackArt& art);

// The runner: tag "Player", character mover, animator, sound source, the astronaut model.
engine::GameObject& BuildRunner(engine::Engine& engine, const std::shared_ptr<const TrackArt>& art);

}  // namespace scenes
