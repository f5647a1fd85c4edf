#pragma once
// soundFx, on a volume slider: the slider's value goes into the mixer's exposed parameter named
// `SEorBGM` ("SE" for sound effects, "BGM" for music), in decibels; -80 exactly is off and shows
// `OffImage`, any other value shows `OnImage`.
//
//   fx.SEorBGM = "BGM";  fx.OnImage = on;  fx.OffImage = off;
//   slider.onValueChanged.AddListener(fx, [&fx](float) { fx.Set(); });
//
// The volumes are kept across launches in the stored settings (VolumeKey), so a player's volume stays
// where they left it: RestoreStoredVolumes puts them into the mixer at start-up, and the slider shows
// the mixer's value (with its icon) whenever it is shown. A value is stored once the pointer lets go
// of the slider (or when the slider is hidden), not on every step of a drag: each store rewrites the
// settings file.

#include <optional>
#include <string>
#include <string_view>

#include "engine/audio/audio_mixer.h"
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/slider.h"

namespace lobby {

// The value that counts as off, and the bottom of every volume slider.
inline constexpr float kVolumeOff = -80.0f;

// The stored-settings key of a parameter's volume: "_volume_SE_", "_volume_BGM_".
[[nodiscard]] std::string VolumeKey(std::string_view parameter);
// The kept volume of a parameter; nothing when none is kept or the kept text is not a finite number
// (logged as a warning; the mixer's value stays).
[[nodiscard]] std::optional<float> StoredVolume(std::string_view parameter);
// Puts the kept volumes of "SE" and "BGM" into the mixer.
void RestoreStoredVolumes(engine::AudioMixer& mixer);

class soundFx : public engine::Behaviour {
 public:
  engine::AudioMixer* mixer = nullptr;  // the game's mixer; the engine's when left unset
  engine::Ref<engine::ui::Slider> slider;  // the slider on the same object, taken at Start
  std::string SEorBGM;                     // "SE" or "BGM"
  engine::Ref<engine::GameObject> OnImage;
  engine::Ref<engine::GameObject> OffImage;

  // Bound to the slider's value-changed event.
  void Set();

  void Start() override;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 private:
  void ShowKept();
  void ShowIcon(float value);
  void Store();
  bool unstored_ = false;  // a value was set and is not in the stored settings yet
};

}  // namespace lobby
