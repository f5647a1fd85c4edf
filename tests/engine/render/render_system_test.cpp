// The render system draws what is shown and enabled, nothing else, and batches a scene of components.

#include "engine/render/render_system.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mesh_shapes.h"

namespace engine::render {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class RenderSystemTest : public ::testing::Test {
 protected:
  Engine engine;
  // Must stay below engine: members are initialised in order of declaration, and this reference
  // comes from the engine.
  RenderSystem& rs = engine.Service<RenderSystem>();
  std::shared_ptr<const Mesh> box = Mesh::Create(MakeBox());
  std::shared_ptr<Material> material = std::make_shared<Material>();

  // Boxes added without a material share the fixture's one, and all of them share one mesh.
  GameObject& AddBox(glm::vec3 at, std::shared_ptr<Material> mat = nullptr, GameObject* parent = nullptr) {
    GameObject& o = engine.CreateObject("box", parent);
    o.transform().SetPosition(at);
    o.AddComponent<MeshRenderer>(box, mat ? mat : material);
    return o;
  }
  Camera& AddCamera() {
    GameObject& o = engine.CreateObject("camera");
    o.SetTag("MainCamera");
    o.transform().SetPosition({0, 6, -9});
    o.transform().SetLocalEulerAngles({20, 0, 0});
    return o.AddComponent<Camera>();
  }
  // Runs a whole engine frame, then asks the system for its current renderer, so the counts follow
  // a change made by SetRenderer.
  const FrameStats& Frame() {
    engine.Frame(kFrame);
    return rs.renderer().LastFrame();
  }
};

TEST_F(RenderSystemTest, ThreeHundredBoxesOfThreeMaterialsInAFewDraws) {
  AddCamera();
  std::shared_ptr<Material> mats[3] = {std::make_shared<Material>(), std::make_shared<Material>(),
                                       std::make_shared<Material>()};
  for (int i = 0; i < 300; ++i)
    AddBox({static_cast<float>(i % 3) * 3.5f - 3.5f, 0.5f, static_cast<float>(i)}, mats[i % 3]);
  const FrameStats& st = Frame();
  EXPECT_EQ(st.instances, 300);
  EXPECT_EQ(st.sceneBatches, 3);
  EXPECT_EQ(st.drawCalls, 4);  // sky + 3
}

TEST_F(RenderSystemTest, DrawsOnlyShownAndEnabledRenderers) {
  AddCamera();
  GameObject& parent = engine.CreateObject("row");
  AddBox({0, 0, 1});
  GameObject& child = AddBox({0, 0, 2}, nullptr, &parent);
  GameObject& disabled = AddBox({0, 0, 3});
  GameObject& hidden = AddBox({0, 0, 4});
  GameObject& doomed = AddBox({0, 0, 5});
  EXPECT_EQ(Frame().instances, 5);

  disabled.GetComponent<MeshRenderer>()->SetEnabled(false);
  hidden.SetActive(false);
  EXPECT_EQ(Frame().instances, 3);

  parent.SetActive(false);  // hides the child through its parent
  // Left are the first box and the doomed one.
  EXPECT_EQ(Frame().instances, 2);
  engine.Destroy(doomed);
  EXPECT_EQ(Frame().instances, 2);  // destruction is at the end of the frame: still drawn this one
  EXPECT_EQ(Frame().instances, 1);

  parent.SetActive(true);
  hidden.SetActive(true);
  disabled.GetComponent<MeshRenderer>()->SetEnabled(true);
  // The four surviving boxes return; the destroyed one does not.
  EXPECT_EQ(Frame().instances, 4);
  (void)child;
}

TEST_F(RenderSystemTest, DrawsWithTheWorldMatrixOfNestedObjects) {
  AddCamera();
  GameObject& parent = engine.CreateObject("track");
  parent.transform().SetPosition({0, 0, 10});
  parent.transform().SetLocalScale({2, 2, 2});
  GameObject& child = AddBox({0, 0, 0}, nullptr, &parent);
  // Replaces the position AddBox set, this time relative to the parent, whose scale and offset
  // turn (1, 0, 0) into (2, 0, 10).
  child.transform().SetLocalPosition({1, 0, 0});
  std::vector<DrawItem> items;
  // No frame has run yet, so the world matrices must be right without one.
  rs.CollectDrawItems(items);
  ASSERT_EQ(items.size(), 1u);
  // glm matrices are stored by column: column 3 holds the translation, and the length of column 0
  // is the scale along x.
  EXPECT_EQ(glm::vec3(items[0].model[3]), glm::vec3(2, 0, 10));
  EXPECT_FLOAT_EQ(glm::length(glm::vec3(items[0].model[0])), 2.0f);
}

TEST_F(RenderSystemTest, RenderersWithoutMeshOrMaterialAreSkipped) {
  AddCamera();
  GameObject& o = AddBox({0, 0, 3});
  o.GetComponent<MeshRenderer>()->material = nullptr;
  EXPECT_EQ(Frame().instances, 0);
  o.GetComponent<MeshRenderer>()->material = material;
  EXPECT_EQ(Frame().instances, 1);
}

TEST_F(RenderSystemTest, WithoutACameraNothingIsDrawnButTheLayer) {
  AddBox({0, 0, 3});
  rs.AddLayerDrawer([](Layer2D& layer) { layer.DrawRect({0, 0, 10, 10}, glm::vec4(1)); });
  const FrameStats& st = Frame();
  EXPECT_EQ(st.instances, 0);
  EXPECT_EQ(st.quads, 1);
  // The single call is the layer's quad: without a camera there is no sky either.
  EXPECT_EQ(st.drawCalls, 1);
}

TEST_F(RenderSystemTest, LayerDrawersRunEveryFrameOnAClearedLayer) {
  AddCamera();
  int calls = 0;
  const int id = rs.AddLayerDrawer([&](Layer2D& layer) {
    ++calls;
    // Matters on the second call, when the quad from the first frame would still be here if the
    // layer were not cleared.
    EXPECT_TRUE(layer.Commands().empty());
    layer.DrawRect({0, 0, 10, 10}, glm::vec4(1));
  });
  Frame();
  EXPECT_EQ(Frame().quads, 1);
  EXPECT_EQ(calls, 2);
  rs.RemoveLayerDrawer(id);
  EXPECT_EQ(Frame().quads, 0);
  EXPECT_EQ(calls, 2);
}

TEST_F(RenderSystemTest, SecondCameraDrawsTheSceneAgain) {
  Camera& main = AddCamera();
  GameObject& other = engine.CreateObject("minimap");
  Camera& minimap = other.AddComponent<Camera>();
  minimap.clearFlags = CameraClear::SolidColor;
  // The higher depth places this camera after the main one, which has no depth set here.
  minimap.depth = 1;
  AddBox({0, 0, 3});
  const FrameStats& st = Frame();
  EXPECT_EQ(st.instances, 2);
  EXPECT_EQ(st.drawCalls, 3);  // sky once (the minimap clears to a colour), the box twice
  EXPECT_EQ(Camera::main(), &main);
  main.SetEnabled(false);
  // The second camera has no MainCamera tag but is still found once the tagged one is disabled.
  EXPECT_EQ(Camera::main(), &minimap);
}

TEST_F(RenderSystemTest, CameraConvertsAtItsWorldPoseAndTheTargetSize) {
  Camera& cam = AddCamera();
  rs.SetTargetSize({1080, 1920});
  const glm::vec3 s = cam.WorldToScreenPoint({0, 0, 10});
  // The point lies straight ahead of the camera in x, so it lands in the middle of the width, 1080
  // / 2.
  EXPECT_NEAR(s.x, 540.0f, 1e-3f);
  // The screen point's z must carry the depth, or the way back could not recover the distance.
  const glm::vec3 back = cam.ScreenToWorldPoint(s);
  EXPECT_NEAR(glm::distance(back, glm::vec3(0, 0, 10)), 0.0f, 1e-3f);
  const CameraView v = cam.View();
  EXPECT_EQ(v.viewportSize, glm::vec2(1080, 1920));
  // Both vectors have unit length, so a dot product of 1 means the same direction: +z tipped down
  // by 20 degrees.
  EXPECT_NEAR(
      glm::dot(v.Forward(), glm::vec3(0, -std::sin(glm::radians(20.0f)), std::cos(glm::radians(20.0f)))),
      1.0f, 1e-5f);
}

TEST_F(RenderSystemTest, LightShinesAlongItsObjectsForwardAxis) {
  // With no Light in the scene the settings' default applies, and it must apply again below once
  // the sun is inactive.
  EXPECT_EQ(rs.CurrentLight().direction, rs.settings().defaultLight.direction);
  GameObject& sun = engine.CreateObject("sun");
  sun.transform().SetLocalEulerAngles({90, 0, 0});  // pointing straight down
  Light& light = sun.AddComponent<Light>();
  light.color = {1, 0, 0};
  light.ambient = {0.1f, 0.2f, 0.3f};
  const DirectionalLight d = rs.CurrentLight();
  EXPECT_NEAR(d.direction.y, -1.0f, 1e-5f);
  EXPECT_EQ(d.color, glm::vec3(1, 0, 0));
  EXPECT_EQ(d.ambient, glm::vec3(0.1f, 0.2f, 0.3f));
  sun.SetActive(false);
  EXPECT_EQ(rs.CurrentLight().direction, rs.settings().defaultLight.direction);
}

TEST_F(RenderSystemTest, ManualDrawingWhenThePhaseIsOff) {
  AddCamera();
  AddBox({0, 0, 3});
  rs.SetDrawInRenderPhase(false);
  // The cast is valid only while the system uses its own NullRenderer, as it does until a test
  // calls SetRenderer.
  auto& null = static_cast<NullRenderer&>(rs.renderer());
  const int before = null.FramesEnded();
  engine.Frame(kFrame);
  EXPECT_EQ(null.FramesEnded(), before);
  rs.Draw();
  EXPECT_EQ(null.FramesEnded(), before + 1);
  EXPECT_EQ(null.LastFrame().instances, 1);
}

// Headless runs that read no counts skip the frame's draw lists; the drawers are still called, told that
// their drawing is not wanted, and a renderer given by the app is always drawn for.
TEST_F(RenderSystemTest, UnseenFramesCountNothingButStillCallTheDrawers) {
  AddCamera();
  AddBox({0, 0, 3});
  std::vector<bool> wanted;
  rs.AddLayerDrawer([&](Layer2D& layer) {
    wanted.push_back(rs.layerWanted());
    layer.DrawRect({0, 0, 10, 10}, glm::vec4(1.0f));
  });
  auto& null = static_cast<NullRenderer&>(rs.renderer());
  EXPECT_EQ(Frame().instances, 1);
  const int drawn = null.FramesEnded();

  rs.SetDrawUnseenFrames(false);
  // A second box, so that a count of 1 below proves the statistics were left alone and not merely
  // recomputed to the same value.
  AddBox({1, 0, 3});
  engine.Frame(kFrame);
  EXPECT_EQ(null.FramesEnded(), drawn);
  EXPECT_EQ(null.LastFrame().instances, 1);  // still the last drawn frame's
  EXPECT_EQ(rs.layer().Commands().size(), 1u);  // only what the drawer put there this frame
  EXPECT_TRUE(rs.layerWanted());              // only while the drawers run

  NullRenderer given;
  // Unseen frames are still switched off here, yet the given renderer gets its frame.
  rs.SetRenderer(&given);
  engine.Frame(kFrame);
  EXPECT_EQ(given.FramesEnded(), 1);
  EXPECT_EQ(given.LastFrame().instances, 2);
  // given is a local and dies before the fixture's engine, so the system must drop its pointer
  // first. This also brings back the system's own renderer, which the last checks read.
  rs.SetRenderer(nullptr);

  rs.SetDrawUnseenFrames(true);
  EXPECT_EQ(Frame().instances, 2);
  // One more than before: neither the skipped frame nor the one drawn by given is counted here.
  EXPECT_EQ(null.FramesEnded(), drawn + 1);
  // One entry per frame, four in all: drawn, unseen, drawn by given, and drawn again.
  EXPECT_EQ(wanted, (std::vector<bool>{true, false, true, true}));
}

}  // namespace
}  // namespace engine::render
