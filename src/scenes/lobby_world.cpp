// The lobby's 3D scene: a small lunar base under the Earth, the astronaut waiting on its landing pad,
// the ship that comes for them (hidden until Go), and the King decorations (hidden unless number one).
//
// World layout, units as in the game scene (the astronaut is about 2 tall): the pad is centred on the
// origin, the camera looks at it from -z, a little above. The ship's flight away ends at (14, 2, -11),
// to the right of and behind the camera, so it sweeps past the viewer out of the picture.

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "content/astronaut_clips.h"
#include "engine/animation/animator.h"
#include "engine/animation/prop_clips.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/core/engine.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_merge.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mesh_shapes.h"
#include "engine/render/render_system.h"
#include "lobby/lobby_maneger.h"
#include "scenes/lobby_scene_parts.h"
#include "scenes/lunar_horizon.h"
#include "scenes/track_templates.h"

namespace scenes {

namespace {

namespace r = engine::render;
using engine::GameObject;
using MaterialRef = std::shared_ptr<r::Material>;
using MeshRef = std::shared_ptr<const r::Mesh>;

const glm::vec3 kShipHover{0.6f, 2.9f, 1.2f};  // over the figure's shoulder, where it takes them aboard
constexpr float kShipDescent = 9.0f;            // how far above that it appears
constexpr float kShipDescentSeconds = 2.6f;     // settled before the flight away at 3 s

MaterialRef Lit(glm::vec3 colour, glm::vec3 glow = glm::vec3(0.0f)) {
  auto m = std::make_shared<r::Material>();
  m->baseColor = glm::vec4(colour, 1.0f);
  m->emissive = glow;
  return m;
}

GameObject& Drawn(GameObject* parent, engine::Engine& e, const char* name, MeshRef mesh, MaterialRef material,
                  glm::vec3 position, glm::vec3 scale = glm::vec3(1.0f), glm::vec3 euler = glm::vec3(0.0f)) {
  GameObject& o = e.CreateObject(name, parent);
  o.transform().SetLocalPosition(position);
  o.transform().SetLocalScale(scale);
  o.transform().SetLocalEulerAngles(euler);
  o.AddComponent<r::MeshRenderer>(std::move(mesh), std::move(material));
  return o;
}

glm::mat4 At(glm::vec3 position, glm::vec3 scale = glm::vec3(1.0f), glm::vec3 euler = glm::vec3(0.0f)) {
  return r::PartTransform(position, glm::quat(glm::radians(euler)), scale);
}

// Turns its object about y, for the crown and the beacon.
class Turn : public engine::Behaviour {
 public:
  explicit Turn(float degreesPerSecond) : speed_(degreesPerSecond) {}
  void Update() override { transform().Rotate({0, 1, 0}, speed_ * engine::Time::deltaTime()); }

 private:
  float speed_;
};

// Hides its object once `figure` is gone: the crown leaves with the astronaut it was over.
class GoesWith : public engine::Behaviour {
 public:
  engine::Ref<GameObject> figure;
  void Update() override {
    if (!figure) gameObject().SetActive(false);
  }
};

// The ship's beam: the moment `figure` is taken aboard, a column of light from the pad up to the
// ship flashes and narrows away in half a second.
class BeamWhenTaken : public engine::Behaviour {
 public:
  engine::Ref<GameObject> figure;
  engine::Ref<GameObject> beam;  // a child, hidden until then
  void Update() override {
    if (!beam) return;
    if (figure) return;
    if (!beam->activeSelf() && since_ == 0) beam->SetActive(true);
    since_ += engine::Time::deltaTime();
    const float k = std::min(1.0f, since_ / 0.5f);
    beam->transform().SetLocalScale({1.6f * (1.0f - k) + 0.05f, 3.2f, 1.6f * (1.0f - k) + 0.05f});
    if (k >= 1.0f) beam->SetActive(false);
  }

 private:
  float since_ = 0;
};

// The ship's arrival: shown, it comes down from above onto its hover point and sways there. Its
// flight away (the lobby's tween) takes over at 3 s; from then on it keeps its hands off.
class ShipArrival : public engine::Behaviour {
 public:
  void OnEnable() override { since_ = 0; }
  void Update() override {
    since_ += engine::Time::deltaTime();
    if (since_ > kShipDescentSeconds) return;
    const float k = since_ / kShipDescentSeconds;
    const float ease = 1.0f - std::pow(1.0f - k, 3.0f);
    transform().SetPosition(kShipHover + glm::vec3(0.0f, kShipDescent * (1.0f - ease), 0.0f));
  }

