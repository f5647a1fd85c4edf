/*
 * Makes the objects the run's effects need and hands them to one RunEffects component, together
 * with the runner, the director and the camera. Dust and sparks are pools of quads created up
 * front, while the flash and the gain label sit on a canvas of their own. The pooled quads, the
 * flash and the label are all left inactive, so none of them shows until it is switched on.
 */
#include "scenes/run_effects_art.h"

#include <memory>
#include <string>

#include "content/sound_bank.h"
#include "engine/audio/audio_source.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mesh_shapes.h"
#include "engine/ui/ui_builders.h"
#include "run/follow_camera.h"
#include "run/run_director.h"
#include "run/run_effects.h"
#include "run/runner.h"
#include "scenes/surface_textures.h"
#include "widgets/theme.h"

namespace scenes {

namespace {

namespace r = engine::render;
namespace ui = engine::ui;

constexpr int kDustPuffs = 28;
constexpr int kSparks = 24;
constexpr int kEffectsCanvasOrder = 12;  // over the HUD (10) and the item controls (11)

// Each call makes a new material, so dust and sparks can differ in colour, glow and fog while the
// quads of one pool share theirs.
std::shared_ptr<r::Material> Soft(glm::vec4 colour, glm::vec3 glow, bool fog) {
  auto m = std::make_shared<r::Material>();
  m->baseColor = colour;
  m->emissive = glow;
  m->texture = SoftDot();
  m->transparent = true;
  m->fog = fog;
  return m;
}

// Appends count inactive objects to out and keeps what is already there. They all use the one mesh
// and material, so a change to the material shows on the whole pool.
void Pool(engine::Engine& e, const char* name, int count, const std::shared_ptr<const r::Mesh>& quad,
          const std::shared_ptr<r::Material>& material, std::vector<engine::Ref<engine::GameObject>>& out) {
  for (int i = 0; i < count; ++i) {
    engine::GameObject& o = e.CreateObject(name);
    o.AddComponent<r::MeshRenderer>(quad, material);
    o.SetActive(false);
    out.emplace_back(o);
  }
}

}  // namespace

void BuildRunEffects(engine::Engine& e, run::マネージャー& director, run::プレイヤー& runner, run::Camera& camera) {
  engine::GameObject& host = e.CreateObject("RunEffects");
  const content::SoundBank& sounds = content::SoundBank::Effects();
  run::RunEffects& fx = host.AddComponent<run::RunEffects>();
  fx.runner = runner;
  fx.director = director;
  fx.followCamera = camera;
  fx.audioSource = host.AddComponent<engine::AudioSource>();
  fx.landClip = sounds.land;
  fx.slideClip = sounds.slide;

  // A square of side 1, so an object's scale is also its size in world units.
  auto quad = r::Mesh::Create(r::MakePlane(glm::vec2(1.0f)));
  Pool(e, "Dust", kDustPuffs, quad, Soft({0.8f, 0.78f, 0.74f, 0.7f}, glm::vec3(0.08f), true), fx.dust);
  Pool(e, "Spark", kSparks, quad, Soft({1.0f, 0.85f, 0.35f, 0.95f}, {1.0f, 0.8f, 0.3f}, false), fx.sparks);

  engine::GameObject& canvas = ui::MakeCanvas(e, "RunEffectsUI", kEffectsCanvasOrder);
  // Alpha starts at 0, so activating the flash is not enough to see it; its colour must change as
  // well.
  ui::Image& flash = ui::MakeImage(canvas, "CrashFlash", glm::vec4(1.0f, 0.97f, 0.92f, 0.0f));
  ui::RectOf(flash).SetStretch();
  // Stretched over the canvas, it would otherwise catch touches meant for the controls below.
  flash.raycastTarget = false;
  flash.gameObject().SetActive(false);
  fx.crashFlash = flash;
  // Beside the coin counter (top left, 330 wide from 40 in): where the player's eye already is.
  ui::Text& gain = ui::MakeLabel(canvas, "CoinGain", "+1", 54, widgets::theme::kGold, ui::TextAlign::MiddleLeft);
  gain.fontStyle = ui::FontStyle::Bold;
  gain.raycastTarget = false;
  gain.wrap = false;
  // The counter ends at 40 + 330 = 370, so x 390 leaves 20 between them.
  ui::RectOf(gain).SetFixed({0.0f, 1.0f}, {390.0f, -108.0f}, {260.0f, 90.0f});
  gain.gameObject().SetActive(false);
  fx.coinGain = gain;
}

}  // namespace scenes
