#pragma once
// RunPause: stops the run and gives it back. It sits on the pause screen's canvas (scenes/pause_ui.h
// builds it and wires the fields below).
//
// The run pauses by itself when the window loses focus or the application goes to the background, and
// on the pause button, the Escape / P keys or a game controller's Start, but only while the track runs (after the opening, before
// a crash; never on the results). Paused: time scale 0, the runner and its flick reader switched off
// (no key, flick or bot press reaches it; no physics step runs, so nothing scrolls, charges or ends),
// the music lowered, the pause window shown over its dimmer, which catches every touch, so neither the
// item bar nor the King button can be pressed. The profile store's per-frame energy step runs on as
// ever (it reads the wall clock); its periodic settings save runs on scaled time, so while paused this
// controller saves the settings record itself: at once when the pause begins, then every 120 s of real
// time. Going to the background, paused or not, in the run or not, saves the settings record at once
// (the profile store does that in every scene): a phone may end a backgrounded game without another word.
//
// Resume (the button, Escape, P or Start while the window is up) counts 3, 2, 1 down in real seconds with the
// run still stopped, then plays on with the time scale, the runner and the music as they were (a time
// scale changed meanwhile, say by the item bar's hover ending, is the one given back). Lobby ends the
// run as a loss, exactly as an obstacle does: the results come up and their Back banks the coins.

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace run {

class マネージャー;

class RunPause : public engine::Behaviour {
 public:
  static constexpr float kCountdownSeconds = 3.0f;
  static constexpr float kSaveEverySeconds = 120.0f;  // as the store's own periodic save
  static constexpr float kMusicScale = 0.35f;         // the music's volume while paused, of its own

  enum class State { Playing, Paused, CountingDown };

  // ---- scene ----
  engine::Ref<マネージャー> director;
  engine::Ref<engine::ui::Button> pauseButton;  // the HUD's; usable while the run can pause
  engine::Ref<engine::GameObject> dimmer;
  engine::Ref<engine::GameObject> window;       // the pause window
  engine::Ref<engine::GameObject> choices;      // Resume and Lobby, hidden during the count-down
  engine::Ref<engine::ui::Text> countdown;      // "3", "2", "1"; hidden unless counting down

  // ---- what the player can do ----
  void Pause();   // does nothing unless the run can pause and is playing
  void Resume();  // starts the count-down; does nothing unless paused
  void Lobby();   // ends the run as a loss; does nothing unless paused

  [[nodiscard]] State state() const { return state_; }
  [[nodiscard]] bool paused() const { return state_ != State::Playing; }
  // The track runs: the opening is over and the runner has not crashed (nor is the run over).
  [[nodiscard]] bool CanPause() const;

  // ---- engine ----
  void Update() override;

 private:
  void Hold();          // what keeps the run stopped, each paused frame
  void Play();          // the end of the count-down
  void GiveBack();      // time scale, runner and music as they were
  void SaveSettings();  // the store's settings record, if there is a store
  void ShowCount();

  State state_ = State::Playing;
  float keptTimeScale_ = 1.0f;
  float keptMusicVolume_ = 1.0f;
  bool runnerWasOn_ = false, readerWasOn_ = false;
  float countdownLeft_ = 0.0f;
  float sinceSave_ = 0.0f;
  int shownCount_ = 0;
  std::string countText_;
};

}  // namespace run
