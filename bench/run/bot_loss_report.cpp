/*
 * Reads the live scene at the moment of a loss and prints one line on the runner's state, then one
 * for each surveyed hazard near it.
 */
#include "bot_loss_report.h"

#include <cstdio>
#include <vector>

#include "engine/core/engine.h"
#include "run/run_director.h"
#include "run/runner.h"
#include "run/track_survey.h"

namespace bench {

void PrintBotLoss(const run::RunResult& r) {
  const engine::GameObject* object = engine::Find("マネージャー");
  const run::マネージャー* director = object ? object->GetComponent<run::マネージャー>() : nullptr;
  // Prints nothing without a director and its player, so call this before the scene is loaded
  // afresh.
  if (director == nullptr || !director->Player) return;
  const run::プレイヤー& runner = *director->Player;
  const glm::vec3 at = runner.transform().position();
  std::printf("  lost at %.1f s, speed %.1f: lane %d x %.2f y %.2f sliding %d (%.2f s) jumppower %.2f changing %d\n",
              r.seconds, director->Speed, runner.Lane, at.x, at.y, runner.isSliding, runner.SlidingTime,
              runner.jumppower, runner.isChangingLane);
  std::vector<run::Hazard> ahead;
  run::SurveyTrack(*director, ahead);
  // Keeps hazards overlapping z -3 to 25, ends excluded: one spanning -5..-2 is listed, one
  // spanning -6..-3 is not.
  for (const run::Hazard& h : ahead)
    if (h.zNear < 25.0f && h.zFar > -3.0f)
      std::printf("    lane %d z %.2f..%.2f y %.2f..%.2f passed by %s\n", h.lane, h.zNear, h.zFar, h.bottom, h.top,
                  h.passage == run::Passage::Jump ? "jump" : h.passage == run::Passage::Slide ? "slide" : "nothing");
}

}  // namespace bench
