#pragma once
// The settings panel's vibration switch (VibrationToggle, on the switch of the sound block's
// "Vibration" row, sound_settings_block.h): it turns the device's rumbles on and off
// (platform/haptics/vibrate.h). The choice is kept across launches in the stored settings under
// VibrationKey, 1 on and 0 off (on when nothing is kept), and RestoreStoredVibration applies it at
// start-up.

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace lobby {

inline constexpr const char* VibrationKey = "_vibration_";

// The kept choice: on unless 0 is kept.
[[nodiscard]] bool StoredVibration();
// Applies the kept choice to the game's haptics.
void RestoreStoredVibration();

// On the switch's button: each press flips the setting, keeps it and shows it; turned on, the device
// gives a light buzz so the player feels what they chose. Whenever it is shown it shows the setting as
// it stands.
class VibrationToggle : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> OnImage;    // the row's icon while on
  engine::Ref<engine::GameObject> OffImage;   // ... and while off
  engine::Ref<engine::ui::Image> Switch;      // the switch's pill: accent while on
  engine::Ref<engine::GameObject> Knob;       // at the pill's right end while on, its left while off
  engine::Ref<engine::ui::Text> StateText;    // "ON" / "OFF", on the side the knob is not

  void Toggle();  // bound to the switch's button
  void Start() override;     // after the builder's wiring, whenever the switch was made
  void OnEnable() override;

 private:
  void Show(bool on);
};

}  // namespace lobby
