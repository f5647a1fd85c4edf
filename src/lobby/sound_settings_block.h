#pragma once
// The settings panel's sound block: a row with the sound-effects volume, a row with the music volume
// (each an on/off icon, a caption and a slider from -80 dB, off, to 0 dB, driven by soundFx), the
// vibration switch's row (vibration_setting.h) and the link button (url) under them.
//
//   lobby::SoundSettingsBlock block = lobby::BuildSoundSettings(settings.content);
//   ui::Place(block.root, ui::Anchor::StretchTop, {0, -20}, {0, lobby::kSoundSettingsHeight});
//
// The block is one group ("SoundSettings", a vertical stack) under the parent, stretched over it until
// placed; its rows keep their height and share its width. In a parent that is itself a stack, give it
// ui::LayoutOf(block.root).preferred.y = kSoundSettingsHeight instead. The kept volumes show when the
// block is first shown (and whenever it is shown again).

#include "engine/core/game_object.h"
#include "lobby/link_button.h"
#include "lobby/sound_fx.h"
#include "lobby/vibration_setting.h"

namespace lobby {

inline constexpr float kSoundSettingsHeight = 640.0f;  // canvas units: two slider rows, vibration, the link

struct SoundSettingsBlock {
  engine::GameObject& root;
  soundFx& soundEffects;  // SEorBGM "SE"
  soundFx& music;         // SEorBGM "BGM"
  VibrationToggle& vibration;
  url& link;
};

SoundSettingsBlock BuildSoundSettings(engine::GameObject& parent);

}  // namespace lobby
