/*
 * Builds the look and sound of the item abilities in code, from a few basic meshes and synthesized
 * tones. Each effect is a prefab whose function assembles child objects under a root, and
 * ItemEffectMotion then spins, pulses or grows some of them until the runner destroys the effect.
 * The sounds come from a table of recipes rendered into clips and kept in one static slot that
 * PrepareItemSounds can fill early and ItemSounds reads. GiveItemArt joins both halves by writing
 * the prefabs and clips into a runner, which has to happen before items are fired.
 */
#include "run/runner_items_effects.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/audio/synth.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/made_ahead.h"
#include "engine/core/time.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mesh_shapes.h"
#include "run/runner.h"

namespace run {

namespace {

namespace r = engine::render;
using engine::GameObject;
using MeshRef = std::shared_ptr<const r::Mesh>;
using MaterialRef = std::shared_ptr<r::Material>;

// Makes a new material per call; callers that want pieces to share one keep the result, as with
// the star's light and the burst's gold. The emission is 0.8 of the colour, so {1, 0.8, 0.2} emits
// {0.8, 0.64, 0.16}. An opacity of 1 leaves the material opaque.
MaterialRef Glow(glm::vec3 colour, float opacity) {
  auto m = std::make_shared<r::Material>();
  m->baseColor = glm::vec4(colour, opacity);
  m->emissive = colour * 0.8f;
  m->transparent = opacity < 1.0f;
  m->fog = false;
  return m;
}

// Position, angles and scale are relative to the parent, so a piece under a moving object spins,
// pulses and grows with it.
GameObject& Piece(GameObject& parent, const char* name, const MeshRef& mesh, const MaterialRef& material,
                  glm::vec3 position, glm::vec3 scale, glm::vec3 euler = glm::vec3(0.0f)) {
  GameObject& piece = parent.engine().CreateObject(name, &parent);
  piece.transform().SetLocalPosition(position);
  piece.transform().SetLocalEulerAngles(euler);
  piece.transform().SetLocalScale(scale);
  piece.AddComponent<r::MeshRenderer>(mesh, material);
  return piece;
}

// A zero switches its motion off: no spin, no pulse, no growth. Put on an empty parent, it moves a
// whole group about one centre.
ItemEffectMotion& Moving(GameObject& object, float spin, float pulse = 0.0f, float hz = 0.0f, float grow = 0.0f) {
  auto& motion = object.AddComponent<ItemEffectMotion>();
  motion.spinDegreesPerSecond = spin;
  motion.pulseAmount = pulse;
  motion.pulseHz = hz;
  motion.growPerSecond = grow;
  return motion;
}

// Meshes one unit across, so the scale passed to Piece is directly the size: 0.36 gives a bubble
// 0.36 wide. Ring and disc are the same cylinder with 32 and 20 segments. Each prefab's function
// holds the shared pointer by value, which keeps the meshes alive after MakeItemEffectArt returns.
struct Shapes {
  MeshRef sphere = r::Mesh::Create(r::MakeSphere(0.5f, 20, 12));
  MeshRef ring = r::Mesh::Create(r::MakeCylinder(0.5f, 1.0f, 32));
  MeshRef box = r::Mesh::Create(r::MakeBox());
  MeshRef disc = r::Mesh::Create(r::MakeCylinder(0.5f, 1.0f, 20));
};

// In the runner's units: it is about 0.245 tall, so 0.1 is 0.8 world units.
engine::Prefab MagnetAura(std::shared_ptr<const Shapes> s) {
  return {"IEMagnetEffect", [s](GameObject& root) {
            // Hangs on the root, not on the field, so it stays still while the rings and orbs turn
            // around it.
            Piece(root, "Bubble", s->sphere, Glow({0.62f, 0.42f, 1.0f}, 0.22f), {0.0f, 0.13f, 0.0f}, glm::vec3(0.36f));
            GameObject& field = root.engine().CreateObject("Field", &root);
            // One turn takes 1.5 s and the size swings by 8 percent twice a second.
            Moving(field, 240.0f, 0.08f, 2.0f);
            for (float tilt : {25.0f, -25.0f})
              Piece(field, "FieldRing", s->ring, Glow({0.8f, 0.6f, 1.0f}, 0.55f), {0.0f, 0.13f, 0.0f},
                    {0.4f, 0.004f, 0.4f}, {tilt, 0.0f, tilt * 0.6f});
            for (int i = 0; i < 3; ++i) {
              // 2.094 is a third of a full turn in radians, so the three orbs stand 120 degrees
              // apart, at heights 0.08, 0.13 and 0.18.
              const float a = 2.094f * static_cast<float>(i);
              Piece(field, "Orb", s->sphere, Glow({1.0f, 0.85f, 0.3f}, 1.0f),
                    {0.2f * std::cos(a), 0.08f + 0.05f * static_cast<float>(i), 0.2f * std::sin(a)}, glm::vec3(0.03f));
            }
          }};
}

// On a coin (world units, the coin's own frame): a glint a little larger than the coin.
engine::Prefab CoinStar(std::shared_ptr<const Shapes> s) {
  return {"IECoinStarFX", [s](GameObject& root) {
            GameObject& star = root.engine().CreateObject("Star", &root);
            Moving(star, 300.0f, 0.2f, 3.0f);
            const MaterialRef light = Glow({1.0f, 0.95f, 0.6f}, 1.0f);
            for (float turn : {0.0f, 90.0f, 45.0f, 135.0f}) {
              // The diagonal rays are shorter. Comparing floats exactly works here because both
              // sides are the same literals.
              const float length = turn == 45.0f || turn == 135.0f ? 0.55f : 1.0f;
              Piece(star, "Ray", s->box, light, glm::vec3(0.0f), {0.07f, length, 0.07f}, {0.0f, turn, 0.0f});
              Piece(star, "Ray", s->box, light, glm::vec3(0.0f), {0.07f, length, 0.07f}, {turn, 0.0f, 90.0f});
            }
            Piece(root, "Halo", s->sphere, Glow({1.0f, 0.9f, 0.4f}, 0.25f), glm::vec3(0.0f), glm::vec3(0.95f));
          }};
}

// At the runner's feet, top level (world units): coins thrown out in a ring that widens and rises.
engine::Prefab ReleaseCoinBurst(std::shared_ptr<const Shapes> s) {
  return {"IEReleaseCoin", [s](GameObject& root) {
            GameObject& ring = root.engine().CreateObject("Burst", &root);
            ring.transform().SetLocalPosition({0.0f, 1.0f, 0.0f});
            // Growth scales the whole group, coins and offsets alike. After the runner's 2 s
            // lifetime the factor is 1 + 1.6 × 2 = 4.2, so the radius goes from 1.2 to about 5 and
            // the odd coins climb from 0.25 to 1.05 above the group's centre.
            Moving(ring, 200.0f, 0.0f, 0.0f, 1.6f);
            const MaterialRef gold = Glow({1.0f, 0.8f, 0.2f}, 1.0f);
            for (int i = 0; i < 10; ++i) {
              // 0.628 is a tenth of a full turn in radians, one step per coin.
              const float a = 0.628f * static_cast<float>(i);
              Piece(ring, "Coin", s->disc, gold, {1.2f * std::cos(a), 0.25f * static_cast<float>(i % 2), 1.2f * std::sin(a)},
                    {0.55f, 0.08f, 0.55f}, {90.0f, glm::degrees(a), 0.0f});
            }
            Piece(root, "Flash", s->ring, Glow({1.0f, 0.9f, 0.5f}, 0.35f), {0.0f, 0.05f, 0.0f}, {3.0f, 0.05f, 3.0f});
          }};
}

// In the runner's units: a column of light around it with two rings climbing it.
engine::Prefab PowerAura(std::shared_ptr<const Shapes> s, const char* name, glm::vec3 colour) {
  return {name, [s, colour](GameObject& root) {
            GameObject& column = Piece(root, "Column", s->ring, Glow(colour, 0.16f), {0.0f, 0.13f, 0.0f}, {0.13f, 0.28f, 0.13f});
            // The column keeps its stretched scale while pulsing, because the motion multiplies
            // the scale found at Start.
            Moving(column, 0.0f, 0.06f, 2.5f);
            GameObject& rings = root.engine().CreateObject("Rings", &root);
            Moving(rings, 180.0f);
            for (float y : {0.03f, 0.17f})
              Piece(rings, "Ring", s->ring, Glow(glm::mix(colour, glm::vec3(1.0f), 0.4f), 0.6f), {0.0f, y, 0.0f},
                    {0.16f, 0.004f, 0.16f}, {8.0f, 0.0f, 0.0f});
            for (int i = 0; i < 4; ++i) {
              // Quarter turns, offset by 0.4 radians; the height grows with i, so the sparks form
              // a rising spiral.
              const float a = 1.5708f * static_cast<float>(i) + 0.4f;
              Piece(rings, "Spark", s->box, Glow(glm::mix(colour, glm::vec3(1.0f), 0.6f), 1.0f),
                    {0.085f * std::cos(a), 0.05f + 0.05f * static_cast<float>(i), 0.085f * std::sin(a)}, glm::vec3(0.01f));
            }
          }};
}

// ---- sounds ----

using engine::synth::StereoBuffer;

constexpr int kRate = 44100;

// Mixes one gliding note into the buffer; overlapping notes add up. Times are in seconds, and both
// frequencies must be above zero because the glide works with their ratio.
void Tone(StereoBuffer& out, double start, double length, double fromHz, double toHz, double level, double pan,
          bool triangle = false) {
  engine::synth::Oscillator osc;
  const auto first = static_cast<std::ptrdiff_t>(start * kRate);
  const auto frames = static_cast<std::ptrdiff_t>(length * kRate);
  for (std::ptrdiff_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / kRate;
    // Equal times give equal ratios, which sounds like an even glide: 180 to 720 Hz passes 360 at
    // the halfway point.
    const double hz = fromHz * std::pow(toHz / fromHz, t / length);
    const double v = triangle ? osc.Triangle(hz / kRate) : osc.Sine(hz / kRate);
    out.Add(first + i, v * level * engine::synth::Pluck(t, 0.004, length / 3.0), pan);
  }
}

// Mixes in noise through a band filter whose frequency moves in a straight line, unlike Tone's
// glide: 400 to 5000 Hz is at 2700 halfway. The pan swings between −0.5 and 0.5 as it plays.
void Hiss(StereoBuffer& out, double start, double length, double fromHz, double toHz, double level) {
  engine::synth::Noise noise;
  engine::synth::Filter filter;
  const auto first = static_cast<std::ptrdiff_t>(start * kRate);
  const auto frames = static_cast<std::ptrdiff_t>(length * kRate);
  for (std::ptrdiff_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / kRate;
    filter.Process(noise.Next(), fromHz + (toHz - fromHz) * t / length, 1.5, kRate);
    out.Add(first + i, filter.band * level * engine::synth::Pluck(t, 0.01, length / 2.5), std::sin(t * 9.0) * 0.5);
  }
}

// One ability's sound: its length (what a silent stand-in lasts) and how it is made.
struct ItemSound {
  const char* name;
  // Must cover the recipe's latest note: in the magnet sound the second tone ends at 0.05 + 0.5 =
  // 0.55 s, within 0.6.
  double seconds;
  double peak;
  void (*recipe)(StereoBuffer&);
};

// In ability order, 1 to 7.
constexpr ItemSound kItemSounds[] = {
    {"ItemMagnet", 0.6, 0.7,
     [](StereoBuffer& b) {  // a rising hum pulled in
       Tone(b, 0.0, 0.55, 180.0, 720.0, 0.8, -0.2, true);
       // One and a half times the first tone's frequency at both ends, so the interval holds
       // through the rise.
       Tone(b, 0.05, 0.5, 270.0, 1080.0, 0.4, 0.2);
     }},
    {"ItemCoinDoubling", 0.6, 0.7,
     [](StereoBuffer& b) {  // two bright chimes, the second an octave up
       Tone(b, 0.0, 0.35, 1318.5, 1318.5, 0.8, -0.3);
       Tone(b, 0.12, 0.45, 2637.0, 2637.0, 0.6, 0.3);
     }},
    {"ItemCoinRelease", 0.7, 0.7,
     [](StereoBuffer& b) {  // a quick arpeggio spilling upwards
       const double notes[] = {1046.5, 1318.5, 1568.0, 2093.0, 2637.0};
       // Notes start 0.06 s apart but last 0.3 s, so they ring together while the pan moves from
       // −0.6 to 0.6.
       for (int i = 0; i < 5; ++i) Tone(b, 0.06 * i, 0.3, notes[i], notes[i], 0.7, -0.6 + 0.3 * i);
     }},
    {"ItemJumpPowerUp", 0.5, 0.7,
     [](StereoBuffer& b) {  // a springy boing
       Tone(b, 0.0, 0.45, 220.0, 880.0, 0.9, 0.0, true);
       // Slightly off the first tone, so the two beat against each other, about 3 times a second
       // at first and 10 at the end.
       Tone(b, 0.0, 0.45, 223.0, 890.0, 0.5, 0.0);
     }},
    {"ItemSpeedUp", 0.7, 0.7,
     [](StereoBuffer& b) {  // a whoosh that climbs
       Hiss(b, 0.0, 0.65, 400.0, 5000.0, 1.0);
       Tone(b, 0.1, 0.5, 330.0, 990.0, 0.3, 0.0);
     }},
    {"ItemBreak", 0.5, 0.8,
     [](StereoBuffer& b) {  // a burst of low noise with a crack
       Hiss(b, 0.0, 0.45, 2500.0, 300.0, 1.0);
       Tone(b, 0.0, 0.25, 160.0, 60.0, 0.8, 0.0);
     }},
    {"ItemBreakAhead", 0.5, 0.8,
     [](StereoBuffer& b) {  // a drill's buzz falling away
       // Six short buzzes, each 40 Hz lower than the one before and overlapping it; the last falls
       // from 320 to 200 Hz.
       for (int i = 0; i < 6; ++i)
         Tone(b, 0.05 * i, 0.12, 520.0 - 40.0 * i, 400.0 - 40.0 * i, 0.6, 0.0, true);
       Hiss(b, 0.0, 0.4, 1800.0, 600.0, 0.6);
     }},
};

// A static inside the function is built on first call, and gives PrepareItemSounds and ItemSounds
// the same slot.
engine::MadeAhead<std::vector<engine::ClipRef>>& MadeItemSounds() {
  static engine::MadeAhead<std::vector<engine::ClipRef>> clips;
  return clips;
}


}  // namespace

// Taken at Start, after Piece has set the scale, so that scale becomes the base for pulse and
// growth.
void ItemEffectMotion::Start() { startScale_ = transform().localScale(); }

void ItemEffectMotion::Update() {
  const float dt = engine::Time::deltaTime();
  age_ += dt;
  if (spinDegreesPerSecond != 0.0f) transform().Rotate(glm::vec3(0.0f, 1.0f, 0.0f), spinDegreesPerSecond * dt);
  const float pulse = 1.0f + pulseAmount * std::sin(6.2831853f * pulseHz * age_);
  // Worked out from the starting scale and the age, not from the last frame's scale, so factors do
  // not pile up. With a pulse of 0.08 at 2 Hz, an age of 0.125 s gives 1.08 times the start.
  transform().SetLocalScale(startScale_ * pulse * (1.0f + growPerSecond * age_));
}

ItemEffectArt MakeItemEffectArt() {
  // One set of meshes serves all five effects.
  const auto shapes = std::make_shared<const Shapes>();
  // Filled by position, so the order must match the fields of ItemEffectArt.
  return {MagnetAura(shapes), CoinStar(shapes), ReleaseCoinBurst(shapes),
          PowerAura(shapes, "IEPowerUpRed", {1.0f, 0.25f, 0.2f}), PowerAura(shapes, "IEPowerUpBlue", {0.2f, 0.6f, 1.0f})};
}

// Both modes give one clip per table row, in the same order and under the same names, so indexes
// into ItemSE hold for silent clips too.
std::vector<engine::ClipRef> MakeItemSounds(ItemSoundSamples samples) {
  std::vector<engine::ClipRef> clips;
  for (const ItemSound& sound : kItemSounds) {
    if (samples == ItemSoundSamples::Silent) {
      clips.push_back(engine::synth::SilentClip(sound.name, sound.seconds, kRate));
      continue;
    }
    StereoBuffer b(sound.seconds, kRate, false);
    sound.recipe(b);
    clips.push_back(b.ToClip(sound.name, sound.peak, StereoBuffer::Format::Pcm16));
  }
  return clips;
}

void PrepareItemSounds(ItemSoundSamples samples) {
  const bool silent = samples == ItemSoundSamples::Silent;
  // Takes samples by value, since the work may run after this function has returned.
  MadeItemSounds().Start([samples] { return MakeItemSounds(samples); },
                         silent ? engine::Making::AtOnce : engine::Making::InSpareTime);
}

const std::vector<engine::ClipRef>& ItemSounds() {
  // The maker passed here synthesizes, so silent clips come only from an earlier PrepareItemSounds
  // call with Silent.
  return MadeItemSounds().Get([] { return MakeItemSounds(ItemSoundSamples::Synthesized); });
}

void GiveItemArt(プレイヤー& runner) {
  const ItemEffectArt art = MakeItemEffectArt();
  runner.IEMagnetEffect = art.magnet;
  runner.IECoinStarFX = art.coinStar;
  runner.IEReleaseCoin = art.releaseCoin;
  runner.IEPowerUpRed = art.powerUpRed;
  runner.IEPowerUpBlue = art.powerUpBlue;
  // Replaces the whole list. UseItem checks AbilityNo against its size, so a runner left without
  // it rejects items with an error, while missing effect prefabs are just skipped.
  runner.ItemSE = ItemSounds();
}

}  // namespace run
