#pragma once
// The art of the item abilities: the five effect templates the runner places and its item sounds.
//
//   template        looks like                                           placed (runner_items.cpp)
//   IEMagnetEffect  a violet bubble with two orbiting field rings         on the runner, 2 s
//   IECoinStarFX    a white-gold four-pointed star spinning on the coin   on each coin, Duration
//   IEReleaseCoin   a ring of gold coins bursting outwards and upwards    at the runner's feet, 2 s
//   IEPowerUpRed    a pulsing red column with rising rings                on the runner, Duration
//   IEPowerUpBlue   the same in electric blue                             on the runner, Duration
//
// The runner's own scale is 8 (track_templates.h), so the templates that go on it are made in its
// units; the coin star and the burst are in world units. The sounds are synthesised once per process,
// one per ability number (ItemSE[AbilityNo − 1]); the King probe's break uses entry 5.

#include <vector>

#include <glm/vec3.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/core/behaviour.h"
#include "engine/core/prefab.h"

namespace run {

class プレイヤー;

// Moves an effect while it lives: a turn about its own up axis, a pulse of its scale, a steady growth.
class ItemEffectMotion : public engine::Behaviour {
 public:
  float spinDegreesPerSecond = 0.0f;
  float pulseAmount = 0.0f;  // fraction of the scale, up and down
  float pulseHz = 0.0f;
  float growPerSecond = 0.0f;  // fraction of the starting scale added per second

  void Start() override;
  void Update() override;

 private:
  glm::vec3 startScale_{1.0f};
  float age_ = 0.0f;
};

struct ItemEffectArt {
  engine::Prefab magnet, coinStar, releaseCoin, powerUpRed, powerUpBlue;
};
[[nodiscard]] ItemEffectArt MakeItemEffectArt();

// Seven clips, one per ability number: synthesised, or where no device will ever play a sample (headless
// games) silence of the same names, lengths and format. Synthesising them takes a hundredth of a second
// or more, too much for the frame that builds the run: PrepareItemSounds (at start-up) makes them on a
// thread of their own in the time the frames leave, silence at once; ItemSounds waits for them, or
// synthesises them at once if they were never prepared. The first Prepare decides.
enum class ItemSoundSamples { Synthesized, Silent };
void PrepareItemSounds(ItemSoundSamples samples);
[[nodiscard]] std::vector<engine::ClipRef> MakeItemSounds(ItemSoundSamples samples);
[[nodiscard]] const std::vector<engine::ClipRef>& ItemSounds();

// Gives the runner the effect templates and the item sounds.
void GiveItemArt(プレイヤー& runner);

}  // namespace run
