/*
 * Builds the run's scene as a coroutine that yields its progress between stages, so the work can
 * be spread over several steps. The director and an empty pool come first, because the later
 * builders fill in the director's fields; ground, runner, camera, effects, screens and music
 * follow, and the pools are filled last. Two wrappers step this same build to its end and then
 * attach the run report, or the report and the autoplay bot. RegisterGameScene picks one of the
 * three from the command line.
 */
#include "scenes/game_scene.h"

#include <glm/glm.hpp>

#include "content/music_player.h"
#include "engine/animation/animator.h"
#include "engine/input/input_system.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_merge.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mesh_shapes.h"
#include "items/ui/item_run_ui.h"
#include "run/autoplay_bot.h"
#include "run/autoplay_items.h"
#include "run/flick_input.h"
#include "run/gamepad_input.h"
#include "run/results_autoplay.h"
#include "run/run_report.h"
#include "run/follow_camera.h"
#include "run/object_pool.h"
#include "run/run_director.h"
#include "run/runner.h"
#include "run/runner_items_effects.h"
#include "run/track_objects.h"
#include "scenes/game_hud.h"
#include "scenes/game_results.h"
#include "scenes/pause_ui.h"
#include "scenes/run_effects_art.h"
#include "scenes/surface_textures.h"
#include "scenes/track_templates.h"

