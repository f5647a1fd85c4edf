#pragma once
// The scene "SoundSettings": the settings panel's sound block in a window of its own, over a dimmer,
// so the sliders and the link can be tried and looked at before the lobby's settings panel holds them
// (regolith-rush --scene SoundSettings). It opens and closes as the lobby's windows do.

#include "engine/core/engine.h"
#include "engine/core/scene.h"

namespace scenes {

engine::SceneBuild BuildSoundSettingsScene(engine::Engine& engine);

}  // namespace scenes
