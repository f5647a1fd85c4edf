// Batching: a busy track must cost few draws, and transparent things must still blend far to near.

#include "engine/render/draw_batch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>

#include "engine/render/mesh_shapes.h"
#include "engine/render/null_renderer.h"
#include "engine/render/screenshot.h"

namespace engine::render {
namespace {

glm::mat4 At(glm::vec3 p) {
  return glm::translate(glm::mat4(1.0f), p);
}

struct Scene300 {
  std::shared_ptr<const Mesh> box = Mesh::Create(MakeBox());
  std::shared_ptr<Material> materials[3] = {std::make_shared<Material>(), std::make_shared<Material>(),
                                            std::make_shared<Material>()};
  std::vector<DrawItem> items;
  Scene300() {
    // Interleaved materials, the worst order for a renderer that only merges neighbours.
    for (int i = 0; i < 300; ++i) {
      items.push_back({box.get(), materials[i % 3].get(),
                       At({static_cast<float>(i % 3) * 3.5f - 3.5f, 0.5f, static_cast<float>(i)})});
    }
  }
};

TEST(BuildBatches, ThreeHundredBoxesOfThreeMaterialsAreThreeBatches) {
  Scene300 s;
  DrawBatches out;
  BuildBatches(s.items, glm::vec3(0, 5, -10), out);
  ASSERT_EQ(out.opaque.size(), 3u);
  EXPECT_TRUE(out.transparent.empty());
  ASSERT_EQ(out.models.size(), 300u);
  for (const DrawBatch& b : out.opaque) {
    EXPECT_EQ(b.instanceCount, 100u);
    for (std::uint32_t i = 0; i < b.instanceCount; ++i) {
      // Each instance in a batch is one of that material's boxes, near to far from the camera.
      const glm::mat4& m = out.models[b.firstInstance + i];
      const int z = static_cast<int>(m[3].z);
      EXPECT_EQ(s.materials[z % 3].get(), b.material);
      if (i > 0) {
        EXPECT_GT(z, static_cast<int>(out.models[b.firstInstance + i - 1][3].z));
      }
    }
  }
}

TEST(BuildBatches, DifferentMeshesOfOneMaterialAreSeparateBatches) {
  auto box = Mesh::Create(MakeBox());
  auto ball = Mesh::Create(MakeSphere());
  auto mat = std::make_shared<Material>();
  const std::vector<DrawItem> items = {{box.get(), mat.get(), At({0, 0, 0})},
                                       {ball.get(), mat.get(), At({1, 0, 0})},
                                       {box.get(), mat.get(), At({2, 0, 0})}};
  DrawBatches out;
  BuildBatches(items, glm::vec3(0), out);
  ASSERT_EQ(out.opaque.size(), 2u);
  EXPECT_EQ(out.opaque[0].instanceCount + out.opaque[1].instanceCount, 3u);
}

TEST(BuildBatches, SkipsItemsWithNothingToDraw) {
  auto box = Mesh::Create(MakeBox());
  auto empty = Mesh::Create(MeshData{});
  auto mat = std::make_shared<Material>();
  const std::vector<DrawItem> items = {{nullptr, mat.get(), At({0, 0, 0})},
                                       {box.get(), nullptr, At({0, 0, 0})},
                                       {empty.get(), mat.get(), At({0, 0, 0})},
                                       {box.get(), mat.get(), At({0, 0, 0})}};
  DrawBatches out;
  BuildBatches(items, glm::vec3(0), out);
  ASSERT_EQ(out.opaque.size(), 1u);
  EXPECT_EQ(out.opaque[0].instanceCount, 1u);
}

TEST(BuildBatches, TransparentDrawsGoFarToNearAndMergeOnlyNeighbours) {
  auto quad = Mesh::Create(MakePlane());
  auto glassA = std::make_shared<Material>();
  glassA->transparent = true;
  auto glassB = std::make_shared<Material>(*glassA);
  // Along z from the camera at the origin: A at 10, B at 20, A at 30, A at 40.
  const std::vector<DrawItem> items = {{quad.get(), glassA.get(), At({0, 0, 10})},
                                       {quad.get(), glassA.get(), At({0, 0, 40})},
                                       {quad.get(), glassB.get(), At({0, 0, 20})},
                                       {quad.get(), glassA.get(), At({0, 0, 30})}};
  DrawBatches out;
  BuildBatches(items, glm::vec3(0), out);
  EXPECT_TRUE(out.opaque.empty());
  ASSERT_EQ(out.transparent.size(), 3u);  // [A 40, A 30], [B 20], [A 10]
  EXPECT_EQ(out.transparent[0].material, glassA.get());
  EXPECT_EQ(out.transparent[0].instanceCount, 2u);
  EXPECT_EQ(out.transparent[1].material, glassB.get());
  EXPECT_EQ(out.transparent[2].material, glassA.get());
  std::vector<float> z;
  for (const glm::mat4& m : out.models) z.push_back(m[3].z);
  EXPECT_EQ(z, (std::vector<float>{40, 30, 20, 10}));
}

TEST(BuildBatches, OpaqueBatchesGoNearToFarByTheirNearestInstance) {
  auto box = Mesh::Create(MakeBox());
  auto ball = Mesh::Create(MakeSphere());
  auto rock = std::make_shared<Material>();
  auto metal = std::make_shared<Material>();
  // Submitted far first. Rock boxes at 30 and 6, rock balls at 20, metal boxes at 50 and 12 (along z
  // from the camera at the origin); a box centred 2 off to the side at 6 still sorts by its centre.
  const std::vector<DrawItem> items = {{box.get(), rock.get(), At({0, 0, 30})},
                                       {box.get(), metal.get(), At({0, 0, 50})},
                                       {ball.get(), rock.get(), At({0, 0, 20})},
                                       {box.get(), metal.get(), At({0, 0, 12})},
                                       {box.get(), rock.get(), At({2, 0, 6})}};
  DrawBatches out;
  BuildBatches(items, glm::vec3(0), out);
  ASSERT_EQ(out.opaque.size(), 3u);  // [rock box 6, 30], [metal box 12, 50], [rock ball 20]
  EXPECT_EQ(out.opaque[0].material, rock.get());
  EXPECT_EQ(out.opaque[0].mesh, box.get());
  EXPECT_EQ(out.opaque[1].material, metal.get());
  EXPECT_EQ(out.opaque[2].mesh, ball.get());
  std::vector<float> z;
  for (const DrawBatch& b : out.opaque) {
    for (std::uint32_t i = 0; i < b.instanceCount; ++i) z.push_back(out.models[b.firstInstance + i][3].z);
  }
  EXPECT_EQ(z, (std::vector<float>{6, 30, 12, 50, 20}));

  // The same set in another order gives the same batches: the order is the scene's, not the list's.
  const std::vector<DrawItem> reversed(items.rbegin(), items.rend());
  DrawBatches again;
  BuildBatches(reversed, glm::vec3(0), again);
  ASSERT_EQ(again.opaque.size(), out.opaque.size());
  for (std::size_t i = 0; i < out.opaque.size(); ++i) {
    EXPECT_EQ(again.opaque[i].material, out.opaque[i].material);
    EXPECT_EQ(again.opaque[i].mesh, out.opaque[i].mesh);
    EXPECT_EQ(again.opaque[i].firstInstance, out.opaque[i].firstInstance);
  }
  EXPECT_EQ(again.models, out.models);
}

TEST(NullRenderer, CountsTheDrawsOfThreeHundredBoxes) {
  Scene300 s;
  NullRenderer r;
  SceneView view;
  view.camera.position = {0, 3, -30};  // far enough back to see all three lanes from the first row
  r.BeginFrame({540, 960});
  r.DrawScene(view, s.items);
  r.EndFrame();
  const FrameStats& st = r.LastFrame();
  EXPECT_EQ(st.sceneBatches, 3);
  EXPECT_EQ(st.drawCalls, 4);  // the sky and three batches
  EXPECT_EQ(st.instances, 300);
  EXPECT_EQ(st.triangles, 300 * 12);
  EXPECT_EQ(st.targetSize, glm::ivec2(540, 960));
  EXPECT_EQ(r.LastView().camera.viewportSize, glm::vec2(540, 960));
  Image img;
  EXPECT_FALSE(r.ReadPixels(img));
  std::string error;
  EXPECT_FALSE(SaveScreenshot(r, "never-written.png", error));
  EXPECT_NE(error.find("no pixels"), std::string::npos) << error;
  EXPECT_FALSE(std::filesystem::exists("never-written.png"));
}

TEST(NullRenderer, StatsBelongToTheFrameThatEnded) {
  Scene300 s;
  NullRenderer r;
  SceneView view;
  view.camera.position = {0, 3, -30};
  view.sky.enabled = false;
  r.BeginFrame({100, 100});
  r.DrawScene(view, s.items);
  r.EndFrame();
  r.BeginFrame({100, 100});
  r.DrawScene(view, std::span<const DrawItem>(s.items.data(), 2));
  EXPECT_EQ(r.LastFrame().instances, 300);  // the frame in progress does not show yet
  r.EndFrame();
  EXPECT_EQ(r.LastFrame().instances, 2);
  EXPECT_EQ(r.LastFrame().drawCalls, 2);
  EXPECT_EQ(r.FramesEnded(), 2);
}

// ---- culling ----

struct CullCase {
  std::string name;
  glm::vec3 position;
  float scale;
  bool visible;
};

std::ostream& operator<<(std::ostream& os, const CullCase& c) {
  return os << c.name;
}

class Culling : public ::testing::TestWithParam<CullCase> {
 protected:
  // The chase camera: behind the runner, looking down the track.
  static CameraView Chase() {
    CameraView c;
    c.position = {0, 5.5f, -9};
    c.rotation = glm::quat(glm::radians(glm::vec3(16.0f, 0.0f, 0.0f)));
    c.farPlane = 150.0f;
    return c;
  }
};

TEST_P(Culling, KeepsWhatMayBeSeenAndDropsTheRest) {
  auto box = Mesh::Create(MakeBox());
  const CullCase& c = GetParam();
  const glm::mat4 model = glm::scale(At(c.position), glm::vec3(c.scale));
  EXPECT_EQ(MayBeVisible(*box, model, Chase().ViewProjection()), c.visible);

  // The renderers agree: a frame of this one box draws it or counts it as culled.
  NullRenderer r;
  SceneView view;
  view.camera = Chase();
  view.sky.enabled = false;
  auto mat = std::make_shared<Material>();
  const std::vector<DrawItem> items = {{box.get(), mat.get(), model}};
  r.BeginFrame({540, 960});
  r.DrawScene(view, items);
  r.EndFrame();
  EXPECT_EQ(r.LastFrame().instances, c.visible ? 1 : 0);
  EXPECT_EQ(r.LastFrame().culled, c.visible ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Boxes, Culling,
                         ::testing::Values(CullCase{"RunnerSpot", {0, 0.5f, 0}, 1.0f, true},
                                           CullCase{"LeftLaneFirstRow", {-3.5f, 0.5f, 0}, 1.0f, true},
                                           CullCase{"SpawnRow", {3.5f, 0.5f, 70}, 1.0f, true},
                                           CullCase{
                                               "RecycledRowBehindTheCamera", {0, 0.5f, -20}, 1.0f, false},
                                           CullCase{"PastTheFarPlane", {0, 0.5f, 170}, 1.0f, false},
                                           CullCase{"FarOffToTheSide", {40, 0.5f, 10}, 1.0f, false},
                                           CullCase{"AboveTheView", {0, 60, 5}, 1.0f, false},
                                           CullCase{"HugeAndBehindButReachingIn", {0, 0, -20}, 30.0f, true},
                                           CullCase{"StraddlingTheLeftEdge", {-5.8f, 0.5f, 6}, 2.0f, true}),
                         [](const ::testing::TestParamInfo<CullCase>& info) { return info.param.name; });

}  // namespace
}  // namespace engine::render
