/*
 * Carries a volume between the slider, the mixer and the stored settings. Set passes each slider
 * change to the mixer at once and marks it unstored; Update or OnDisable writes it to the settings
 * later. The way back has two legs: RestoreStoredVolumes goes from settings to mixer, and ShowKept
 * from mixer to slider.
 */
#include "lobby/sound_fx.h"

#include <charconv>
#include <cmath>

#include "engine/audio/audio_service.h"
#include "engine/core/log.h"
#include "engine/core/settings.h"
#include "engine/input/input_system.h"

namespace lobby {

namespace {

// Shortest text that reads back as the same float, so a kept value comes back exactly.
std::string VolumeText(float decibels) {
  char buffer[32];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, decibels);
  return error == std::errc() ? std::string(buffer, end) : std::to_string(decibels);
}

}  // namespace

std::string VolumeKey(std::string_view parameter) {
  return "_volume_" + std::string(parameter) + "_";
}

std::optional<float> StoredVolume(std::string_view parameter) {
  const std::string key = VolumeKey(parameter);
  if (!engine::Settings::HasKey(key)) return std::nullopt;
  const std::string text = engine::Settings::GetString(key);
  float value = 0.0f;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it cannot use, so "-12abc" yields -12 but fails the
  // end test. It also accepts "inf" and "nan", which isfinite turns away.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
    engine::Log::Warning("The stored volume " + key + " is not a number (\"" + text + "\"); the volume stays as it is.");
    return std::nullopt;
  }
  return value;
}

void RestoreStoredVolumes(engine::AudioMixer& mixer) {
  for (engine::AudioGroup group : {engine::AudioGroup::SoundEffects, engine::AudioGroup::Music}) {
    const std::string_view name = engine::AudioMixer::ParameterName(group);
    if (const std::optional<float> kept = StoredVolume(name)) mixer.SetFloat(name, *kept);
  }
}

void soundFx::Start() {
  slider = gameObject().GetComponent<engine::ui::Slider>();
  if (mixer == nullptr) mixer = &engine().Service<engine::AudioService>().mixer();
  ShowKept();
}

void soundFx::OnEnable() {
  if (slider) ShowKept();  // before Start the slider is not taken yet; Start shows it
}

void soundFx::ShowKept() {
  float value = 0.0f;
  // Set without notifying, so that merely showing a value does not call Set and mark it as
  // unstored.
  if (slider && mixer != nullptr && mixer->GetFloat(SEorBGM, value)) slider->SetValueWithoutNotify(value);
  ShowIcon(slider ? slider->value() : value);
}

void soundFx::Set() {
  if (!slider) return;
  const float value = slider->value();
  if (mixer != nullptr) mixer->SetFloat(SEorBGM, value);
  ShowIcon(value);
  unstored_ = true;
}

void soundFx::ShowIcon(float value) {
  // An exact comparison: -79.9 still shows the on icon.
  const bool on = value != kVolumeOff;
  if (OnImage) OnImage->SetActive(on);
  if (OffImage) OffImage->SetActive(!on);
}

void soundFx::Update() {
  if (unstored_ && !engine::InputSystem::Current().GetMouseButton(0)) Store();
}

void soundFx::OnDisable() {
  // Catches a value still waiting for the pointer's release when the slider is hidden.
  if (unstored_) Store();
}

void soundFx::Store() {
  // Cleared even when the slider is gone, so Update does not try again every frame.
  unstored_ = false;
  if (slider) engine::Settings::SetString(VolumeKey(SEorBGM), VolumeText(slider->value()));
}

}  // namespace lobby