 private:
  float since_ = 0;
};

void BuildCameraAndLight(engine::Engine& e, lobby::LobbyManeger& lobby) {
  const LunarHorizon horizon = BuildLunarHorizon(e, {.cameraPosition = {0.0f, 4.6f, -13.5f},
                        .cameraAngles = {9.0f, 0.0f, 0.0f},
                        .sunAngles = {38.0f, -40.0f, 0.0f},
                        .groundSize = {90.0f, 120.0f},
                        .groundCells = {6, 8},
                        .groundColour = {0.40f, 0.40f, 0.43f, 1.0f}});
  horizon.camera.GetComponent<r::Camera>()->fieldOfView = 58.0f;
  lobby.MainCamera = horizon.camera;
  horizon.sun.GetComponent<r::Light>()->ambient = glm::vec3(0.2f, 0.21f, 0.28f);

  r::RenderSettings& settings = e.Service<r::RenderSystem>().settings();
  // The Earth high over the base, between the profile card and the figure's helmet.
  settings.sky.planet.direction = glm::normalize(glm::vec3(-0.13f, 0.13f, 1.0f));
  settings.sky.planet.angularRadius = 0.085f;
  settings.sky.starDensity = 0.75f;
}

// The craters, the pad and the base around it on the horizon's plain: one mesh each for the ground's
// marks and the buildings.
void BuildBase(engine::Engine& e) {
  const r::MeshData box = r::MakeBox();
  const r::MeshData disc = r::MakeDisc(0.5f, 32);
  const r::MeshData dome = r::MakeSphere(0.5f, 20, 12);
  const r::MeshData drum = r::MakeCylinder(0.5f, 1.0f, 18, false);
  const glm::vec4 dark(0.30f, 0.30f, 0.33f, 1), pad(0.55f, 0.56f, 0.6f, 1),
      stripe(1.0f, 0.45f, 0.08f, 1), white(0.88f, 0.89f, 0.92f, 1), steel(0.55f, 0.58f, 0.63f, 1);

  r::MeshBuilder ground;
  const struct {
    float x, z, size;
  } craters[] = {{-7.5f, 9.0f, 3.2f}, {6.5f, 14.0f, 4.5f}, {-3.0f, 24.0f, 6.0f}, {11.0f, 5.0f, 2.4f},
                 {-12.0f, 19.0f, 5.0f}, {3.0f, 32.0f, 7.0f}};
  for (const auto& c : craters) ground.Add(disc, At({c.x, 0.012f, c.z}, {c.size, 1.0f, c.size * 0.8f}), dark);
  // The landing pad: a grey disc ringed with safety orange, lit markers round its edge.
  ground.Add(disc, At({0.0f, 0.02f, 0.0f}, {5.6f, 1.0f, 5.6f}), stripe);
  ground.Add(disc, At({0.0f, 0.03f, 0.0f}, {5.1f, 1.0f, 5.1f}), pad);
  for (float x : {-0.9f, 0.9f}) ground.Add(box, At({x, 0.04f, 0.0f}, {0.18f, 0.01f, 2.2f}), white);
  ground.Add(box, At({0.0f, 0.04f, 0.0f}, {1.8f, 0.01f, 0.18f}), white);
  Drawn(nullptr, e, "Pad", r::Mesh::Create(ground.Take()), Lit({1, 1, 1}), {0, 0, 0});

  r::MeshBuilder base;
  // A habitat dome and two drums joined by a tube, left of the pad, with lit windows.
  base.Add(dome, At({-6.2f, 0.0f, 6.5f}, {5.0f, 4.2f, 5.0f}), white);
  base.Add(drum, At({-2.9f, 0.8f, 9.0f}, {2.4f, 1.6f, 2.4f}), white);
  base.Add(drum, At({-4.6f, 0.6f, 7.9f}, {0.9f, 0.9f, 2.2f}, {90.0f, 35.0f, 0.0f}), steel);
  base.Add(drum, At({5.8f, 1.1f, 9.5f}, {3.0f, 2.2f, 3.0f}), white);
  base.Add(box, At({5.8f, 2.35f, 9.5f}, {3.2f, 0.2f, 3.2f}), stripe);
  // Solar panels on a mast, right of the pad.
  base.Add(box, At({8.5f, 1.4f, 4.5f}, {0.15f, 2.8f, 0.15f}), steel);
  base.Add(box, At({8.5f, 2.9f, 4.5f}, {3.4f, 0.06f, 1.5f}, {-20.0f, 20.0f, 0.0f}), glm::vec4(0.12f, 0.2f, 0.45f, 1));
  // An antenna mast behind the dome.
  base.Add(box, At({-8.5f, 3.2f, 11.0f}, {0.12f, 6.4f, 0.12f}), steel);
  Drawn(nullptr, e, "Base", r::Mesh::Create(base.Take()), Lit({1, 1, 1}), {0, 0, 0});

  r::MeshBuilder lights;
  const glm::vec4 warm(1.0f, 0.85f, 0.5f, 1), beacon(1.0f, 0.3f, 0.15f, 1);
  for (float a : {-0.5f, -0.2f, 0.1f}) {
    lights.Add(box, At({-6.2f + 2.45f * std::sin(a), 1.2f, 6.5f - 2.45f * std::cos(a)}, {0.55f, 0.35f, 0.05f},
                       {0.0f, glm::degrees(-a), 0.0f}),
               warm);
  }
  lights.Add(box, At({5.8f, 1.3f, 7.98f}, {1.6f, 0.3f, 0.05f}), warm);
  for (int i = 0; i < 8; ++i) {
    const float a = static_cast<float>(i) * 3.14159265f / 4.0f;
    lights.Add(box, At({2.65f * std::cos(a), 0.06f, 2.65f * std::sin(a)}, {0.18f, 0.08f, 0.18f}), warm);
  }
  lights.Add(box, At({-8.5f, 6.45f, 11.0f}, {0.3f, 0.3f, 0.3f}), beacon);
  Drawn(nullptr, e, "BaseLights", r::Mesh::Create(lights.Take()), Lit({0.3f, 0.3f, 0.3f}, {1.0f, 0.85f, 0.55f}),
        {0, 0, 0});
}

GameObject& BuildFigure(engine::Engine& e) {
  GameObject& figure = e.CreateObject("LobbyPlayer");
  figure.transform().SetPosition({0.0f, 0.04f, 0.0f});
  figure.transform().SetLocalEulerAngles({0.0f, 195.0f, 0.0f});  // facing the camera, turned a little to the ship
  figure.transform().SetLocalScale(glm::vec3(8.0f));
  AstronautModel(figure, *MakeTrackArt());
  figure.AddComponent<engine::Animator>(engine::prop_clips::Controller(content::astronaut_clips::Idle()));
  return figure;
}

GameObject& BuildShip(engine::Engine& e) {
  GameObject& ship = e.CreateObject("Ship");
  ship.transform().SetPosition(kShipHover + glm::vec3(0.0f, kShipDescent, 0.0f));
  ship.transform().SetLocalEulerAngles({0.0f, 132.0f, 0.0f});  // its nose towards (14, 2, -11), where it flies
  const r::MeshData hull = r::MakeCapsule(0.8f, 3.6f, 14, 8);
  const r::MeshData box = r::MakeBox();
  const r::MeshData drum = r::MakeCylinder(0.5f, 1.0f, 12, false);
  const glm::vec4 white(0.93f, 0.93f, 0.96f, 1), orange(1.0f, 0.45f, 0.08f, 1), glass(0.3f, 0.7f, 0.95f, 1),
      steel(0.5f, 0.53f, 0.58f, 1);
  r::MeshBuilder body;
  body.Add(hull, At({0.0f, 0.0f, 0.0f}, glm::vec3(1.0f), {90.0f, 0.0f, 0.0f}), white);
  body.Add(box, At({0.0f, 0.45f, 1.05f}, {0.85f, 0.4f, 0.7f}), glass);
  body.Add(box, At({0.0f, 0.0f, 0.0f}, {1.66f, 0.18f, 1.2f}), orange);
  for (float x : {-1.0f, 1.0f}) {
    body.Add(box, At({x, -0.3f, -1.0f}, {0.55f, 0.8f, 0.9f}), orange);
    body.Add(drum, At({x * 0.7f, -0.95f, 0.2f}, {0.12f, 0.9f, 0.12f}, {0.0f, 0.0f, x * 20.0f}), steel);
  }
  Drawn(&ship, e, "Hull", r::Mesh::Create(body.Take()), Lit({1, 1, 1}), {0, 0, 0});
  Drawn(&ship, e, "Flame", r::Mesh::Create(r::MakeCapsule(0.35f, 1.2f, 10, 4)),
        Lit({1.0f, 0.6f, 0.2f}, {1.0f, 0.55f, 0.15f}), {0.0f, 0.0f, -2.3f}, glm::vec3(1.0f), {90.0f, 0.0f, 0.0f});
  ship.AddComponent<ShipArrival>();
  ship.SetActive(false);
  return ship;
}

void BuildBeam(engine::Engine& e, GameObject& figure) {
  GameObject& beamer = e.CreateObject("Beam");
  auto light = Lit({0.5f, 0.7f, 0.8f}, {0.8f, 0.95f, 1.0f});
  light->baseColor.a = 0.45f;
  light->transparent = true;
  GameObject& beam = Drawn(&beamer, e, "Column", r::Mesh::Create(r::MakeCylinder(0.5f, 1.0f, 20)), light,
                           {0.0f, 1.6f, 0.0f}, {1.6f, 3.2f, 1.6f});
  beam.SetActive(false);
  BeamWhenTaken& flash = beamer.AddComponent<BeamWhenTaken>();
  flash.figure = figure;
  flash.beam = beam;
}

// Shown only while the player is number one: a turning gold crown over the figure, a gold ring on
// the pad and two banners either side of it.
GameObject& BuildKingDecorations(engine::Engine& e, GameObject& figure) {
  GameObject& king = e.CreateObject("KingLobbyObjects");
  const MaterialRef gold = Lit({1.0f, 0.78f, 0.2f}, {0.55f, 0.38f, 0.05f});
  const r::MeshData box = r::MakeBox();
  const r::MeshData ball = r::MakeSphere(0.5f, 10, 6);
  const r::MeshData band = r::MakeCylinder(0.5f, 1.0f, 20, false);

  r::MeshBuilder crown;
  crown.Add(band, At({0.0f, 0.0f, 0.0f}, {0.8f, 0.22f, 0.8f}), glm::vec4(1));
  for (int i = 0; i < 5; ++i) {
    const float a = static_cast<float>(i) * 2.0f * 3.14159265f / 5.0f;
    const glm::vec3 at(0.38f * std::cos(a), 0.25f, 0.38f * std::sin(a));
    crown.Add(box, At(at, {0.14f, 0.3f, 0.14f}, {0.0f, glm::degrees(-a), 0.0f}), glm::vec4(1));
    crown.Add(ball, At(at + glm::vec3(0.0f, 0.2f, 0.0f), glm::vec3(0.13f)), glm::vec4(1));
  }
  GameObject& crownObject =
      Drawn(&king, e, "Crown", r::Mesh::Create(crown.Take()), gold, {0.0f, 2.55f, 0.0f}, glm::vec3(0.75f));
  crownObject.AddComponent<Turn>(50.0f);
  crownObject.AddComponent<GoesWith>().figure = figure;

  r::MeshBuilder ring;  // a ring of gold tiles round the pad's edge
  for (int i = 0; i < 28; ++i) {
    const float a = static_cast<float>(i) * 2.0f * 3.14159265f / 28.0f;
    ring.Add(box, At({2.35f * std::cos(a), 0.05f, 2.35f * std::sin(a)}, {0.42f, 0.04f, 0.16f}, {0.0f, glm::degrees(-a) + 90.0f, 0.0f}),
             glm::vec4(1));
  }
  Drawn(&king, e, "GoldRing", r::Mesh::Create(ring.Take()), gold, {0.0f, 0.0f, 0.0f});
  r::MeshBuilder banners;
  const glm::vec4 red(0.75f, 0.1f, 0.15f, 1), trim(1.0f, 0.78f, 0.2f, 1);
  for (float x : {-3.4f, 3.4f}) {
    banners.Add(box, At({x, 2.2f, 1.5f}, {0.12f, 4.4f, 0.12f}), trim);
    banners.Add(box, At({x, 3.3f, 1.5f}, {1.0f, 1.9f, 0.04f}), red);
    banners.Add(box, At({x, 2.3f, 1.49f}, {1.0f, 0.12f, 0.05f}), trim);
    banners.Add(ball, At({x, 4.5f, 1.5f}, glm::vec3(0.25f)), trim);
  }
  Drawn(&king, e, "Banners", r::Mesh::Create(banners.Take()), Lit({1, 1, 1}, {0.12f, 0.06f, 0.02f}), {0, 0, 0});
  king.SetActive(false);
  return king;
}

}  // namespace

void BuildLobbyWorld(engine::Engine& e, lobby::LobbyManeger& lobby) {
  BuildCameraAndLight(e, lobby);
  BuildBase(e);
  GameObject& figure = BuildFigure(e);
  lobby.LobbyPlayer = figure;
  lobby.Ship = BuildShip(e);
  lobby.KingLobbyObjects = BuildKingDecorations(e, figure);
  BuildBeam(e, figure);
}

}  // namespace scenes