namespace scenes {

namespace {

namespace r = engine::render;
using engine::GameObject;

constexpr int kGroundTiles = 8;
constexpr float kTileStep = 15.0f;
constexpr float kTileLength = 15.0f;  // tiles meet exactly: the wrap keeps them one step apart
// Enough for the fastest stretch of a long run (a bot's ten minutes reach 50 coin sets and 7 of an
// obstacle at once), so that the pools are made with the scene and do not grow in the middle of play.
constexpr int kCoinSetsPrefilled = 56;
// Used for each set other than the coin set, so the break effect's pool gets 8 as well; that is
// one more than the peak of 7 obstacles.
constexpr int kObstaclesPrefilled = 8;

// Makes a new material on each call, so parts that are to share one must be given the same
// pointer. Without a glow the emissive colour is black.
std::shared_ptr<r::Material> Lit(glm::vec3 colour, glm::vec3 glow = glm::vec3(0.0f)) {
  auto m = std::make_shared<r::Material>();
  m->baseColor = glm::vec4(colour, 1.0f);
  m->emissive = glow;
  return m;
}

GameObject& Drawn(engine::Engine& e, const char* name, GameObject* parent, std::shared_ptr<const r::Mesh> mesh,
                  std::shared_ptr<r::Material> material, glm::vec3 position, glm::vec3 scale = glm::vec3(1.0f)) {
  GameObject& o = e.CreateObject(name, parent);
  o.transform().SetLocalPosition(position);
  o.transform().SetLocalScale(scale);
  o.AddComponent<r::MeshRenderer>(std::move(mesh), std::move(material));
  return o;
}

// A tile is three draws shared by every tile: the textured surface (two looks that alternate), the
// kerbs in orange and white blocks, and the lit studs along the lane lines and kerbs. A tile's pivot is
// its far end, so it wraps only once it is wholly behind the camera.
struct TileArt {
  // All eight tiles use these three meshes and four materials, so changing one of them at run time
  // changes every tile that draws it.
  std::shared_ptr<const r::Mesh> surface, kerbs, studs;
  std::shared_ptr<r::Material> looks[2], kerb, stud;
};

TileArt MakeTileArt() {
  TileArt art;
  art.surface = r::Mesh::Create(r::MakePlane(glm::vec2(12.0f, kTileLength), 2, 4));
  // The surface sits half its length behind the pivot.
  {
    // The mesh is held as const, so a copy of its data is shifted and made into a new mesh. A
    // vertex at z 7.5 ends at 0 and one at -7.5 ends at -15.
    r::MeshData plane = art.surface->Data();
    for (r::Vertex& v : plane.vertices) v.position.z -= kTileLength / 2;
    art.surface = r::Mesh::Create(std::move(plane));
  }
  const r::MeshData box = r::MakeBox();
  const glm::vec4 orange(1.0f, 0.45f, 0.08f, 1.0f), white(0.92f, 0.92f, 0.9f, 1.0f);
  // Ten blocks of 1.5 fill the 15 of a tile: the centres run from -0.75 to -14.25, so the edges
  // run from 0 to -15. Block 0 is orange and block 9 white, which puts unlike colours side by side
  // at a join.
  r::MeshBuilder kerbs;
  // Blocks of 1.5: an even number per tile, so the colours alternate across the tiles' joins too.
  for (float x : {-5.4f, 5.4f})
    for (int k = 0; k < 10; ++k)
      kerbs.Add(box, r::PartTransform(glm::vec3(x, 0.08f, -0.75f - 1.5f * static_cast<float>(k)), glm::quat(1, 0, 0, 0),
                                      glm::vec3(0.3f, 0.16f, 1.5f)),
                k % 2 == 0 ? orange : white);
  art.kerbs = r::Mesh::Create(kerbs.Take());
  r::MeshBuilder studs;
  // Gives rows at -2, -7 and -12; the next, -17, is past the tile's end. The step of 5 goes into
  // 15 three times, so the spacing also holds across a join: the last row of one tile is 5 from
  // the first row of the tile behind it.
  for (float z = -2.0f; z > -kTileLength; z -= 5.0f) {
    for (float x : {-1.75f, 1.75f})
      studs.Add(box, r::PartTransform(glm::vec3(x, 0.02f, z), glm::quat(1, 0, 0, 0), glm::vec3(0.14f, 0.05f, 0.22f)));
    // The kerb's top is at 0.08 + 0.16 / 2 = 0.16, and these studs reach from 0.155 to 0.185, so
    // they are sunk slightly into it and still show above.
    for (float x : {-5.4f, 5.4f})
      studs.Add(box, r::PartTransform(glm::vec3(x, 0.17f, z), glm::quat(1, 0, 0, 0), glm::vec3(0.18f, 0.03f, 0.3f)));
  }
  art.studs = r::Mesh::Create(studs.Take());
  for (int v = 0; v < 2; ++v) {
    art.looks[v] = Lit({1.0f, 1.0f, 1.0f});
    art.looks[v]->texture = RegolithTrack(v);
  }
  art.kerb = Lit({1.0f, 1.0f, 1.0f}, {0.05f, 0.03f, 0.02f});
  art.stud = Lit({0.6f, 0.8f, 1.0f}, {0.45f, 0.75f, 1.0f});
  return art;
}

void BuildGround(engine::Engine& e, run::マネージャー& director) {
  // The tiles carry renderers only. The ground's one collider sits on this separate object, which
  // is not listed in Grounds, so moving a tile does not move it.
  GameObject& solid = e.CreateObject("GroundCollider");
  solid.AddComponent<engine::BoxCollider>(glm::vec3(14.0f, 1.0f, 150.0f), glm::vec3(0.0f, -0.5f, 45.0f));

  const TileArt art = MakeTileArt();
  for (int i = 0; i < kGroundTiles; ++i) {
    GameObject& tile = e.CreateObject("Ground");
    tile.transform().SetPosition(glm::vec3(0.0f, 0.0f, kTileStep * static_cast<float>(i)));
    // The looks alternate by index. With an even number of tiles this survives the wrap: tile 7
    // has look 1, and tile 0, coming after it, has look 0. An odd kGroundTiles would put two equal
    // looks together.
    tile.AddComponent<r::MeshRenderer>(art.surface, art.looks[i % 2]);
    Drawn(e, "Kerbs", &tile, art.kerbs, art.kerb, glm::vec3(0.0f));
    Drawn(e, "Studs", &tile, art.studs, art.stud, glm::vec3(0.0f));
    director.Grounds.emplace_back(tile);
  }
  // With 8 tiles this is 15 * 8 - 15 = 105, the starting place of the last tile. It follows from
  // the constants, so the step and the tile count can change without touching it.
  director.SpawmPoint = glm::vec3(0.0f, 0.0f, kTileStep * kGroundTiles - kTileStep);
}

GameObject& BuildShip(engine::Engine& e) {
  GameObject& ship = e.CreateObject("Ship");
  ship.transform().SetPosition(glm::vec3(-1.2f, 0.3f, 1.6f));
  auto hull = r::Mesh::Create(r::MakeCapsule(0.9f, 4.0f, 12, 6));
  auto box = r::Mesh::Create(r::MakeBox());
  GameObject& body = Drawn(e, "Hull", &ship, hull, Lit({0.9f, 0.9f, 0.95f}), glm::vec3(0.0f, 1.1f, 0.0f));
  // A quarter turn about x lays the capsule's long axis along z, the direction of the track.
  body.transform().SetLocalEulerAngles(glm::vec3(90.0f, 0.0f, 0.0f));
  Drawn(e, "Window", &ship, box, Lit({0.3f, 0.7f, 0.9f}, {0.1f, 0.3f, 0.4f}), glm::vec3(0.0f, 1.6f, 1.4f),
        glm::vec3(0.9f, 0.4f, 0.6f));
  for (float x : {-1.1f, 1.1f})
    Drawn(e, "Fin", &ship, box, Lit({1.0f, 0.45f, 0.08f}), glm::vec3(x, 0.7f, -1.3f), glm::vec3(0.6f, 0.9f, 0.9f));
  Drawn(e, "Flame", &ship, box, Lit({1.0f, 0.6f, 0.2f}, {1.0f, 0.5f, 0.1f}), glm::vec3(0.0f, 1.1f, -2.4f),
        glm::vec3(0.5f, 0.5f, 0.6f));
  return ship;
}

// The streaks are children of the camera, so their places are relative to the view and they travel
// with it. They start hidden, and the director gets the parent to switch them all at once.
GameObject& BuildSpeedLines(engine::Engine& e, GameObject& camera) {
  GameObject& lines = e.CreateObject("ConcentratedLine", &camera);
  auto box = r::Mesh::Create(r::MakeBox());
  auto streak = Lit({0.8f, 0.9f, 1.0f}, {0.6f, 0.7f, 0.8f});
  const glm::vec3 at[] = {{-2.6f, 1.2f, 6.0f}, {2.7f, 1.0f, 7.0f}, {-2.2f, -1.6f, 8.0f}, {2.4f, -1.4f, 5.5f},
                          {-3.2f, -0.2f, 9.0f}, {3.1f, 0.3f, 9.5f}};
  for (const glm::vec3& p : at) Drawn(e, "Streak", &lines, box, streak, p, glm::vec3(0.03f, 0.03f, 2.5f));
  lines.SetActive(false);
  return lines;
}

void BuildPools(engine::Engine& e, run::ObjecPool& pool) {
  const std::vector<engine::Prefab> templates = TrackTemplates(MakeTrackArt());
  for (size_t number = 0; number < templates.size(); ++number) {
    // Pools are added in template order, so a pool's index is its template's number. CoinSetNo,
    // BreakFxNo and ObjectsSetNo rely on this; reordering the templates without their constants
    // would make the director pick the wrong sets.
    run::Pool& p = pool.pools.emplace_back();
    p.templateobject = templates[number];
    const int count = number == kCoinSetPool ? kCoinSetsPrefilled : kObstaclesPrefilled;
    for (int i = 0; i < count; ++i) {
      // Each copy is made far below the track and switched off at once, so none is left standing
      // on the ground before its first use.
      GameObject& made = e.Instantiate(templates[number], glm::vec3(0.0f, -50.0f, 0.0f), glm::quat(1, 0, 0, 0));
      made.SetActive(false);
      // Its animators bind their bones now, at the load, not at the set's first showing in the run.
      for (engine::Animator* animator : made.GetComponentsInChildren<engine::Animator>(true)) animator->Rebind();
      p.pool.emplace_back(made);
    }
  }
}

}  // namespace

engine::SceneBuild BuildNewGame(engine::Engine& e) {
  e.Service<engine::InputSystem>();
  KeepCoinContactsToTheRunner(e);

  GameObject& directorObject = e.CreateObject("マネージャー");
  directorObject.SetTag("Manager");
  run::マネージャー& director = directorObject.AddComponent<run::マネージャー>();
  director.Speed = 20.0f;
  director.acceleration = 6.0f;
  director.ObjectsSetNo = ObjectsSetNo();
  director.CoinSetNo = kCoinSetPool;
  director.BreakFxNo = kBreakFxPool;

  GameObject& poolObject = e.CreateObject("ObjecPool");
  run::ObjecPool& pool = poolObject.AddComponent<run::ObjecPool>();
  // The director gets the pool while it is still empty; BuildPools fills this same component in
  // the last stage.
  director.objecPool = pool;
  co_yield 0.1f;

  BuildGround(e, director);
  co_yield 0.3f;

  GameObject& runner = BuildRunner(e, MakeTrackArt());
  run::プレイヤー& player = *runner.GetComponent<run::プレイヤー>();
  run::GiveItemArt(player);
  runner.AddComponent<run::スマホフリック>();
  runner.AddComponent<run::GamepadInput>();
  co_yield 0.4f;

  GameObject& camera = e.CreateObject("Main Camera");
  camera.SetTag("MainCamera");
  camera.transform().SetPosition(glm::vec3(0.0f, 5.2f, -8.0f));
  camera.transform().SetLocalEulerAngles(glm::vec3(18.0f, 0.0f, 0.0f));
  r::Camera& lens = camera.AddComponent<r::Camera>();
  lens.fieldOfView = 62.0f;
  // Two components share a short name: r::Camera holds the field of view, while run::Camera holds
  // the runner to follow and the speed of following.
  run::Camera& follow = camera.AddComponent<run::Camera>();
  follow.Player = runner;
  follow.FollowSpeed = 5.0f;
  director.MainCamera = camera;
  director.ConcentratedLine = BuildSpeedLines(e, camera);
  BuildRunEffects(e, director, player, follow);

  GameObject& sun = e.CreateObject("Sun");
  sun.transform().SetLocalEulerAngles(glm::vec3(50.0f, -30.0f, 0.0f));
  sun.AddComponent<r::Light>();

  director.Ship = BuildShip(e);

  BuildGameHud(e, director);
  const items::RunItemUi itemUi = items::BuildRunItemUi(e);
  // The item controls take the runner as a plain engine Behaviour, so the same player component is
  // wrapped in the base type for each of the three.
  itemUi.bar->playerCs = engine::Ref<engine::Behaviour>(&player);
  itemUi.king->playerCs = engine::Ref<engine::Behaviour>(&player);
  itemUi.gate->playerCs = engine::Ref<engine::Behaviour>(&player);
  itemUi.kingPress->onClick.AddListener(player, [&player] { player.UseKingItem(); });
  BuildGameResults(e, director);
  BuildPauseScreen(e, director);

  GameObject& music = e.CreateObject("GameBGM");
  music.SetTag("GameBGM");
  content::AddMusic(music, content::MusicLoop::Run);
  co_yield 0.5f;

  // The largest single stage: 56 coin sets and 8 of every other set are made with no yield between
  // them.
  BuildPools(e, pool);
}

// Steps the inner build and passes its progress on, then attaches the report once the inner build
// has finished, so the report finds the director and the whole scene in place.
engine::SceneBuild BuildNewGameReported(engine::Engine& e) {
  engine::SceneBuild scene = BuildNewGame(e);
  while (scene.Step()) co_yield scene.progress();
  run::AttachRunReport(e);
}

// Wraps the reported build, so a bot's runs are reported too. The bot is attached before the
// results helper, which needs its component.
engine::SceneBuild BuildNewGameWithAutoplay(engine::Engine& e) {
  engine::SceneBuild scene = BuildNewGameReported(e);
  while (scene.Step()) co_yield scene.progress();
  // The bot plays the run; its hand on the results goes back to the lobby.
  engine::GameObject& bot = run::AttachAutoplayBot(e);
  run::AttachResultsAutoplay(e, bot.GetComponent<run::AutoplayBot>());
  run::AttachAutoplayItems(e);
}

void RegisterGameScene(engine::Engine& engine, const engine::CommandLine& options) {
  // Autoplay is tested first and wins when both apply; no report is lost, since that build
  // includes it.
  const bool reported = engine::IsReplayable(options);
  engine.RegisterScene("NewGame", options.autoplay ? BuildNewGameWithAutoplay
                                  : reported       ? BuildNewGameReported
                                                   : BuildNewGame);
}

}  // namespace scenes
