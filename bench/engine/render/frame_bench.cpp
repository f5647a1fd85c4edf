// Frames of a busy stretch of track: 300 meshes (ground tiles, lane lines, barriers, coins, rocks) in
// six materials, a HUD of 2D quads, sky and fog, drawn windowed by the GLES renderer with no vsync or
// frame cap. Run under xvfb-run; on llvmpipe the figures are the software rasteriser's.
//
//   xvfb-run -a -s "-screen 0 1280x1024x24" ./rr_engine_render_bench

#include <benchmark/benchmark.h>

#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/gles_renderer.h"
#include "engine/render/mesh_merge.h"
#include "engine/render/mesh_shapes.h"
#include "engine/render/window.h"

namespace {

using namespace engine::render;

// Items point at meshes and materials through raw pointers, and the two shared_ptr vectors own
// what they point at. A track must therefore outlive every draw of its items, and no mesh or
// material may be dropped while an item still uses it.
struct Track {
  SceneView view;
  std::vector<std::shared_ptr<const Mesh>> meshes;
  std::vector<std::shared_ptr<Material>> materials;
  std::vector<DrawItem> items;
  std::shared_ptr<Texture> hudTexture = Texture::Create(64, 64);
  Layer2D hud;
};

// Builds the same scene on every call; size only sets the camera's viewport and the HUD's heights.
// The items come to 8 tiles, 80 lane lines, 24 barriers, 24 bars and 150 coins, 286 in all, and
// boulders make up the rest.
std::unique_ptr<Track> MakeTrack(glm::ivec2 size) {
  auto t = std::make_unique<Track>();
  t->view.camera.position = {0.0f, 5.5f, -9.0f};
  t->view.camera.rotation = glm::quat(glm::radians(glm::vec3(16.0f, 0.0f, 0.0f)));
  t->view.camera.viewportSize = glm::vec2(size);
  // The vector may move its shared_ptrs as it grows, but the materials stay where they are, so the
  // returned pointer holds for the track's life. The mesh lambda below relies on the same.
  auto material = [&](glm::vec3 c) {
    auto m = std::make_shared<Material>();
    m->baseColor = glm::vec4(c, 1.0f);
    t->materials.push_back(m);
    return m.get();
  };
  Material* ground = material({0.56f, 0.55f, 0.53f});
  Material* lane = material({0.8f, 0.8f, 0.85f});
  Material* orange = material({1.0f, 0.42f, 0.08f});
  Material* blue = material({0.2f, 0.4f, 1.0f});
  Material* gold = material({1.0f, 0.78f, 0.2f});
  Material* rock = material({0.36f, 0.35f, 0.34f});
  auto mesh = [&](MeshData d) {
    t->meshes.push_back(Mesh::Create(std::move(d)));
    return t->meshes.back().get();
  };
  const Mesh* tile = mesh(MakePlane({11.0f, 15.0f}, 2, 3));
  const Mesh* line = mesh(MakeBox({0.12f, 0.02f, 2.2f}));
  // Two posts and a rail are merged into one mesh, so each barrier is one item and not three.
  MeshBuilder barrier;
  barrier.Add(MakeBox({0.2f, 1.2f, 0.2f}), PartTransform({-1.1f, 0.6f, 0}))
      .Add(MakeBox({0.2f, 1.2f, 0.2f}), PartTransform({1.1f, 0.6f, 0}))
      .Add(MakeBox({2.6f, 0.45f, 0.15f}), PartTransform({0, 1.0f, 0}));
  const Mesh* barrierMesh = mesh(barrier.Take());
  const Mesh* bar = mesh(MakeCapsule(0.2f, 3.0f, 10, 6));
  const Mesh* coin = mesh(MakeCylinder(0.45f, 0.1f, 14, false));
  const Mesh* boulder = mesh(MakeSphere(1.0f, 10, 7));

  auto add = [&](const Mesh* m, Material* mat, glm::mat4 model) { t->items.push_back({m, mat, model}); };
  // The step of 15 equals the tile's length, so the ground has no gaps or overlaps.
  for (int i = 0; i < 8; ++i)
    add(tile, ground, glm::translate(glm::mat4(1), {0, 0, -7.5f + 15.0f * static_cast<float>(i)}));
  for (int i = 0; i < 40; ++i) {
    // Lanes are centred on -3.5, 0 and 3.5, so the lines at ±1.75 fall halfway between them.
    for (float x : {-1.75f, 1.75f})
      add(line, lane, glm::translate(glm::mat4(1), {x, 0.01f, static_cast<float>(i) * 3.0f}));
  }
  for (int i = 0; i < 24; ++i) {
    const float x = static_cast<float>(i % 3 - 1) * 3.5f;
    add(barrierMesh, orange, glm::translate(glm::mat4(1), {x, 0, 10.0f + 4.0f * static_cast<float>(i)}));
  }
  for (int i = 0; i < 24; ++i) {
    // One lane on from the barrier of the same i, and 2 units further: for i = 0 the barrier is at
    // x = -3.5, z = 10 and the bar at x = 0, z = 12.
    const float x = static_cast<float>((i + 1) % 3 - 1) * 3.5f;
    add(bar, blue,
        glm::translate(glm::mat4(1), {x, 1.4f, 12.0f + 4.0f * static_cast<float>(i)}) *
            glm::rotate(glm::mat4(1), glm::radians(90.0f), glm::vec3(0, 0, 1)));
  }
  for (int i = 0; i < 150; ++i) {
    // Coins change lane every ten: 0 to 9 lie at x = -3.5, 10 to 19 at 0, 20 to 29 at 3.5, then
    // the cycle starts again.
    const float x = static_cast<float>((i / 10) % 3 - 1) * 3.5f;
    add(coin, gold,
        glm::translate(glm::mat4(1), {x, 0.8f, 4.0f + 0.8f * static_cast<float>(i)}) *
            glm::rotate(glm::mat4(1), glm::radians(static_cast<float>(i) * 17.0f), glm::vec3(0, 1, 0)));
  }
  // Bounded by the total, so it adds 14 boulders now and fewer if another group grows. Should the
  // groups above pass 300 by themselves, it adds none and the benchmarks' names no longer match
  // the scene.
  for (int i = 0; t->items.size() < 300; ++i) {
    const float side = i % 2 == 0 ? -1.0f : 1.0f;
    add(boulder, rock,
        glm::translate(glm::mat4(1), {side * (8.0f + static_cast<float>(i % 5)), 0.2f,
                                      5.0f + 5.0f * static_cast<float>(i)}) *
            glm::scale(glm::mat4(1), glm::vec3(1.5f, 1.0f, 1.2f)));
  }
  // A HUD: a panel, its label's glyphs, a clipped list of rows.
  t->hud.DrawImage({20, static_cast<float>(size.y) - 120, 300, 100}, *t->hudTexture,
                   glm::vec4(1, 1, 1, 0.8f));
  for (int g = 0; g < 24; ++g)
    t->hud.DrawImage({40.0f + 11.0f * static_cast<float>(g), static_cast<float>(size.y) - 80, 10, 18},
                     *t->hudTexture);
  t->hud.PushClip({20, 20, 500, 200});
  // The clip ends at y = 220. Row 6 spans 200 to 228 and is cut; rows 7 to 11 start at 230 or
  // beyond and fall wholly outside.
  for (int r = 0; r < 12; ++r)
    t->hud.DrawRect({20, 20.0f + 30.0f * static_cast<float>(r), 500, 28}, glm::vec4(0.1f, 0.1f, 0.2f, 0.7f));
  t->hud.PopClip();
  return t;
}

// The library may call this several times while it settles the iteration count, and each call
// opens its own window, renderer and track. The window comes first because the renderer needs its
// GL context.
void BM_WindowedFrame300Meshes(benchmark::State& state) {
  WindowOptions options;
  options.vsync = false;
  options.maxFramesPerSecond = 0;
  std::string error;
  auto window = Window::Open(options, error);
  if (!window) {
    // SkipWithError only marks the run as failed, so the return is needed to keep from using a
    // null window.
    state.SkipWithError(error.c_str());
    return;
  }
  auto renderer = GlesRenderer::Create(error);
  if (!renderer) {
    state.SkipWithError(error.c_str());
    return;
  }
  auto track = MakeTrack(window->DrawableSize());
  track->view.sky.enabled = state.range(0) != 0;
  for (auto _ : state) {
    renderer->BeginFrame(window->DrawableSize());
    renderer->DrawScene(track->view, track->items);
    renderer->DrawLayer(track->hud);
    renderer->EndFrame();
    window->Swap();
  }
  // Figures of the last frame only. Nothing in the track changes between iterations, so one frame
  // can stand for the rest.
  const FrameStats& st = renderer->LastFrame();
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["meshes"] = st.instances + st.culled;
  state.counters["culled"] = st.culled;
  state.counters["draw_calls"] = st.drawCalls;
  state.counters["batches_3d"] = st.sceneBatches;
  state.counters["runs_2d"] = st.layerRuns;
  state.counters["triangles"] = static_cast<double>(st.triangles);
  // Ends the renderer while the track and window still exist; left to scope exit, the track would
  // go first, being declared last. It follows the counters because st may refer into the renderer.
  renderer.reset();
}
// Argument: sky on (the game's look) or off (clear colour), to see what the sky shader costs.
BENCHMARK(BM_WindowedFrame300Meshes)
    ->ArgName("sky")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0)
    ->UseRealTime();

// Times the batching alone, on the CPU. No window is opened, so MakeTrack has to work without a GL
// context. The batches object is kept across iterations, so storage it retains can be reused.
void BM_BuildBatches300(benchmark::State& state) {
  auto track = MakeTrack({540, 960});
  DrawBatches batches;
  for (auto _ : state) {
    BuildBatches(track->items, track->view.camera.position, batches);
    benchmark::DoNotOptimize(batches.models.data());
  }
  state.counters["batches"] = static_cast<double>(batches.opaque.size() + batches.transparent.size());
}
BENCHMARK(BM_BuildBatches300)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
