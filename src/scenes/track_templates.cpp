/*
 * Builds the shared look of the track, the prefabs for its coins, break effect and obstacles, and
 * the runner. MakeTrackArt makes one set of meshes and materials; TrackTemplates hands it to a
 * builder per pool, and each builder returns a named prefab whose lambda fills an empty root with
 * parts when it is run. BuildRunner assembles the player from the same art, with its animator
 * graph, sounds and a separate shadow. Obstacle roots lie on the ground at the set's near face,
 * with the bodies reaching towards +z. Coins depend on a collision rule that
 * KeepCoinContactsToTheRunner sets on the engine, apart from the prefabs.
 */
#include "scenes/track_templates.h"

#include <string>

#include <glm/glm.hpp>

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "content/astronaut_clips.h"
#include "engine/animation/prop_clips.h"
#include "engine/audio/audio_source.h"
#include "content/sound_bank.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collision_world.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mesh_shapes.h"
#include "run/runner.h"
#include "run/ground_shadow.h"
#include "run/track_objects.h"
#include "scenes/surface_textures.h"

namespace scenes {

using engine::GameObject;
using engine::render::Material;
using engine::render::Mesh;
using MeshRef = std::shared_ptr<const Mesh>;
using MaterialRef = std::shared_ptr<Material>;

// One instance is shared by all the sets and the runner. A const TrackArt fixes which material
// each name points to, but not the material itself: MaterialRef points to a mutable Material, so a
// colour changed through one of these shows on whatever shares it.
struct TrackArt {
  MeshRef unitBox, coinDisc, unitSphere, wheel, limb, head, shadowQuad;
  MaterialRef orange, blue, steel, habitat, crate, rover, rock, gold, white, visor, shard, glass;
  MaterialRef litWindow, cyanStrip, redLamp, headlight, shadow;
  MaterialRef suit, suitVisor, suitPack;  // the astronaut's, with the Earth-side rim light
};

namespace {

// Its own capsule must never be what its probes see: the layer rays pass by default.
constexpr int kRunnerLayer = engine::physics::kIgnoreRaycastLayer;

// Makes a new opaque material on each call, so a texture or rim set on the result later stays with
// that one material. The default glow is black, which adds no light.
MaterialRef Lit(glm::vec3 colour, glm::vec3 glow = glm::vec3(0.0f)) {
  auto m = std::make_shared<Material>();
  m->baseColor = glm::vec4(colour, 1.0f);
  m->emissive = glow;
  return m;
}

// A drawn part: a child with a mesh, placed and sized in its parent's units.
GameObject& Part(GameObject& parent, const char* name, const MeshRef& mesh, const MaterialRef& material,
                 glm::vec3 position, glm::vec3 scale = glm::vec3(1.0f)) {
  // The scale goes on the part itself and would also stretch anything hung below it. Assemblies
  // with joints therefore hang their parts from unscaled objects, as AstronautModel does. The part
  // is returned so that the caller can add a collider, a tag or a rotation.
  GameObject& part = parent.engine().CreateObject(name, &parent);
  part.transform().SetLocalPosition(position);
  part.transform().SetLocalScale(scale);
  part.AddComponent<engine::render::MeshRenderer>(mesh, material);
  return part;
}

// A solid part of a set: a box collider with its look, a direct child of the set's root.
GameObject& SolidBox(GameObject& root, const char* name, const TrackArt& art, const MaterialRef& material,
                     glm::vec3 size, float bottom, float z0 = 0.0f, float x = 0.0f) {
  // The box is given by its lower edge and near face, not its centre. SlideBar's 0.6 high bar with
  // bottom 0.8 gets its centre at 1.1 and fills 0.8 to 1.4; its 0.4 depth runs from z 0 to 0.4.
  GameObject& part = Part(root, name, art.unitBox, material, glm::vec3(x, bottom + size.y / 2, z0 + size.z / 2), size);
  // A unit cube in the part's own units: the part's scale brings it to `size`, so the collider and
  // the look can't drift apart. Passing `size` here would apply the size twice.
  part.AddComponent<engine::BoxCollider>(glm::vec3(1.0f));
  return part;
}

// Looks only, with no collider, so trim may stick out of a solid part without changing what the
// runner can hit. Unlike SolidBox, it takes the centre of the box.
void Visual(GameObject& parent, const TrackArt& art, const MaterialRef& material, glm::vec3 centre, glm::vec3 size) {
  Part(parent, "Trim", art.unitBox, material, centre, size);
}

// A soft blob shadow on the ground under a set, `size` across x and z, centred at `centre` (x, z).
void Shadow(GameObject& root, const TrackArt& art, glm::vec2 size, glm::vec2 centre = glm::vec2(0.0f)) {
  // Lifted 0.03 so that the quad doesn't lie in the same plane as ground at height 0 and flicker
  // against it. The flat mesh has no height to scale, hence the 1 for y.
  Part(root, "Shadow", art.shadowQuad, art.shadow, glm::vec3(centre.x, 0.03f, centre.y), glm::vec3(size.x, 1.0f, size.y));
}

// A row of lit windows across the front face (z = front) of a block: `count` windows of `size`.
void Windows(GameObject& root, const TrackArt& art, int count, float y, float front, glm::vec2 size, float span) {
  for (int i = 0; i < count; ++i) {
    // Spreads the window centres evenly from -span/2 to span/2: three over a span of 2 stand at
    // -1, 0 and 1. A single window is put in the middle separately, because the formula would
    // divide 0 by 0.
    const float x = count == 1 ? 0.0f : -span / 2 + span * static_cast<float>(i) / static_cast<float>(count - 1);
    // Each pane is 0.06 deep and centred 0.02 before the face, so it stands out by 0.05 and its
    // back is sunk 0.01 into the wall, leaving no gap.
    Visual(root, art, art.litWindow, glm::vec3(x, y, front - 0.02f), glm::vec3(size.x, size.y, 0.06f));
  }
}

// The sound a moving obstacle makes as it comes onto the track, played by its OnActivePlayAn on every
// spawn; softer than the runner's own sounds, since it starts far down the track.
engine::Ref<engine::AudioSource> MovingSound(GameObject& root, const engine::ClipRef& clip) {
  // The source goes on the set's root, and the returned reference is what the caller stores in
  // OnActivePlayAn's `so`; without that step the component would not know which source to play.
  engine::AudioSource& source = root.AddComponent<engine::AudioSource>(clip);
  source.SetVolume(0.55f);
  return source;
}

// Two coins in one lane, at z 0 and 1.75, each with a trigger of its own. The lambda captures the
// shared pointer by value, as the other builders here do, so the art lives at least as long as the
// prefab.
engine::Prefab CoinSet(std::shared_ptr<const TrackArt> art) {
  return {"CoinSet", [art](GameObject& root) {
            for (int i = 0; i < 2; ++i) {
              GameObject& coin = Part(root, "Coin", art->coinDisc, art->gold, glm::vec3(0.0f, 1.0f, 1.75f * static_cast<float>(i)));
              // The disc is modelled lying flat with its axis along y. A quarter turn about x
              // stands it up with its round face along the track, and also turns the trigger's
              // axes.
              coin.transform().SetLocalEulerAngles(glm::vec3(90.0f, 0.0f, 0.0f));
              coin.SetTag("Coin");
              // This layer is the one KeepCoinContactsToTheRunner restricts; a coin left on
              // another layer would not fall under that rule.
              coin.SetLayer(kCoinLayer);
              // The trigger reaches from the ground to half a unit over the coin, one unit wide on its
              // lane: a sliding runner passes through it, a runner high in a jump passes over it. It is
              // in the coin's own axes, turned upright with the disc: local z points down the world.
              engine::BoxCollider& trigger = coin.AddComponent<engine::BoxCollider>(glm::vec3(1.0f, 1.2f, 1.5f),
                                                                                   glm::vec3(0.0f, 0.0f, 0.25f));
              // With the coin at height 1, local z from -0.5 to 1.0 becomes world heights 1.5 down
              // to 0. Local y runs along the track, so 1.2 gives 0.6 before and behind the coin,
              // and the triggers of the two coins stay 0.55 apart.
              trigger.SetIsTrigger(true);
            }
          }};
}

// Five small cubes scattered round the root and the breaking sound. Some offsets are below zero in
// height, so the root marks the middle of the burst, not the ground under it. The shards have no
// colliders and can't block the runner.
engine::Prefab BreakFx(std::shared_ptr<const TrackArt> art) {
  return {"BreakFx", [art](GameObject& root) {
            const glm::vec3 shards[] = {{-0.6f, 0.2f, 0.1f}, {0.5f, 0.5f, -0.2f}, {0.1f, -0.3f, 0.4f},
                                        {-0.3f, 0.7f, -0.5f}, {0.7f, -0.1f, 0.3f}};
            for (const glm::vec3& at : shards) Part(root, "Shard", art->unitBox, art->shard, at, glm::vec3(0.25f));
            root.AddComponent<engine::AudioSource>(content::SoundBank::Effects().breakSound,
                                                   engine::AudioGroup::SoundEffects, false, true);
          }};
}

engine::Prefab Barrier(std::shared_ptr<const TrackArt> art) {
  return {"Barrier", [art](GameObject& root) {
            // The only solid part: a block from the ground to 1.5, 3 wide and 0.4 deep. The height
            // to clear is set here, and the stripe and lamps don't add to it.
            SolidBox(root, "Barrier", *art, art->orange, glm::vec3(3.0f, 1.5f, 0.4f), 0.0f);
            Visual(root, *art, art->white, glm::vec3(0.0f, 1.1f, -0.01f), glm::vec3(3.02f, 0.18f, 0.4f));
            // Lamps 0.16 high centred at 1.58 have their underside at 1.5, exactly on top of the
            // barrier. Moving the barrier's height means moving these too.
            for (float x : {-1.3f, 1.3f}) Visual(root, *art, art->redLamp, glm::vec3(x, 1.58f, 0.2f), glm::vec3(0.22f, 0.16f, 0.22f));
            Shadow(root, *art, glm::vec2(3.6f, 1.3f), glm::vec2(0.1f, 0.3f));
          }};
}

engine::Prefab SlideBar(std::shared_ptr<const TrackArt> art) {
  return {"SlideBar", [art](GameObject& root) {
            // Leaves 0.8 free underneath and ends at 1.4, so there is room both below and above
            // the collider. The posts at the sides are drawn only.
            SolidBox(root, "Bar", *art, art->blue, glm::vec3(3.0f, 0.6f, 0.4f), 0.8f);
            Visual(root, *art, art->steel, glm::vec3(-1.6f, 0.7f, 0.2f), glm::vec3(0.16f, 1.4f, 0.16f));
            Visual(root, *art, art->steel, glm::vec3(1.6f, 0.7f, 0.2f), glm::vec3(0.16f, 1.4f, 0.16f));
            Visual(root, *art, art->cyanStrip, glm::vec3(0.0f, 0.82f, -0.01f), glm::vec3(2.8f, 0.06f, 0.4f));
            Shadow(root, *art, glm::vec2(3.6f, 1.0f), glm::vec2(0.1f, 0.3f));
          }};
}

engine::Prefab Crates(std::shared_ptr<const TrackArt> art) {
  return {"Crates", [art](GameObject& root) {
            // The tag is on the root while the colliders are on the two crates, so code that
            // starts from a hit collider has to go up to the parent to find it.
            root.SetTag("BrittleSet");
            // Each crate is 1.4 wide and centred 0.68 off the middle, so the pair overlaps by 0.04
            // at the centre and leaves no slit between the colliders. Together they span 2.76.
            SolidBox(root, "Crate", *art, art->crate, glm::vec3(1.4f, 1.3f, 1.3f), 0.0f, 0.0f, -0.68f);
            SolidBox(root, "Crate", *art, art->crate, glm::vec3(1.4f, 1.3f, 1.3f), 0.0f, 0.0f, 0.68f);
            Shadow(root, *art, glm::vec2(3.4f, 2.0f), glm::vec2(0.1f, 0.7f));
          }};
}

engine::Prefab LongPipe(std::shared_ptr<const TrackArt> art) {
  return {"LongPipe", [art](GameObject& root) {
            // The same 0.8 clearance as SlideBar, but held for 5 units along the track: whoever
            // goes under must stay low for the whole length. The top is at 1.6.
            SolidBox(root, "Pipe", *art, art->steel, glm::vec3(3.0f, 0.8f, 5.0f), 0.8f);
            for (float z : {0.3f, 2.5f, 4.7f}) {
              Visual(root, *art, art->steel, glm::vec3(-1.6f, 0.8f, z), glm::vec3(0.16f, 1.6f, 0.16f));
              Visual(root, *art, art->steel, glm::vec3(1.6f, 0.8f, z), glm::vec3(0.16f, 1.6f, 0.16f));
            }
            // Centred at 0.78 and 0.06 high, the strip shows 0.05 below the pipe. It has no
            // collider, so the real clearance remains 0.8.
            Visual(root, *art, art->cyanStrip, glm::vec3(0.0f, 0.78f, 2.5f), glm::vec3(3.02f, 0.06f, 5.0f));
            Shadow(root, *art, glm::vec2(3.8f, 6.0f), glm::vec2(0.1f, 2.6f));
          }};
}

engine::Prefab TallGantry(std::shared_ptr<const TrackArt> art) {
  return {"TallGantry", [art](GameObject& root) {
            // Starts at 0.8 like the low bar but reaches up to 5.0, which leaves the way
            // underneath as the open one.
            SolidBox(root, "Beam", *art, art->orange, glm::vec3(3.0f, 4.2f, 0.8f), 0.8f);
            Visual(root, *art, art->steel, glm::vec3(-1.6f, 2.5f, 0.4f), glm::vec3(0.2f, 5.0f, 0.2f));
            Visual(root, *art, art->steel, glm::vec3(1.6f, 2.5f, 0.4f), glm::vec3(0.2f, 5.0f, 0.2f));
            Visual(root, *art, art->litWindow, glm::vec3(0.0f, 3.8f, -0.02f), glm::vec3(2.2f, 0.6f, 0.8f));
            Visual(root, *art, art->cyanStrip, glm::vec3(0.0f, 0.84f, -0.02f), glm::vec3(3.02f, 0.08f, 0.8f));
            Shadow(root, *art, glm::vec2(3.8f, 1.6f), glm::vec2(0.2f, 0.5f));
          }};
}

engine::Prefab Rover(std::shared_ptr<const TrackArt> art) {
  return {"Rover", [art](GameObject& root) {
            // The chassis carries the only collider, from the ground to 1.6. The cab, beacon and
            // wheels are drawn parts, so they can be animated without moving what the runner
            // collides with.
            SolidBox(root, "Chassis", *art, art->rover, glm::vec3(2.6f, 1.6f, 2.6f), 0.0f);
            Part(root, "Cab", art->unitBox, art->glass, glm::vec3(0.0f, 1.75f, 1.2f), glm::vec3(1.6f, 0.3f, 0.8f));
            // Headlights on the face that comes at the runner, an amber beacon on the roof.
            for (float x : {-0.85f, 0.85f})
              Visual(root, *art, art->headlight, glm::vec3(x, 1.0f, -0.02f), glm::vec3(0.45f, 0.25f, 0.06f));
            Visual(root, *art, art->cyanStrip, glm::vec3(0.0f, 0.25f, -0.02f), glm::vec3(2.4f, 0.07f, 0.06f));
            Visual(root, *art, art->redLamp, glm::vec3(0.0f, 1.98f, 1.2f), glm::vec3(0.25f, 0.16f, 0.25f));
            Shadow(root, *art, glm::vec2(3.6f, 3.4f), glm::vec2(0.1f, 1.4f));
            for (float x : {-1.35f, 1.35f})
              for (float z : {0.4f, 2.2f}) {
                // The clip below finds its targets by the names "WheelL", "WheelR" and "Cab";
                // renaming a part here without changing the clip would leave it still. The wheel's
                // radius is 0.45, so this height sets it on the ground.
                GameObject& wheel = Part(root, x < 0 ? "WheelL" : "WheelR", art->wheel, art->steel, glm::vec3(x, 0.45f, z));
                // The cylinder stands along y as modelled; the turn about z lays its axle across
                // the track.
                wheel.transform().SetLocalEulerAngles(glm::vec3(0.0f, 0.0f, 90.0f));
              }
            auto clip = engine::prop_clips::Loop(
                "RoverDrive", 0.8f,
                {engine::prop_clips::Spin("WheelL", engine::BoneProperty::RotationY),
                 engine::prop_clips::Spin("WheelR", engine::BoneProperty::RotationY),
                 engine::prop_clips::Bob("Cab", 0.03f, 2.0f)});
            root.AddComponent<engine::Animator>(engine::prop_clips::Controller(clip));
            run::OnActivePlayAn& play = root.AddComponent<run::OnActivePlayAn>();
            play.so = MovingSound(root, content::SoundBank::Effects().roverHum);
          }};
}

engine::Prefab HabitatWall(std::shared_ptr<const TrackArt> art) {
  return {"HabitatWall", [art](GameObject& root) {
            SolidBox(root, "Wall", *art, art->habitat, glm::vec3(3.2f, 4.0f, 1.5f), 0.0f);
            // Slightly wider than the wall, 3.22 against 3.2, so that the band's sides stand 0.01
            // clear of the wall's. Faces in exactly the same plane would flicker.
            Visual(root, *art, art->orange, glm::vec3(0.0f, 3.2f, -0.02f), glm::vec3(3.22f, 0.25f, 1.5f));
            Windows(root, *art, 3, 2.2f, 0.0f, glm::vec2(0.6f, 0.55f), 2.0f);
            // Centred on the wall's depth and larger than it both ways, 3.24 by 1.52 against 3.2
            // by 1.5, so one box shows as a band round all four sides.
            Visual(root, *art, art->cyanStrip, glm::vec3(0.0f, 0.35f, 0.75f), glm::vec3(3.24f, 0.08f, 1.52f));
            Shadow(root, *art, glm::vec2(4.2f, 2.6f), glm::vec2(0.3f, 1.0f));
          }};
}

engine::Prefab LongHabitat(std::shared_ptr<const TrackArt> art) {
  return {"LongHabitat", [art](GameObject& root) {
            SolidBox(root, "Module", *art, art->habitat, glm::vec3(3.2f, 3.5f, 6.0f), 0.0f);
            // Each box runs right through the module and is 3.24 wide against its 3.2, so one box
            // shows 0.02 on either side and gives a window on both.
            for (float z : {1.0f, 3.0f, 5.0f})
              Visual(root, *art, art->litWindow, glm::vec3(0.0f, 2.4f, z), glm::vec3(3.24f, 0.5f, 0.9f));
            Visual(root, *art, art->orange, glm::vec3(0.0f, 0.3f, -0.02f), glm::vec3(3.22f, 0.3f, 0.1f));
            Windows(root, *art, 2, 2.4f, 0.0f, glm::vec2(0.7f, 0.5f), 1.6f);
            Visual(root, *art, art->cyanStrip, glm::vec3(0.0f, 3.45f, 3.0f), glm::vec3(3.24f, 0.08f, 6.02f));
            Shadow(root, *art, glm::vec2(4.2f, 7.2f), glm::vec2(0.3f, 3.2f));
          }};
}

engine::Prefab SlotGate(std::shared_ptr<const TrackArt> art) {
  return {"SlotGate", [art](GameObject& root) {
            // Solid from 0.8 to 4.0, with the opening below it. The steel legs drawn last fill the
            // height from the ground to 0.8 at the edges, without colliders, and leave 3 units
            // between them.
            SolidBox(root, "Gate", *art, art->habitat, glm::vec3(3.2f, 3.2f, 1.0f), 0.8f);
            Visual(root, *art, art->blue, glm::vec3(0.0f, 0.9f, -0.02f), glm::vec3(3.22f, 0.2f, 1.0f));
            Visual(root, *art, art->cyanStrip, glm::vec3(0.0f, 0.82f, -0.03f), glm::vec3(3.0f, 0.05f, 0.06f));
            Windows(root, *art, 2, 2.9f, 0.0f, glm::vec2(0.6f, 0.45f), 1.6f);
            Shadow(root, *art, glm::vec2(4.0f, 1.8f), glm::vec2(0.2f, 0.5f));
            Visual(root, *art, art->steel, glm::vec3(-1.55f, 0.4f, 0.5f), glm::vec3(0.1f, 0.8f, 1.0f));
            Visual(root, *art, art->steel, glm::vec3(1.55f, 0.4f, 0.5f), glm::vec3(0.1f, 0.8f, 1.0f));
          }};
}

engine::Prefab Boulder(std::shared_ptr<const TrackArt> art) {
  return {"Boulder", [art](GameObject& root) {
            GameObject& rock = Part(root, "Rock", art->unitSphere, art->rock, glm::vec3(0.0f, 0.8f, 0.8f), glm::vec3(1.6f));
            // The radius is in the rock's own units: 0.5 times the scale of 1.6 gives 0.8, the
            // size of the drawn sphere.
            rock.AddComponent<engine::SphereCollider>(0.5f);
            // Made with Part instead of Shadow, which returns nothing, because RollingBoulder
            // needs the object itself.
            GameObject& shadow = Part(root, "Shadow", art->shadowQuad, art->shadow, glm::vec3(0.15f, 0.03f, 0.95f), glm::vec3(2.0f, 1.0f, 2.0f));
            // The roll is RollingBoulder's: over the ground towards the runner. The animator the row
            // generator starts on every spawn drives no part of it.
            root.AddComponent<engine::Animator>(engine::prop_clips::Controller(engine::prop_clips::Loop("BoulderRoll", 1.2f, {})));
            run::OnActivePlayAn& play = root.AddComponent<run::OnActivePlayAn>();
            play.so = MovingSound(root, content::SoundBank::Effects().boulderRumble);
            run::RollingBoulder& roll = root.AddComponent<run::RollingBoulder>();
            roll.rock = rock;
            roll.shadow = shadow;
            // Has to agree with the rock above: half its scale of 1.6, and also the height of its
            // centre, which rests it on the ground. Resizing the boulder means changing all of
            // these together.
            roll.radius = 0.8f;
          }};
}

// Two layers read one set of parameters: the first chooses what the body does, the second adds a
// lean when the lane changes. Names in the transitions are plain strings that must match the
// states and parameters listed here.
engine::AnimatorControllerRef RunnerController() {
  using engine::AnimatorParameterType;
  using engine::ConditionMode;
  auto c = std::make_shared<engine::AnimatorController>();
  c->name = "Astronaut";
  // isGrounded starts true, as the runner begins on the ground. The two GameOver parameters work
  // as a pair, one to enter the crash and one to hold it.
  c->parameters = {{"isSliding", AnimatorParameterType::Bool},   {"isGrounded", AnimatorParameterType::Bool, 1},
                   {"ChangeLane", AnimatorParameterType::Trigger}, {"Jump", AnimatorParameterType::Trigger},
                   {"GameOverB", AnimatorParameterType::Bool},   {"GameOverT", AnimatorParameterType::Trigger},
                   {"Speed", AnimatorParameterType::Float, 1},   {"LaneSide", AnimatorParameterType::Int, 1}};
  engine::AnimatorLayer& base = c->layers.emplace_back();
  base.states = {{"Run", content::astronaut_clips::Run()},
                 {"Jump", content::astronaut_clips::Jump()},
                 {"Slide", content::astronaut_clips::Slide()},
                 {"Crash", content::astronaut_clips::Crash()}};
  // Crash can start from any state on the GameOverT trigger, and its way to Run opens only when
  // GameOverB is false. The bool therefore has to be true before or with the trigger, or the crash
  // could end at once. Jump waits for 0.3 of its clip as well as the ground, since the runner may
  // still count as grounded at take-off; a slide may cut a jump short without that wait.
  base.transitions = {
      {.from = engine::kAnyState, .to = "Crash", .conditions = {{"GameOverT", ConditionMode::If}}},
      {.from = "Crash", .to = "Run", .conditions = {{"GameOverB", ConditionMode::IfNot}}},
      {.from = "Run", .to = "Jump", .conditions = {{"Jump", ConditionMode::If}}},
      {.from = "Slide", .to = "Jump", .conditions = {{"Jump", ConditionMode::If}}},
      {.from = "Jump", .to = "Run", .conditions = {{"isGrounded", ConditionMode::If}}, .exitTime = 0.3f},
      {.from = "Run", .to = "Slide", .conditions = {{"isSliding", ConditionMode::If}}},
      {.from = "Jump", .to = "Slide", .conditions = {{"isSliding", ConditionMode::If}}},
      {.from = "Slide", .to = "Run", .conditions = {{"isSliding", ConditionMode::IfNot}}},
  };
  // The first layer is finished before this one is added, because growing a vector may move its
  // elements and leave `base` dangling. Don't use `base` below this point.
  engine::AnimatorLayer& lean = c->layers.emplace_back();
  lean.name = "Lean";
  // "LaneSide" (1 right, −1 left) is set with every "ChangeLane": the body leans into its move.
  lean.states = {{"Upright", nullptr},
                 {"LeanLeft", content::astronaut_clips::LeanLeft()},
                 {"LeanRight", content::astronaut_clips::LeanRight()}};
  // A LaneSide of 0 meets neither test, so it gives no lean. Each lean has no condition, only an
  // exit time of 1, so it plays to its end. There is no direct way from one lean to the other: a
  // new lane change has to start from Upright.
  lean.transitions = {
      {.from = "Upright",
       .to = "LeanLeft",
       .conditions = {{"ChangeLane", ConditionMode::If}, {"LaneSide", ConditionMode::Less, 0.0f}}},
      {.from = "Upright",
       .to = "LeanRight",
       .conditions = {{"ChangeLane", ConditionMode::If}, {"LaneSide", ConditionMode::Greater, 0.0f}}},
      {.from = "LeanLeft", .to = "Upright", .exitTime = 1.0f},
      {.from = "LeanRight", .to = "Upright", .exitTime = 1.0f},
  };
  return c;
}

}  // namespace

// Coins then ignore scenery and one another and meet just the layer BuildRunner gives the player.
// The rule belongs to this engine's collision world, so each engine that uses the coins needs the
// call.
void KeepCoinContactsToTheRunner(engine::Engine& engine) {
  engine::physics::CollisionWorld& world = engine::PhysicsWorld::Of(engine).collisionWorld();
  for (int layer = 0; layer < 32; ++layer)
    world.SetLayersTouch(kCoinLayer, layer, layer == kRunnerLayer);
}

// The astronaut in the runner's own units (the runner is scaled 8): about 0.245 tall, facing +z.
void AstronautModel(GameObject& runner, const TrackArt& art) {
  engine::Engine& e = runner.engine();
  // Body, Head and the limb pivots are unscaled objects without a mesh. Turning one swings the
  // pieces below it about the joint, and the flattened scales of the drawn boxes don't distort
  // anything else.
  GameObject& body = e.CreateObject("Body", &runner);
  body.transform().SetLocalPosition(glm::vec3(0.0f, 0.12f, 0.0f));
  Part(body, "Torso", art.unitBox, art.suit, glm::vec3(0.0f, 0.045f, 0.0f), glm::vec3(0.11f, 0.1f, 0.075f));
  Part(body, "Pack", art.unitBox, art.suitPack, glm::vec3(0.0f, 0.05f, -0.05f), glm::vec3(0.09f, 0.09f, 0.035f));
  // What the camera sees most is the back: a safety-orange band and two status lights on the pack.
  Part(body, "PackBand", art.unitBox, art.orange, glm::vec3(0.0f, 0.035f, -0.068f), glm::vec3(0.092f, 0.018f, 0.004f));
  Part(body, "PackLightL", art.unitBox, art.glass, glm::vec3(-0.022f, 0.075f, -0.068f), glm::vec3(0.014f, 0.014f, 0.004f));
  Part(body, "PackLightR", art.unitBox, art.suitVisor, glm::vec3(0.022f, 0.075f, -0.068f), glm::vec3(0.014f, 0.014f, 0.004f));
  Part(body, "Belt", art.unitBox, art.orange, glm::vec3(0.0f, -0.004f, 0.0f), glm::vec3(0.114f, 0.014f, 0.079f));
  GameObject& head = e.CreateObject("Head", &body);
  head.transform().SetLocalPosition(glm::vec3(0.0f, 0.095f, 0.0f));
  Part(head, "Helmet", art.head, art.suit, glm::vec3(0.0f, 0.03f, 0.0f), glm::vec3(0.085f));
  Part(head, "Visor", art.unitBox, art.suitVisor, glm::vec3(0.0f, 0.032f, 0.035f), glm::vec3(0.06f, 0.035f, 0.02f));
  // The x and y are the joint, shoulder or hip, in the body's units; length and radius size the
  // limb that hangs from it.
  const struct {
    const char* name;
    float x, y, length, radius;
  } limbs[] = {{"ArmL", -0.072f, 0.085f, 0.09f, 0.018f},
               {"ArmR", 0.072f, 0.085f, 0.09f, 0.018f},
               {"LegL", -0.03f, 0.0f, 0.12f, 0.024f},
               {"LegR", 0.03f, 0.0f, 0.12f, 0.024f}};
  for (const auto& limb : limbs) {
    GameObject& pivot = e.CreateObject(limb.name, &body);
    pivot.transform().SetLocalPosition(glm::vec3(limb.x, limb.y, 0.0f));
    // The mesh's centre goes half a length below the pivot, so the limb swings from its upper end.
    // A hip is 0.12 above the runner's origin and the leg's centre 0.06. The unit limb has radius
    // 0.5, hence the doubled radius in the scale.
    Part(pivot, "Limb", art.limb, art.suit, glm::vec3(0.0f, -limb.length / 2, 0.0f),
         glm::vec3(limb.radius * 2, limb.length, limb.radius * 2));
  }
}

// Gives one pool number per table row, in the table's order and with repeats kept, so position i
// here belongs to row i of kObstacleTable.
std::vector<int> ObjectsSetNo() {
  std::vector<int> pools;
  for (const ObstacleChoice& c : kObstacleTable) pools.push_back(c.pool);
  return pools;
}

// Returns the first row with this pool, or null when the table has none, so callers must check.
// The pointer leads into the table itself and is not theirs to free.
const ObstacleChoice* ChoiceOfPool(int pool) {
  // Taken by reference because the row's address is returned; the address of a copy would dangle.
  for (const ObstacleChoice& c : kObstacleTable)
    if (c.pool == pool) return &c;
  return nullptr;
}

// Fetching the textures waits until the surface drawing is finished, or does that drawing on this
// thread if PrepareSurfaceTextures was not called first.
std::shared_ptr<const TrackArt> MakeTrackArt() {
  namespace r = engine::render;
  auto art = std::make_shared<TrackArt>();
  art->unitBox = Mesh::Create(r::MakeBox());
  // The coin and wheel are modelled at their real size and used at scale 1. The box, spheres and
  // shadow quad are one unit across, so for them a part's scale is its size.
  art->coinDisc = Mesh::Create(r::MakeCylinder(0.45f, 0.1f, 20, false));
  art->unitSphere = Mesh::Create(r::MakeSphere(0.5f, 10, 7));
  art->wheel = Mesh::Create(r::MakeCylinder(0.45f, 0.3f, 10, false));
  art->limb = Mesh::Create(r::MakeCapsule(0.5f, 1.0f, 8, 4));
  art->head = Mesh::Create(r::MakeSphere(0.5f, 12, 8));
  art->shadowQuad = Mesh::Create(r::MakePlane(glm::vec2(1.0f)));
  art->orange = Lit({1.0f, 0.45f, 0.08f}, {0.12f, 0.04f, 0.0f});
  art->blue = Lit({0.15f, 0.45f, 1.0f}, {0.0f, 0.05f, 0.15f});
  art->steel = Lit({0.55f, 0.58f, 0.62f});
  art->habitat = Lit({0.86f, 0.87f, 0.9f});
  art->crate = Lit({0.72f, 0.5f, 0.25f});
  art->rover = Lit({0.9f, 0.78f, 0.3f});
  art->rock = Lit({0.42f, 0.4f, 0.38f});
  art->gold = Lit({1.0f, 0.8f, 0.2f}, {0.35f, 0.25f, 0.02f});
  art->white = Lit({0.95f, 0.95f, 0.97f});
  art->visor = Lit({1.0f, 0.75f, 0.2f}, {0.25f, 0.15f, 0.0f});
  art->shard = Lit({0.9f, 0.6f, 0.3f}, {0.2f, 0.1f, 0.0f});
  art->glass = Lit({0.3f, 0.7f, 0.9f}, {0.05f, 0.2f, 0.3f});
  // Panel lines, boards and grain: textures that multiply the colours.
  for (MaterialRef* m : {&art->orange, &art->blue, &art->steel, &art->habitat, &art->rover})
    (*m)->texture = HullPanels();
  art->crate->texture = CrateFace();
  art->rock->texture = RockGrain();
  // Replaces the colour given to Lit above, so this is the line that sets the boulder's tint.
  art->rock->baseColor = glm::vec4(0.5f, 0.48f, 0.46f, 1.0f);
  art->litWindow = Lit({1.0f, 0.86f, 0.55f}, {0.95f, 0.72f, 0.38f});
  art->cyanStrip = Lit({0.3f, 0.9f, 1.0f}, {0.25f, 0.85f, 1.0f});
  art->redLamp = Lit({1.0f, 0.3f, 0.15f}, {0.9f, 0.2f, 0.05f});
  art->headlight = Lit({1.0f, 1.0f, 0.9f}, {1.0f, 0.97f, 0.85f});
  // Built without Lit because it needs an alpha below 1. White leaves the black texture as it is,
  // and the 0.8 thins it: the texture's 0.95 at the centre comes to about 0.76. Without the
  // transparent flag the quad's soft edge would not blend.
  art->shadow = std::make_shared<Material>();
  art->shadow->baseColor = glm::vec4(1.0f, 1.0f, 1.0f, 0.8f);
  art->shadow->texture = BlobShadow();
  art->shadow->transparent = true;
  // The suit: a cool rim light from the Earth's side, ahead of the runner, outlines it against the track.
  art->suit = Lit({0.95f, 0.95f, 0.97f});
  art->suitVisor = Lit({1.0f, 0.75f, 0.2f}, {0.25f, 0.15f, 0.0f});
  // The same grey as `steel` but a material of its own; sharing that one would put the suit's rim
  // light on every steel post and wheel.
  art->suitPack = Lit({0.55f, 0.58f, 0.62f});
  for (MaterialRef* m : {&art->suit, &art->suitVisor, &art->suitPack}) (*m)->rim = glm::vec3(0.45f, 0.65f, 1.0f);
  return art;
}

std::vector<engine::Prefab> TrackTemplates(const std::shared_ptr<const TrackArt>& art) {
  // The index is the pool number, and the slots exist before they are filled. Entries 2 to 11 are
  // written last, so the two named pools must be 0 and 1, in either order. A further template
  // needs a larger size here, as indexing does not check the range.
  std::vector<engine::Prefab> byPool(12);
  byPool[kCoinSetPool] = CoinSet(art);
  byPool[kBreakFxPool] = BreakFx(art);
  byPool[2] = Barrier(art);
  byPool[3] = SlideBar(art);
  byPool[4] = Crates(art);
  byPool[5] = Rover(art);
  byPool[6] = HabitatWall(art);
  byPool[7] = LongHabitat(art);
  byPool[8] = SlotGate(art);
  byPool[9] = Boulder(art);
  byPool[10] = LongPipe(art);
  byPool[11] = TallGantry(art);
  return byPool;
}

GameObject& BuildRunner(engine::Engine& engine, const std::shared_ptr<const TrackArt>& art) {
  GameObject& runner = engine.CreateObject("Player");
  runner.SetTag("Player");
  // Its own capsule must never be what its probes see.
  runner.SetLayer(kRunnerLayer);
  // Everything below the runner is in units eight times larger than the world's: the body's height
  // of 0.12 is 0.96 on the track.
  runner.transform().SetLocalScale(glm::vec3(8.0f));
  AstronautModel(runner, *art);
  // The capsule comes from the runner's own standing shape instead of numbers repeated here, so
  // the two start out equal.
  runner.AddComponent<engine::CharacterController>(run::kStandingShape.radius, run::kStandingShape.height,
                                                   glm::vec3(0.0f, run::kStandingShape.centreY, 0.0f));
  runner.AddComponent<engine::Animator>(RunnerController());
  runner.AddComponent<engine::AudioSource>();
  run::プレイヤー& player = runner.AddComponent<run::プレイヤー>();
  const content::SoundBank& sounds = content::SoundBank::Effects();
  player.MoveCripr = sounds.laneSwishRight;
  player.MoveCripl = sounds.laneSwishLeft;
  player.JumpCrip = sounds.jump;
  player.UseItemCrip = sounds.item;
  player.ItemSE = {sounds.item, sounds.coin, sounds.coin, sounds.jump, sounds.item, sounds.breakSound, sounds.breakSound};
  // Its shadow stays on the ground when it jumps: an object of its own that follows it.
  GameObject& shadow = engine.CreateObject("RunnerShadow");
  // The same quad and material as the obstacles' shadows, so a change to that material alters them
  // all.
  shadow.AddComponent<engine::render::MeshRenderer>(art->shadowQuad, art->shadow);
  run::GroundShadow& follow = shadow.AddComponent<run::GroundShadow>();
  follow.target = runner;
  // The shadow has no parent, so the runner's scale of 8 does not reach it.
  follow.size = 2.2f;
  // Only the runner is returned. Its shadow is a separate top-level object, not part of the
  // runner's hierarchy, which matters to code that removes or hides the player.
  return runner;
}

}  // namespace scenes
