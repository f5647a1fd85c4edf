#pragma once
// ResultsAutoplay: the autoplay bot's hand on the results screen (--autoplay), beside the bot that
// plays the run (autoplay_bot.h). When a run is lost it
//  - waits for the experience bar to finish counting, closing each level-up panel once it has settled;
//  - takes the continue when it is offered: presses CONTINUE, plays the video to its end and closes it
//    through the advertising stand-in's own controls (as a player's finger would), and lets the bot play
//    on once the run continues;
//  - otherwise presses LOBBY once it is usable (the game then says how the run went: run_report.h).
// Every press is a finger's tap through the engine's input (engine/ui/pointer_taps.h), the video
// card's close control included, so a recorded session replays without the hand.
// It presses CONTINUE once the video is ready; a video that is not ready within a few seconds of
// unscaled time (the stand-in's latency; or never, at a fill rate below 1) is given up, and the hand
// goes back instead. Every wait counts in the engine's unscaled time, so a headless run replays.

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace run {

class AutoplayBot;
class マネージャー;

class ResultsAutoplay : public engine::Behaviour {
 public:
  engine::Ref<AutoplayBot> bot;  // resumed after a continue

  void Update() override;

 private:
  enum class Phase { Playing, Results, Video, Leaving };

  bool FindDirector();
  void OnResults(マネージャー& director, float now);
  void OnVideo(マネージャー& director, float now);
  [[nodiscard]] bool BarFinished(const マネージャー& director) const;

  engine::Ref<マネージャー> director_;
  Phase phase_ = Phase::Playing;
  float phaseSince_ = 0;      // real seconds when the phase began
  float levelUpSince_ = -1;   // real seconds when the level-up panel now up was first seen
  bool continueGivenUp_ = false;
  bool offerSeen_ = false;    // the continue became usable (its video may still be loading)
  bool skipped_ = false;      // the video was played to its end
  float videoAsked_ = 0;       // unscaled seconds when the video was asked for, or last heard of
};

// Adds an object with the hand to the scene being built (or the current one).
engine::GameObject& AttachResultsAutoplay(engine::Engine& engine, engine::Ref<AutoplayBot> bot);

}  // namespace run
