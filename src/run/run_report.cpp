/*
 * Prints one summary line to standard output when the player leaves the results. Update finds the
 * director, hooks its Back button once and notes the experience when the results first appear;
 * Report then combines that with the final score, coins and level.
 */
#include "run/run_report.h"

#include <cstdio>

#include "data/data_manager.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "run/results_experience.h"
#include "run/run_director.h"
#include "run/speed_and_score.h"

namespace run {

std::string RunSummaryLine(const RunSummary& s) {
  // The fixed text and the longest possible numbers need under 90 characters, so nothing is cut
  // off.
  char line[160];
  std::snprintf(line, sizeof line, "run over: score %lld coins %d xp %d level %d", s.score, s.coins, s.xp, s.level);
  return line;
}

engine::GameObject& AttachRunReport(engine::Engine& engine) {
  engine::GameObject& object = engine.CreateObject("RunReport");
  object.AddComponent<RunReport>();
  return object;
}

void RunReport::Update() {
  if (!director_) {
    if (engine::GameObject* object = engine::Find("マネージャー")) director_ = object->GetComponent<マネージャー>();
    if (!director_) return;
  }
  マネージャー& director = *director_;
  if (!listening_) {
    if (auto* back = director.BackButton ? director.BackButton->GetComponent<engine::ui::Button>() : nullptr) {
      listening_ = true;
      // After the director's own listener: the run is banked by then, and its numbers stand as shown.
      back->onClick.AddListener(*this, [this] { Report(); });
    }
  }
  const bool up = director.GameOverPanel && director.GameOverPanel->activeSelf() && director.Speed == 0.0f;
  if (up && !resultsUp_ && firstResults_) {
    // Taken at the first results only: a continued run raises score and coins but earns no more
    // experience.
    xp_ = RunExperience(director.Score, director.CountCoin);
    firstResults_ = false;
  }
  resultsUp_ = up;
}

void RunReport::Report() {
  // Back can be pressed more than once; the line is printed for the first press.
  if (reported_ || !director_) return;
  reported_ = true;
  マネージャー& director = *director_;
  data::DataManeger* store = director.dataManeger.get();
  const RunSummary summary{ScoreRoundedUp(director.Score), director.CountCoin, xp_,
                           store != nullptr ? store->GetLevel() : director.元のレベル};
  std::printf("%s\n", RunSummaryLine(summary).c_str());
  // Pushes the line out at once, even when the output is buffered.
  std::fflush(stdout);
}

}  // namespace run
