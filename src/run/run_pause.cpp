#include "run/run_pause.h"

#include <cmath>

#include "data/data_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/input/input_system.h"
#include "run/run_director.h"
#include "run/runner.h"
#include "run/runner_input.h"

namespace run {

namespace {

engine::AudioSource* Music() {
  engine::GameObject* music = engine::FindWithTag("GameBGM");
  return music != nullptr ? music->GetComponent<engine::AudioSource>() : nullptr;
}

}  // namespace

bool RunPause::CanPause() const {
  if (!director || !director->isEndAn || director->Speed == 0.0f) return false;
  const engine::Ref<プレイヤー>& runner = director->Player;
  return runner && runner->enabled() && runner->gameObject().activeInHierarchy();
}

void RunPause::Pause() {
  if (state_ != State::Playing || !CanPause()) return;
  state_ = State::Paused;
  keptTimeScale_ = engine::Time::timeScale();
  プレイヤー& runner = *director->Player;
  runnerWasOn_ = runner.enabled();
  runner.SetEnabled(false);
  auto* reader = runner.gameObject().GetComponent<RunnerInput>();
  readerWasOn_ = reader != nullptr && reader->enabled();
  if (reader != nullptr) reader->SetEnabled(false);
  if (engine::AudioSource* music = Music()) {
    keptMusicVolume_ = music->volume();
    music->SetVolume(keptMusicVolume_ * kMusicScale);
  }
  if (dimmer) dimmer->SetActive(true);
  if (window) window->SetActive(true);
  if (choices) choices->SetActive(true);
  if (countdown) countdown->gameObject().SetActive(false);
  Hold();
  // A paused game is often a game about to be ended by the system: keep the energy clock now.
  SaveSettings();
  sinceSave_ = 0.0f;
}

void RunPause::Resume() {
  if (state_ != State::Paused) return;
  state_ = State::CountingDown;
  countdownLeft_ = kCountdownSeconds;
  shownCount_ = 0;
  if (choices) choices->SetActive(false);
  if (window) window->SetActive(false);
  ShowCount();
}

void RunPause::Lobby() {
  if (state_ != State::Paused) return;
  GiveBack();
  // The same loss as an obstacle's: the results come up and their Back banks the run.
  if (director && director->Player) director->Player->Lose();
}

void RunPause::Update() {
  const engine::Input& input = engine::InputSystem::Current();
  const bool keyPressed = input.GetKeyDown(engine::Key::Escape) || input.GetKeyDown(engine::Key::P) ||
                          input.GetPadButtonDown(engine::PadButton::Start);
  if (pauseButton) pauseButton->SetInteractable(state_ == State::Playing && CanPause());

  switch (state_) {
    case State::Playing:
      if (keyPressed || input.focusLostThisFrame()) Pause();
      return;
    case State::Paused:
      if (keyPressed && input.hasFocus()) {
        Resume();
        break;
      }
      Hold();
      sinceSave_ += engine::Time::unscaledDeltaTime();
      if (sinceSave_ >= kSaveEverySeconds) {
        SaveSettings();
        sinceSave_ = 0.0f;
      }
      return;
    case State::CountingDown:
      // Leaving the game again during the count-down stops it: the player was not there to see it.
      if (input.focusLostThisFrame()) {
        state_ = State::Paused;
        if (countdown) countdown->gameObject().SetActive(false);
        if (window) window->SetActive(true);
        if (choices) choices->SetActive(true);
        Hold();
        return;
      }
      break;
  }

  // Counting down (this frame's Resume included: its first frame is already the first of the three).
  Hold();
  countdownLeft_ -= engine::Time::unscaledDeltaTime();
  if (countdownLeft_ <= 0.0f) {
    Play();
    return;
  }
  ShowCount();
}

void RunPause::Hold() {
  // Anything else that set a time scale while we were stopped (the item bar's hover) decides the one
  // given back; the run itself stays at 0.
  const float scale = engine::Time::timeScale();
  if (scale != 0.0f) keptTimeScale_ = scale;
  engine::Time::SetTimeScale(0.0f);
}

void RunPause::Play() {
  GiveBack();
  state_ = State::Playing;
}

void RunPause::GiveBack() {
  engine::Time::SetTimeScale(keptTimeScale_);
  if (director && director->Player) {
    プレイヤー& runner = *director->Player;
    runner.SetEnabled(runnerWasOn_);
    if (auto* reader = runner.gameObject().GetComponent<RunnerInput>()) reader->SetEnabled(readerWasOn_);
  }
  if (engine::AudioSource* music = Music()) music->SetVolume(keptMusicVolume_);
  if (countdown) countdown->gameObject().SetActive(false);
  if (window) window->SetActive(false);
  if (dimmer) dimmer->SetActive(false);
  state_ = State::Playing;
}

void RunPause::SaveSettings() {
  if (director && director->dataManeger) director->dataManeger->SaveSettingsData();
}

void RunPause::ShowCount() {
  const int count = static_cast<int>(std::ceil(countdownLeft_));
  if (!countdown || count == shownCount_) return;
  shownCount_ = count;
  countText_ = std::to_string(count);
  countdown->SetText(countText_);
  countdown->gameObject().SetActive(true);
}

}  // namespace run
