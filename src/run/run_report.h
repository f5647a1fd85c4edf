#pragma once
// RunReport: says on stdout how each run went, when the results go back to the lobby:
// "run over: score S coins C xp X level L" (S rounded up, C every coin of the run, X the experience
// the run earned, L the level afterwards). It belongs to the game, not to whoever plays it: a session
// of the bot (--autoplay) prints it, and so does a recorded or replayed one, so a replay can be
// checked against its recording line for line.

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace run {

class マネージャー;

struct RunSummary {
  long long score = 0;
  int coins = 0;
  int xp = 0;
  int level = 0;
};

// "run over: score S coins C xp X level L".
[[nodiscard]] std::string RunSummaryLine(const RunSummary& summary);

class RunReport : public engine::Behaviour {
 public:
  void Update() override;

 private:
  void Report();

  engine::Ref<マネージャー> director_;
  bool listening_ = false;
  bool resultsUp_ = false;
  bool firstResults_ = true;  // the first game over of the scene: the one that earns experience
  bool reported_ = false;
  int xp_ = 0;
};

// Adds an object with the report to the scene being built (or the current one).
engine::GameObject& AttachRunReport(engine::Engine& engine);

}  // namespace run
