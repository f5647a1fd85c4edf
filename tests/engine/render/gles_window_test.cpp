// The real renderer in a real window (run under xvfb-run): pixels of the finished frame, draw counts,
// 2D clipping and texture orientation, and the window's failure without a display.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <optional>
#include <string>

#include "engine/render/gles_renderer.h"
#include "engine/render/mesh_shapes.h"
#include "engine/render/window.h"
#include "lunar_test_scene.h"

namespace engine::render {
namespace {

constexpr glm::ivec2 kSize{540, 960};

struct Rgb {
  int r, g, b;
  [[nodiscard]] int Sum() const { return r + g + b; }
};

Rgb At(const Image& img, glm::vec2 p) {
  EXPECT_TRUE(p.x >= 0 && p.x < img.width && p.y >= 0 && p.y < img.height) << "sample outside the frame";
  p = glm::clamp(p, glm::vec2(0), glm::vec2(img.width - 1, img.height - 1));
  const std::uint8_t* px = img.PixelFromBottom(static_cast<int>(p.x), static_cast<int>(p.y));
  return {px[0], px[1], px[2]};
}

// Mean of a small square: one stray star or edge pixel does not decide a test.
Rgb Mean(const Image& img, glm::vec2 centre, int radius = 3) {
  int r = 0, g = 0, b = 0, n = 0;
  for (int dy = -radius; dy <= radius; ++dy) {
    for (int dx = -radius; dx <= radius; ++dx) {
      const Rgb c = At(img, centre + glm::vec2(dx, dy));
      r += c.r, g += c.g, b += c.b, ++n;
    }
  }
  return {r / n, g / n, b / n};
}

int MostDifferent(const Image& a, const Image& b) {
  EXPECT_EQ(a.rgba.size(), b.rgba.size());
  int most = 0;
  for (std::size_t i = 0; i < std::min(a.rgba.size(), b.rgba.size()); ++i)
    most = std::max(most, std::abs(static_cast<int>(a.rgba[i]) - static_cast<int>(b.rgba[i])));
  return most;
}

// No sky, no fog, black behind: a camera `distance` before the origin, looking at it along +z.
SceneView BlackViewFrom(float distance) {
  SceneView view;
  view.sky.enabled = false;
  view.clearColor = {0.0f, 0.0f, 0.0f, 1.0f};
  view.fog.enabled = false;
  view.camera.position = {0.0f, 0.0f, -distance};
  view.camera.viewportSize = glm::vec2(kSize);
  return view;
}

std::string ScreenshotPath(const std::string& name) {
  std::filesystem::create_directories("screenshots");
  return "screenshots/" + name;
}

class GlesWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WindowOptions options;
    options.vsync = false;
    options.maxFramesPerSecond = 0;
    std::string error;
    window = Window::Open(options, error);
    ASSERT_NE(window, nullptr) << error << " (window tests run under xvfb-run)";
    renderer = GlesRenderer::Create(error);
    ASSERT_NE(renderer, nullptr) << error;
  }
  void TearDown() override {
    renderer.reset();
    window.reset();
  }

  Image Render(const SceneView& view, std::span<const DrawItem> items, const Layer2D* layer = nullptr,
               const std::string& png = "", const Layer2D* planned = nullptr) {
    renderer->BeginFrame(window->DrawableSize());
    if (planned != nullptr) renderer->PlanLayer(*planned);
    renderer->DrawScene(view, items);
    if (layer != nullptr) renderer->DrawLayer(*layer);
    renderer->EndFrame();
    Image img;
    EXPECT_TRUE(renderer->ReadPixels(img));
    if (!png.empty()) {
      std::string error;
      EXPECT_TRUE(WritePng(ScreenshotPath(png), img, &error)) << error;
    }
    window->Swap();
    return img;
  }

  std::unique_ptr<Window> window;
  std::unique_ptr<GlesRenderer> renderer;
};

TEST_F(GlesWindowTest, OpensPortraitWithAGles3Context) {
  EXPECT_EQ(window->Size(), kSize);
  EXPECT_EQ(window->DrawableSize(), kSize);  // Xvfb has no high-DPI scaling
  EXPECT_FALSE(window->IsFullScreen());
}

TEST_F(GlesWindowTest, LunarSceneHasSkyFogAndALitBox) {
  testing::LunarScene scene = testing::MakeLunarScene(window->DrawableSize());
  const Image img = Render(scene.view, scene.items, nullptr, "lunar_scene.png");
  ASSERT_EQ(img.width, kSize.x);
  ASSERT_EQ(img.height, kSize.y);
  const CameraView& cam = scene.view.camera;

  // Sky at the top: dark, blue-tinted, between the zenith and horizon colours.
  const Rgb sky = Mean(img, {kSize.x * 0.5f, kSize.y - 6.0f}, 4);
  EXPECT_GE(sky.b, sky.r);
  EXPECT_LT(sky.Sum(), 3 * 60);
  EXPECT_LE(sky.b, static_cast<int>(scene.view.sky.horizonColor.b * 255.0f) + 6);

  // The lit box: its top faces the light, its left side faces away and gets ambient only.
  const glm::vec3 c = scene.litBoxCentre;
  const glm::vec3 h = scene.litBoxSize * 0.5f;
  const glm::vec3 top = cam.WorldToScreenPoint(c + glm::vec3(0, h.y, 0));
  const glm::vec3 side = cam.WorldToScreenPoint(c + glm::vec3(-h.x, 0, 0));
  const Rgb lit = Mean(img, top, 2);
  const Rgb shaded = Mean(img, side, 2);
  EXPECT_GT(lit.Sum(), shaded.Sum() + 3 * 60) << "lit " << lit.Sum() << " shaded " << shaded.Sum();
  const float ambient = scene.view.light.ambient.r * 0.95f * 255.0f;
  EXPECT_NEAR(shaded.r, ambient, 12.0f);

  // Fog: the ground near the camera is regolith grey, far down the track it has become the fog colour.
  const Rgb nearGround = Mean(img, cam.WorldToScreenPoint({-0.9f, 0, 6}), 2);
  const Rgb farGround = Mean(img, cam.WorldToScreenPoint({-0.9f, 0, 100}), 1);
  const glm::ivec3 fog(scene.view.fog.color * 255.0f);
  EXPECT_NEAR(farGround.r, fog.r, 6);
  EXPECT_NEAR(farGround.g, fog.g, 6);
  EXPECT_NEAR(farGround.b, fog.b, 6);
  EXPECT_GT(nearGround.Sum(), farGround.Sum() + 3 * 40);

  // The Earth, low over the horizon ahead: brighter than the sky beside it.
  const Planet& earth = scene.view.sky.planet;
  const glm::vec3 centre = cam.WorldToScreenPoint(cam.position + earth.direction * 100.0f);
  ASSERT_GT(centre.z, 0.0f);
  ASSERT_GT(centre.y, kSize.y * 0.5f);
  ASSERT_LT(centre.y, kSize.y);
  int brightest = 0;
  const float radiusPx =
      earth.angularRadius / (2.0f * std::tan(glm::radians(cam.fieldOfView) * 0.5f)) * kSize.y;
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      brightest =
          std::max(brightest, Mean(img, glm::vec2(centre) + glm::vec2(dx, dy) * radiusPx * 0.5f, 1).Sum());
    }
  }
  // Sky on the side of the Earth that faces the middle of the screen.
  const float towardsMiddle = centre.x > kSize.x * 0.5f ? -1.0f : 1.0f;
  const Rgb beside = Mean(img, glm::vec2(centre) + glm::vec2(towardsMiddle * radiusPx * 2.5f, 0.0f), 2);
  EXPECT_GT(brightest, beside.Sum() + 120);
}

// A rim light brightens the edge of a sphere on the planet's side and leaves its middle and the other
// side as they are; the same material with its rim turned black draws exactly like one that never had
// any, textured or not (materials with and without a rim draw with programs of their own).
TEST_F(GlesWindowTest, ARimLightsTheSilhouetteOnThePlanetsSideAndABlackRimIsNone) {
  SceneView view = BlackViewFrom(6.0f);
  view.sky.planet.direction = glm::normalize(glm::vec3(1.0f, 0.0f, 0.0f));  // the planet to the right
  view.light.direction = glm::normalize(glm::vec3(0.0f, 0.0f, 1.0f));        // from behind the camera
  const std::shared_ptr<const Mesh> sphere = Mesh::Create(MakeSphere(1.0f, 32, 24));
  const std::vector<std::uint8_t> grey(4 * 4 * 4, 160);
  const std::shared_ptr<const Texture> texture = Texture::Create(4, 4, grey);
  for (const bool textured : {false, true}) {
    SCOPED_TRACE(textured ? "textured" : "plain");
    auto plain = std::make_shared<Material>();
    plain->baseColor = {0.5f, 0.5f, 0.5f, 1.0f};
    if (textured) plain->texture = texture;
    auto rimmed = std::make_shared<Material>(*plain);
    rimmed->rim = {0.2f, 0.6f, 1.0f};
    const auto draw = [&](const Material* m) {
      const DrawItem item{sphere.get(), m, glm::mat4(1.0f)};
      return Render(view, std::span<const DrawItem>(&item, 1));
    };
    const Image none = draw(plain.get());
    const Image lit = draw(rimmed.get());
    const glm::vec3 centre = view.camera.WorldToScreenPoint({0, 0, 0});
    const glm::vec3 right = view.camera.WorldToScreenPoint({0.97f, 0, 0});
    const glm::vec3 left = view.camera.WorldToScreenPoint({-0.97f, 0, 0});
    EXPECT_GT(Mean(lit, right, 1).b, Mean(none, right, 1).b + 25) << "no rim on the planet's side";
    EXPECT_NEAR(Mean(lit, left, 1).b, Mean(none, left, 1).b, 3) << "rim on the side away from the planet";
    EXPECT_NEAR(Mean(lit, centre, 2).Sum(), Mean(none, centre, 2).Sum(), 3) << "rim in the middle";
    rimmed->rim = glm::vec3(0.0f);
    EXPECT_EQ(draw(rimmed.get()).rgba, none.rgba);
  }
}

// A flat-shaded mesh is lit at its corners, a smooth one at every pixel; either way a face of the box
// turned to the light is lit evenly and brighter than one turned away, which gets the ambient light,
// and the sphere still shades smoothly from its lit side to its dark one.
TEST_F(GlesWindowTest, FlatMeshesAreLitAtTheirCornersAndSmoothOnesAtEveryPixel) {
  SceneView view = BlackViewFrom(8.0f);
  view.light.direction = glm::normalize(glm::vec3(-1.0f, 0.0f, 0.0f));  // shining towards -x
  view.light.color = glm::vec3(1.0f);
  view.light.intensity = 0.8f;
  view.light.ambient = glm::vec3(0.15f);
  const std::shared_ptr<const Mesh> box = Mesh::Create(MakeBox({2.0f, 2.0f, 2.0f}));
  const std::shared_ptr<const Mesh> sphere = Mesh::Create(MakeSphere(1.0f, 32, 24));
  auto material = std::make_shared<Material>();
  // The box turned 45 degrees about y: its +x face half towards the light, its -x face away.
  const glm::mat4 turned = glm::translate(glm::mat4(1.0f), {0.0f, 2.2f, 0.0f}) *
                           glm::rotate(glm::mat4(1.0f), glm::radians(45.0f), glm::vec3(0, 1, 0));
  const DrawItem items[] = {{box.get(), material.get(), turned},
                            {sphere.get(), material.get(), glm::translate(glm::mat4(1.0f), {0.0f, -2.2f, 0.0f})}};
  const Image img = Render(view, items);
  EXPECT_EQ(renderer->LastFrame().litPerVertex, 1);
  EXPECT_EQ(renderer->LastFrame().instances, 2);
  const auto screen = [&](glm::vec3 world) { return glm::vec2(view.camera.WorldToScreenPoint(world)); };
  // The faces seen from the camera (at -z): the +x face's middle and the -x face's middle.
  const glm::vec3 lit = glm::vec3(turned * glm::vec4(1.0f, 0.0f, -0.2f, 1.0f));
  const glm::vec3 dark = glm::vec3(turned * glm::vec4(-0.2f, 0.0f, -1.0f, 1.0f));
  const int expectedLit = static_cast<int>(255.0f * (0.15f + 0.8f * std::cos(glm::radians(45.0f))) + 0.5f);
  const int expectedDark = static_cast<int>(255.0f * 0.15f + 0.5f);
  for (const float dy : {-0.6f, 0.0f, 0.6f}) {
    EXPECT_NEAR(At(img, screen(lit + glm::vec3(0, dy, 0))).r, expectedLit, 2) << dy;
    EXPECT_NEAR(At(img, screen(dark + glm::vec3(0, dy, 0))).r, expectedDark, 2) << dy;
  }
  // The sphere: brighter the more its surface turns to the light (+x), ambient only where it turns away.
  const auto onSphere = [&](float towardsLight) {
    const float x = std::sin(towardsLight), z = -std::cos(towardsLight);
    return At(img, screen(glm::vec3(0.0f, -2.2f, 0.0f) + glm::vec3(x, 0.0f, z) * 0.98f)).r;
  };
  const int sphereLit = onSphere(glm::radians(60.0f));
  const int sphereHalf = onSphere(glm::radians(30.0f));
  const int sphereDark = onSphere(glm::radians(-45.0f));
  EXPECT_GT(sphereLit, sphereHalf + 30);
  EXPECT_GT(sphereHalf, sphereDark + 30);
  EXPECT_NEAR(sphereDark, expectedDark, 2);
}

// The sky is rendered once and copied after that: a camera that moves without turning shows the same
// sky pixels, and only a turn, a new field of view or a changed sky renders it again.
TEST_F(GlesWindowTest, TheSkyIsRenderedOnceForACameraThatDoesNotTurn) {
  testing::LunarScene scene = testing::MakeLunarScene(window->DrawableSize());
  const Image first = Render(scene.view, {});
  EXPECT_EQ(renderer->sky().Renders(), 1);
  for (int i = 0; i < 3; ++i) {
    scene.view.camera.position += glm::vec3(0.3f, 0.2f, 1.0f);
    const Image moved = Render(scene.view, {});
    EXPECT_EQ(moved.rgba, first.rgba) << "the sky moved with the camera's position";
  }
  EXPECT_EQ(renderer->sky().Renders(), 1);
  EXPECT_EQ(renderer->LastFrame().drawCalls, 1);
  scene.view.camera.rotation = glm::quat(glm::radians(glm::vec3(10.0f, 5.0f, 0.0f)));
  const Image turned = Render(scene.view, {});
  EXPECT_EQ(renderer->sky().Renders(), 2);
  EXPECT_NE(turned.rgba, first.rgba);
  scene.view.sky.starBrightness = 0.0f;
  Render(scene.view, {});
  EXPECT_EQ(renderer->sky().Renders(), 3);
}

// What a scene draws only after its warm-up (an effect that shows, a textured prop first in view, a
// panel that holds still and is kept as a picture, a card over the scene, a glyph) was drawn in the
// warm-up already, in the same state, so the driver builds nothing later. A renderer that never warmed
// up shows that the log sees such draws.
TEST_F(GlesWindowTest, AWarmUpDrawsEveryStateTheSceneDrawsLater) {
  const std::shared_ptr<Texture> tiles =
      Texture::Create(6, 3, {}, TextureFilter::Nearest, TextureWrap::Repeat);  // an odd kind, made before
  const std::shared_ptr<Texture> glyphs = Texture::CreateCoverage(10, 7, TextureFilter::LinearNoMipmaps);
  const auto box = Mesh::Create(MakeBox());
  const auto ball = Mesh::Create(MakeSphere());  // smooth: lit per pixel
  Material glass;
  glass.baseColor = {0.4f, 0.8f, 1.0f, 0.5f};
  glass.transparent = true;
  Material tiled;
  tiled.texture = tiles;
  Material rimmed = tiled;
  rimmed.rim = {0.3f, 0.3f, 0.5f};
  const auto at = [](float x) { return glm::translate(glm::mat4(1), {x, 1.0f, 10.0f}); };
  testing::LunarScene scene = testing::MakeLunarScene(window->DrawableSize());
  std::vector<DrawItem> later = scene.items;
  later.push_back({box.get(), &glass, at(-1.5f)});
  later.push_back({box.get(), &tiled, at(0.0f)});
  later.push_back({ball.get(), &rimmed, at(1.5f)});
  Layer2D still;
  still.DrawRect({0, 0, 540, 120}, {0.1f, 0.1f, 0.2f, 1.0f});  // opaque: the scene is held out under it
  still.DrawRect({20, 200, 300, 80}, {0.0f, 0.0f, 0.0f, 0.6f});
  still.DrawImage({30, 210, 40, 28}, *glyphs, {1, 1, 1, 1});
  still.DrawImage({80, 210, 40, 28}, *tiles);

  const auto playLater = [&] {
    for (int frame = 0; frame < 3; ++frame) Render(scene.view, later, &still, "", &still);
  };
  const auto describe = [](const std::vector<DrawState>& states) {
    std::string text;
    for (const DrawState& s : states) {
      text += " (program " + std::to_string(static_cast<int>(s.program)) + ", target " +
              std::to_string(static_cast<int>(s.target)) + ", blend " + std::to_string(static_cast<int>(s.blend)) +
              ", depth " + std::to_string(static_cast<int>(s.depth)) + ", texture " + std::to_string(s.texture) + ")";
    }
    return text;
  };

  playLater();
  EXPECT_GE(renderer->drawStates().FirstDrawnLate().size(), 6u) << "unwarmed, these states are drawn late";

  std::string error;
  renderer.reset();
  renderer = GlesRenderer::Create(error);
  ASSERT_NE(renderer, nullptr) << error;
  renderer->WarmUp(12);
  int warming = 0;
  for (; renderer->Warming() && warming < 100; ++warming) Render(scene.view, scene.items);
  EXPECT_FALSE(renderer->Warming());
  EXPECT_TRUE(renderer->drawStates().FirstDrawnLate().empty());
  playLater();
  EXPECT_EQ(renderer->layerCache().Fills(), 1) << "the still layer is kept as a picture";
  EXPECT_TRUE(renderer->drawStates().FirstDrawnLate().empty())
      << "first drawn after the warm-up:" << describe(renderer->drawStates().FirstDrawnLate());
}

// Warmed before the first frame, the renderer has drawn every state a warm-up would list then, the
// sky's and a kind of texture made before among them: the first scene's warm-up frames build nothing
// more, not even the sky's first strip, and end with nothing drawn late.
TEST_F(GlesWindowTest, AWarmBeforeTheFirstFrameLeavesTheWarmUpNothingToBuild) {
  const std::shared_ptr<Texture> tiles = Texture::Create(6, 3, {}, TextureFilter::Nearest, TextureWrap::Repeat);
  const glm::ivec2 size = window->DrawableSize();
  const int picture = Texture::KindOf(TextureFormat::Rgba8, TextureFilter::Nearest, TextureWrap::Clamp, size.x, size.y);
  renderer->WarmBeforeFirstFrame(size);
  const DrawStateLog& log = renderer->drawStates();
  for (const DrawState& s : {DrawState{DrawProgram::Mesh, DrawTarget::Window, DrawBlend::Off, DrawDepth::TestAndWrite},
                             DrawState{DrawProgram::Sky, DrawTarget::Texture},
                             DrawState{DrawProgram::PictureCopy, DrawTarget::Window, DrawBlend::Off, DrawDepth::Test,
                                       picture},
                             DrawState{DrawProgram::MeshTextured, DrawTarget::Window, DrawBlend::Alpha, DrawDepth::Test,
                                       tiles->Kind()},
                             DrawState{DrawProgram::LayerPlain, DrawTarget::Window, DrawBlend::Off, DrawDepth::HoldOut}}) {
    EXPECT_TRUE(log.Seen(s)) << "program " << static_cast<int>(s.program) << ", texture " << s.texture;
  }
  const std::size_t warmed = log.Count();

  testing::LunarScene scene = testing::MakeLunarScene(size);
  renderer->WarmUp(12);
  int frames = 0;
  for (; renderer->Warming() && frames < 30; ++frames) {
    Render(scene.view, scene.items);
    EXPECT_EQ(log.Count(), warmed) << "warming frame " << frames << " built a state";
  }
  EXPECT_FALSE(renderer->Warming());
  EXPECT_GE(frames, 2) << "the sky still comes in strips";
  Render(scene.view, scene.items);
  EXPECT_EQ(log.Count(), warmed);
  EXPECT_TRUE(log.FirstDrawnLate().empty());
}

// A warming frame's time for draws counts from the frame's start: frames whose updates took it all
// make one warming draw each, however little the draws would take.
TEST_F(GlesWindowTest, WarmingFramesWhoseTimeWentOnUpdatesMakeOneWarmingDrawEach) {
  testing::LunarScene scene = testing::MakeLunarScene(window->DrawableSize());
  renderer->WarmUp(12);
  Render(scene.view, scene.items);  // the first compiles, which take a frame's time by themselves
  const std::size_t drawn = renderer->drawStates().Count();
  for (std::size_t frame = 1; frame <= 3; ++frame) {
    renderer->FrameBegan(std::chrono::steady_clock::now() - std::chrono::seconds(1));
    Render(scene.view, scene.items);
    EXPECT_EQ(renderer->drawStates().Count(), drawn + frame) << "late frame " << frame;
    EXPECT_TRUE(renderer->Warming());
  }
}

// Warming frames show the clear colour only, while the draws go to one pixel and the sky renders in
// strips; the first frame after them looks as the scene does without warming, its sky rendered once.
TEST_F(GlesWindowTest, WarmingFramesShowTheClearColourThenTheSceneAsItIs) {
  testing::LunarScene scene = testing::MakeLunarScene(window->DrawableSize());
  Layer2D layer;
  layer.DrawRect({20, 20, 200, 100}, {1.0f, 0.5f, 0.0f, 0.8f});
  const Image cold = Render(scene.view, scene.items, &layer);

  renderer.reset();
  std::string error;
  renderer = GlesRenderer::Create(error);
  ASSERT_NE(renderer, nullptr) << error;
  renderer->WarmUp(30);
  const glm::ivec3 clear(scene.view.sky.horizonColor * 255.0f + 0.5f);
  int warming = 0;
  while (renderer->Warming() && warming < 30) {
    const Image img = Render(scene.view, scene.items, &layer);
    ++warming;
    for (const glm::vec2 p : {glm::vec2(0, 0), glm::vec2(100, 60), glm::vec2(270, 480), glm::vec2(270, 950)}) {
      const Rgb c = At(img, p);
      EXPECT_NEAR(c.r, clear.r, 1) << "frame " << warming << " at " << p.x << ", " << p.y;
      EXPECT_NEAR(c.g, clear.g, 1) << "frame " << warming << " at " << p.x << ", " << p.y;
      EXPECT_NEAR(c.b, clear.b, 1) << "frame " << warming << " at " << p.x << ", " << p.y;
    }
  }
  EXPECT_FALSE(renderer->Warming());
  EXPECT_GE(warming, 2) << "the sky comes in strips";
  const Image warm = Render(scene.view, scene.items, &layer);
  EXPECT_LE(MostDifferent(cold, warm), 1);
  EXPECT_EQ(renderer->sky().Renders(), 1);
}

TEST_F(GlesWindowTest, ThreeHundredBoxesOfThreeMaterialsInFourDraws) {
  auto box = Mesh::Create(MakeBox({1.0f, 1.0f, 1.0f}));
  std::shared_ptr<Material> mats[3];
  const glm::vec3 colours[3] = {{1.0f, 0.4f, 0.1f}, {0.2f, 0.4f, 1.0f}, {0.9f, 0.9f, 0.9f}};
  std::vector<DrawItem> items;
  for (int k = 0; k < 3; ++k) {
    mats[k] = std::make_shared<Material>();
    mats[k]->baseColor = glm::vec4(colours[k], 1.0f);
  }
  for (int i = 0; i < 300; ++i) {
    const glm::vec3 p(static_cast<float>(i % 3) * 3.5f - 3.5f, 0.5f, static_cast<float>(i / 3) * 2.0f);
    items.push_back({box.get(), mats[(i / 3 + i) % 3].get(), glm::translate(glm::mat4(1), p)});
  }
  testing::LunarScene scene = testing::MakeLunarScene(window->DrawableSize());
  Render(scene.view, items, nullptr, "three_hundred_boxes.png");
  const FrameStats& st = renderer->LastFrame();
  EXPECT_EQ(st.drawCalls, 4);
  EXPECT_EQ(st.sceneBatches, 3);
  EXPECT_EQ(st.instances, 300);
  EXPECT_EQ(renderer->UploadedMeshes(), 1u);
}

TEST_F(GlesWindowTest, ClearsToTheClearColourWithoutSky) {
  SceneView view;
  view.sky.enabled = false;
  view.clearColor = {0.2f, 0.4f, 0.6f, 1.0f};
  const Image img = Render(view, {});
  const Rgb c = At(img, {10, 10});
  EXPECT_NEAR(c.r, 51, 1);
  EXPECT_NEAR(c.g, 102, 1);
  EXPECT_NEAR(c.b, 153, 1);
  EXPECT_EQ(renderer->LastFrame().drawCalls, 0);
}

TEST_F(GlesWindowTest, LayerClipsQuadsToTheirRectangle) {
  SceneView view;
  view.sky.enabled = false;
  Layer2D layer;
  layer.PushClip({100, 200, 50, 40});
  layer.DrawRect({0, 0, 540, 960}, {1, 0, 0, 1});
  layer.PopClip();
  layer.DrawRect({300, 600, 20, 20}, {0, 1, 0, 0.5f});  // half-transparent over black
  const Image img = Render(view, {}, &layer, "layer_clip.png");
  EXPECT_EQ(At(img, {100, 200}).r, 255);
  EXPECT_EQ(At(img, {149, 239}).r, 255);
  EXPECT_EQ(At(img, {99, 220}).r, 0);
  EXPECT_EQ(At(img, {150, 220}).r, 0);
  EXPECT_EQ(At(img, {120, 240}).r, 0);
  EXPECT_EQ(At(img, {120, 199}).r, 0);
  EXPECT_NEAR(At(img, {310, 610}).g, 128, 2);
  EXPECT_EQ(renderer->LastFrame().layerRuns, 2);
}

TEST_F(GlesWindowTest, TextureRowsAreTopFirstOnScreen) {
  // 2 x 2 texture: red, green on the top row; blue, white below.
  const std::vector<std::uint8_t> px = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
  auto tex = Texture::Create(2, 2, px, TextureFilter::Nearest);
  SceneView view;
  view.sky.enabled = false;
  Layer2D layer;
  layer.DrawImage({0, 0, 200, 200}, *tex);
  // The right half of the texture only, over a second rectangle.
  layer.DrawImage({300, 0, 100, 200}, *tex, glm::vec4(1), {0.5f, 0.0f, 0.5f, 1.0f});
  const Image img = Render(view, {}, &layer);
  const Rgb topLeft = At(img, {50, 150});
  const Rgb topRight = At(img, {150, 150});
  const Rgb bottomLeft = At(img, {50, 50});
  EXPECT_EQ(topLeft.r, 255);
  EXPECT_EQ(topLeft.g, 0);
  EXPECT_EQ(topRight.g, 255);
  EXPECT_EQ(topRight.r, 0);
  EXPECT_EQ(bottomLeft.b, 255);
  EXPECT_EQ(bottomLeft.r, 0);
  EXPECT_EQ(At(img, {350, 150}).g, 255);  // green: the top right texel
  EXPECT_EQ(At(img, {350, 50}).r, 255);   // white: the bottom right
  EXPECT_EQ(At(img, {350, 50}).g, 255);
}

TEST_F(GlesWindowTest, ChangedTexturesUploadAgainAndFreedOnesGo) {
  auto tex = Texture::Create(1, 1, std::vector<std::uint8_t>{255, 0, 0, 255}, TextureFilter::Nearest);
  SceneView view;
  view.sky.enabled = false;
  Layer2D layer;
  layer.DrawImage({0, 0, 10, 10}, *tex);
  EXPECT_EQ(At(Render(view, {}, &layer), {5, 5}).r, 255);
  tex->SetPixels(0, 0, 1, 1, std::vector<std::uint8_t>{0, 0, 255, 255});
  const Image img = Render(view, {}, &layer);
  EXPECT_EQ(At(img, {5, 5}).r, 0);
  EXPECT_EQ(At(img, {5, 5}).b, 255);
  EXPECT_EQ(renderer->UploadedTextures(), 1u);
  layer.Clear();
  tex.reset();
  Render(view, {}, &layer);
  EXPECT_EQ(renderer->UploadedTextures(), 0u);
}

// A texture that lets its pixels go once uploaded keeps only the driver's copy and draws the same as
// one that keeps them, in its first frame and the frames after; the kept one still has its pixels.
TEST_F(GlesWindowTest, ATextureThatLetsItsPixelsGoDrawsTheSameFromTheDriversCopy) {
  std::vector<std::uint8_t> texels;
  for (int i = 0; i < 16 * 16; ++i) {
    const auto v = static_cast<std::uint8_t>(i);
    texels.insert(texels.end(), {v, static_cast<std::uint8_t>(255 - v), static_cast<std::uint8_t>(3 * i), 255});
  }
  for (const TextureFilter filter : {TextureFilter::Linear, TextureFilter::LinearNoMipmaps}) {
    auto kept = Texture::Create(16, 16, texels, filter);
    auto letGo = Texture::Create(Image{16, 16, texels}, filter);
    letGo->LetPixelsGoOnceUploaded();
    SceneView view;
    view.sky.enabled = false;
    Layer2D layer;
    layer.DrawImage({0, 0, 64, 64}, *kept);
    layer.DrawImage({100, 0, 64, 64}, *letGo);
    layer.DrawImage({200, 0, 8, 8}, *kept);  // smaller than the texture: its mean, from the levels
    layer.DrawImage({300, 0, 8, 8}, *letGo);
    for (int frame = 0; frame < 3; ++frame) {
      const Image img = Render(view, {}, &layer);
      for (int y = 0; y < 64; y += 3) {
        for (int x = 0; x < 64; x += 3) {
          const Rgb a = At(img, {x, y}), b = At(img, {100 + x, y});
          ASSERT_EQ(a.Sum(), b.Sum()) << "at " << x << ", " << y << " in frame " << frame;
          ASSERT_EQ(a.r, b.r);
        }
      }
      for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) ASSERT_EQ(At(img, {200 + x, y}).g, At(img, {300 + x, y}).g);
      }
      EXPECT_TRUE(letGo->Pixels().rgba.empty()) << "the uploaded texture still holds its pixels";
      EXPECT_TRUE(letGo->PixelsLetGo());
      EXPECT_EQ(letGo->Width(), 16);
      EXPECT_EQ(kept->Pixels().rgba, texels);
    }
  }
}

// A mipmapped texture drawn at a quarter of its size shows the mean of its texels, and after a change
// the smaller levels show the new pixels; one without mipmaps drawn at its own size shows its texels.
TEST_F(GlesWindowTest, TexturesShowTheirPixelsAtTheirSizeAndTheirMeanSmaller) {
  std::vector<std::uint8_t> stripes;
  for (int i = 0; i < 8 * 8; ++i) {
    const std::uint8_t v = (i % 2) != 0 ? 255 : 0;
    stripes.insert(stripes.end(), {v, v, v, 255});
  }
  auto mipmapped = Texture::Create(8, 8, stripes, TextureFilter::Linear);
  // Texels from the top row down; on screen y grows upwards.
  const std::vector<std::uint8_t> texels = {10, 20, 30, 255, 40, 50, 60, 255, 70, 80, 90, 255, 100, 110, 120, 255};
  auto flat = Texture::Create(2, 2, texels, TextureFilter::LinearNoMipmaps);
  SceneView view;
  view.sky.enabled = false;
  Layer2D layer;
  layer.DrawImage({100, 100, 2, 2}, *mipmapped);
  layer.DrawImage({200, 200, 2, 2}, *flat);
  Image img = Render(view, {}, &layer);
  EXPECT_NEAR(At(img, {100, 100}).g, 128, 2);
  EXPECT_NEAR(At(img, {101, 101}).g, 128, 2);
  for (int t = 0; t < 4; ++t) {
    const Rgb shown = At(img, {200 + t % 2, 201 - t / 2});
    EXPECT_EQ(shown.r, texels[static_cast<std::size_t>(t) * 4]) << "texel " << t;
    EXPECT_EQ(shown.b, texels[static_cast<std::size_t>(t) * 4 + 2]) << "texel " << t;
  }

  std::vector<std::uint8_t> white(8 * 8 * 4, 255);
  mipmapped->SetPixels(0, 0, 8, 8, white);
  img = Render(view, {}, &layer);
  EXPECT_EQ(At(img, {100, 100}).g, 255) << "the smaller levels kept the old pixels";
}

// Quads under an opaque one that covers the whole screen are left out, and opaque plain quads are
// drawn without blending: the pixels are those of drawing everything in order.
TEST_F(GlesWindowTest, WhatAFullScreenCardHidesIsLeftOutAndOpaqueQuadsLookTheSame) {
  SceneView view;
  view.sky.enabled = false;
  Layer2D layer;
  layer.DrawRect({0, 0, 540, 960}, {1, 0, 0, 0.5f});
  layer.DrawRect({10, 10, 100, 100}, {1, 0, 0, 1});
  layer.DrawRect({0, 0, 540, 960}, {0, 0, 1, 1});        // the card
  layer.DrawRect({200, 200, 100, 100}, {1, 1, 1, 1});     // opaque on it
  layer.DrawRect({250, 250, 100, 100}, {0, 1, 0, 0.5f});  // half over the white, half over the card
  layer.DrawRect({400, 400, 50, 50}, {1, 1, 0, 1});
  const Image img = Render(view, {}, &layer);
  const Rgb card = At(img, {50, 50});
  EXPECT_EQ(card.r, 0);
  EXPECT_EQ(card.b, 255);
  EXPECT_EQ(At(img, {210, 210}).Sum(), 3 * 255);
  const Rgb overWhite = At(img, {260, 260}), overCard = At(img, {340, 340});
  EXPECT_NEAR(overWhite.r, 128, 2);
  EXPECT_EQ(overWhite.g, 255);
  EXPECT_NEAR(overCard.g, 128, 2);
  EXPECT_NEAR(overCard.b, 128, 2);
  EXPECT_EQ(overCard.r, 0);
  EXPECT_EQ(At(img, {410, 410}).Sum(), 2 * 255);
  // The card with the white square, the green one, the yellow one: the red ones are not drawn.
  EXPECT_EQ(renderer->LastFrame().layerRuns, 3);
  EXPECT_EQ(renderer->LastFrame().quads, 6);
}

// A layer that comes again unchanged is drawn once into a picture and then blended over the scene in
// one draw, looking as its quads did; a changed texel, a moved quad or a new clip draws the quads again.
TEST_F(GlesWindowTest, AnUnchangedLayerIsKeptAsAPictureThatLooksTheSame) {
  SceneView view;
  view.sky.enabled = false;
  view.clearColor = {0.2f, 0.4f, 0.6f, 1.0f};
  const std::vector<std::uint8_t> px = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 40, 255, 255, 255, 0};
  auto tex = Texture::Create(2, 2, px, TextureFilter::Nearest);
  Layer2D layer;
  const auto record = [&](float panelX, Rect clip) {
    layer.Clear();
    layer.DrawRect({0, 0, 540, 960}, {0, 0, 0, 0.5f});  // a dimmer
    layer.DrawRect({panelX, 300, 200, 200}, {1.0f, 0.5f, 0.0f, 0.7f});
    layer.DrawImage({150, 350, 100, 100}, *tex, {1, 1, 1, 0.8f});
    layer.PushClip(clip);
    layer.DrawRect({0, 700, 540, 100}, {0.1f, 0.9f, 0.3f, 0.35f});
    layer.PopClip();
  };
  record(100, {50, 650, 300, 120});
  const Image direct = Render(view, {}, &layer);
  EXPECT_EQ(renderer->layerCache().Fills(), 0);
  EXPECT_EQ(renderer->LastFrame().layerRuns, 3);  // plain quads, the image, the clipped quad
  for (int frame = 0; frame < 3; ++frame) {
    const Image kept = Render(view, {}, &layer);
    EXPECT_LE(MostDifferent(direct, kept), 2) << "frame " << frame;
  }
  EXPECT_EQ(renderer->layerCache().Fills(), 1);
  EXPECT_EQ(renderer->LastFrame().layerRuns, 1);
  EXPECT_EQ(renderer->LastFrame().quads, 4);

  struct Change {
    const char* what;
    std::function<void()> apply;
  } changes[] = {
      {"a texel", [&] { tex->SetPixels(0, 0, 1, 1, std::vector<std::uint8_t>{0, 0, 0, 255}); }},
      {"a quad", [&] { record(120, {50, 650, 300, 120}); }},
      {"a clip", [&] { record(120, {60, 650, 300, 120}); }},
  };
  for (const Change& c : changes) {
    c.apply();
    const int fills = renderer->layerCache().Fills();
    const Image again = Render(view, {}, &layer);
    EXPECT_EQ(renderer->LastFrame().layerRuns, 3) << c.what;
    const Image kept = Render(view, {}, &layer);
    EXPECT_EQ(renderer->layerCache().Fills(), fills + 1) << c.what;
    EXPECT_LE(MostDifferent(again, kept), 2) << c.what;
    EXPECT_GT(MostDifferent(direct, kept), 20) << c.what << " did not show";
  }
}

// Told the layer first, the renderer spares the scene the pixels of its opaque plain quads: the frame
// looks as it does without, and a layer drawn without the card it planned shows the hole it left.
TEST_F(GlesWindowTest, TheSceneLeavesOutWhatThePlannedLayersOpaqueQuadsHide) {
  testing::LunarScene scene = testing::MakeLunarScene(window->DrawableSize());
  Layer2D layer;
  layer.DrawRect({0, 0, 540, 960}, {0, 0, 0, 0.5f});          // a dimmer: it hides nothing
  layer.DrawRect({60, 200, 420, 500}, {0.1f, 0.12f, 0.2f, 1});  // the card
  layer.DrawRect({100, 250, 200, 100}, {1, 0.5f, 0, 0.6f});     // on the card
  layer.DrawRect({400, 600, 140, 200}, {0, 1, 0, 0.5f});        // half on it, half on the scene
  layer.PushClip({0, 0, 50, 50});
  layer.DrawRect({0, 0, 540, 960}, {1, 1, 1, 1});              // clipped: not held out
  layer.PopClip();
  const Image unplanned = Render(scene.view, scene.items, &layer);
  EXPECT_EQ(renderer->LastFrame().sceneHiddenQuads, 0);
  for (int frame = 0; frame < 3; ++frame) {  // drawn directly, into the picture, from the picture
    const Image planned = Render(scene.view, scene.items, &layer, "", &layer);
    EXPECT_LE(MostDifferent(unplanned, planned), 1) << "frame " << frame;
    EXPECT_EQ(renderer->LastFrame().sceneHiddenQuads, 1);
  }

  const Image bare = Render(scene.view, scene.items);
  const Layer2D nothing;
  const Image holed = Render(scene.view, scene.items, &nothing, "", &layer);
  const glm::ivec3 clear(scene.view.sky.horizonColor * 255.0f + 0.5f);
  for (const glm::vec2 p : {glm::vec2(70, 210), glm::vec2(270, 450), glm::vec2(470, 690)}) {
    const Rgb c = At(holed, p);
    EXPECT_NEAR(c.r, clear.r, 1) << p.x << ", " << p.y;
    EXPECT_NEAR(c.g, clear.g, 1) << p.x << ", " << p.y;
    EXPECT_NEAR(c.b, clear.b, 1) << p.x << ", " << p.y;
  }
  EXPECT_NE(At(bare, {270, 300}).Sum(), At(holed, {270, 300}).Sum()) << "the scene shows under the card";
  for (const glm::vec2 p : {glm::vec2(30, 100), glm::vec2(270, 100), glm::vec2(500, 900), glm::vec2(55, 300)}) {
    const Rgb a = At(bare, p), b = At(holed, p);
    EXPECT_EQ(a.Sum(), b.Sum()) << p.x << ", " << p.y << " is not under the card";
  }
}

// A kept picture is blended only over the 16-pixel cells its quads touch, not over the box around them
// all: a HUD of a few chips in the corners costs their cells. Staggered translucent quads make
// rectangles of cells of different widths, which must not overlap (a pixel blended twice shows).
TEST_F(GlesWindowTest, AKeptPictureIsBlendedOnlyWhereItsQuadsAre) {
  SceneView view;
  view.sky.enabled = false;
  view.clearColor = {0.2f, 0.4f, 0.6f, 1.0f};
  Layer2D layer;
  layer.DrawRect({10, 10, 30, 20}, {1, 1, 1, 0.5f});      // cells 0-2 of rows 0-1
  layer.DrawRect({500, 900, 40, 60}, {1, 0, 0, 0.5f});    // columns 31-33 (to 540), rows 56-59
  layer.DrawRect({100, 400, 64, 40}, {0, 1, 0, 0.5f});    // columns 6-10, rows 25-27
  layer.DrawRect({120, 430, 100, 40}, {1, 0, 1, 0.5f});   // columns 7-13, rows 26-29, over the green
  layer.PushClip({300, 300, 20, 20});
  layer.DrawRect({0, 0, 540, 960}, {1, 1, 0, 0.5f});      // clipped to columns 18-19, rows 18-19
  layer.PopClip();
  const Image direct = Render(view, {}, &layer);
  const Image kept = Render(view, {}, &layer);
  ASSERT_EQ(renderer->layerCache().Fills(), 1);
  EXPECT_LE(MostDifferent(direct, kept), 2);
  const Image again = Render(view, {}, &layer);
  EXPECT_LE(MostDifferent(direct, again), 2);
  constexpr long long kCellPixels = 16 * 16;
  const long long cells = 3 * 2 + 5 * 3 + 7 * 4 - 4 * 2 + 2 * 2;  // green and magenta share 4 x 2 cells
  EXPECT_EQ(renderer->layerCache().CompositedPixels(), cells * kCellPixels + (540 - 496) * (960 - 896));
}

// A coverage texture draws as white at its alpha, exactly as the RGBA texture of the same alphas does,
// and a change of a few pixels reaches the screen (sent as the rectangle that changed) at its place.
TEST_F(GlesWindowTest, CoverageAndRgbaTexturesDrawAlikeAndChangedPixelsArriveInPlace) {
  std::vector<std::uint8_t> alpha = {255, 0, 128, 0, 0, 64, 0, 255};  // 4 x 2, top row first
  std::vector<std::uint8_t> rgba;
  for (std::uint8_t a : alpha) rgba.insert(rgba.end(), {255, 255, 255, a});
  const auto coverage = Texture::CreateCoverage(4, 2, TextureFilter::Nearest);
  coverage->SetCoverage(0, 0, 4, 2, alpha);
  const auto colour = Texture::Create(4, 2, rgba, TextureFilter::Nearest);
  SceneView view;
  view.sky.enabled = false;
  const auto draw = [&](const Texture& t) {
    Layer2D layer;
    layer.DrawRect({0, 0, 540, 960}, {0, 0, 1, 1});
    layer.DrawImage({0, 0, 400, 200}, t, {1, 1, 0, 1});  // yellow where the alpha is full
    return Render(view, {}, &layer);
  };
  // Texel (x, y) from the top-left is drawn around screen (50 + 100 x, 150 - 100 y).
  const auto texel = [](const Image& img, int x, int y) { return Mean(img, {50.0f + 100.0f * x, 150.0f - 100.0f * y}); };
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass == 0 ? "as made" : "after a change of four pixels");
    const Image a = draw(*coverage), b = draw(*colour);
    for (int y = 0; y < 2; ++y) {
      for (int x = 0; x < 4; ++x) {
        const Rgb c = texel(a, x, y), r = texel(b, x, y);
        const int expected = alpha[static_cast<std::size_t>(y * 4 + x)];
        EXPECT_NEAR(c.r, expected, 2) << x << "," << y;
        EXPECT_NEAR(c.b, 255 - expected, 2) << x << "," << y;
        EXPECT_NEAR(c.r, r.r, 1) << x << "," << y;
        EXPECT_NEAR(c.g, r.g, 1) << x << "," << y;
        EXPECT_NEAR(c.b, r.b, 1) << x << "," << y;
      }
    }
    // A square of two by two in the middle: a copy made from the wrong place or of the wrong row
    // length would show elsewhere.
    const std::vector<std::uint8_t> square = {32, 255, 255, 192};
    std::vector<std::uint8_t> squareRgba;
    for (std::uint8_t a : square) squareRgba.insert(squareRgba.end(), {255, 255, 255, a});
    alpha[1] = square[0], alpha[2] = square[1], alpha[5] = square[2], alpha[6] = square[3];
    coverage->SetCoverage(1, 0, 2, 2, square);
    colour->SetPixels(1, 0, 2, 2, squareRgba);
  }
}

// A texture the driver holds that changed (a glyph atlas gaining glyphs, a picture painted) is sent when
// the frame's layer is planned, before the scene's first draw, not at its own draw in the middle of the
// frame, where the driver would first finish every draw queued so far; a texture it does not hold yet
// waits for its draw. The frame shows the new pixels either way.
TEST_F(GlesWindowTest, ChangedTexturesTheDriverHoldsAreSentBeforeTheFramesDraws) {
  const auto glyphs = Texture::CreateCoverage(4, 2, TextureFilter::Nearest);
  const auto picture = Texture::Create(4, 2, std::vector<std::uint8_t>(32, 255), TextureFilter::Linear);
  SceneView view;
  view.sky.enabled = false;
  view.clearColor = {0, 0, 0, 1};
  Layer2D layer;
  layer.DrawImage({0, 0, 400, 200}, *glyphs, {1, 1, 0, 1});
  layer.DrawImage({0, 300, 400, 200}, *picture, {1, 1, 1, 1});
  const auto sent = [](const Texture& t) {
    Texture::ChangedRect rect;
    return t.ChangedSince(t.Version(), rect);  // the driver has this version
  };
  EXPECT_LT(Mean(Render(view, {}, &layer), {150, 50}).r, 3) << "no coverage yet";

  glyphs->SetCoverage(0, 0, 4, 2, std::vector<std::uint8_t>(8, 255));
  std::vector<std::uint8_t> red;
  for (int i = 0; i < 8; ++i) red.insert(red.end(), {255, 0, 0, 255});
  picture->SetPixels(0, 0, 4, 2, red);
  const auto later = Texture::CreateCoverage(4, 2, TextureFilter::Nearest);
  layer.DrawImage({0, 600, 400, 200}, *later, {1, 1, 1, 1});
  renderer->BeginFrame(window->DrawableSize());
  EXPECT_FALSE(sent(*glyphs));
  renderer->PlanLayer(layer);
  EXPECT_TRUE(sent(*glyphs)) << "the atlas is sent before the scene's draws";
  EXPECT_TRUE(sent(*picture));
  EXPECT_FALSE(sent(*later)) << "a first upload waits for its draw";
  renderer->DrawScene(view, {});
  renderer->DrawLayer(layer);
  renderer->EndFrame();
  Image img;
  ASSERT_TRUE(renderer->ReadPixels(img));
  window->Swap();
  const Rgb glyph = Mean(img, {150, 50}), painted = Mean(img, {150, 350});
  EXPECT_GT(glyph.r, 250);
  EXPECT_GT(glyph.g, 250);
  EXPECT_GT(painted.r, 250);
  EXPECT_LT(painted.g, 3);
}

TEST_F(GlesWindowTest, BackFacesAreCulledFrontFacesDrawn) {
  // A box seen from inside shows nothing; from outside it covers the screen centre.
  auto box = Mesh::Create(MakeBox({4, 4, 4}));
  auto mat = std::make_shared<Material>();
  mat->emissive = {1, 1, 1};
  SceneView view;
  view.sky.enabled = false;
  view.fog.enabled = false;
  const std::vector<DrawItem> inside = {{box.get(), mat.get(), glm::mat4(1)}};
  EXPECT_EQ(At(Render(view, inside), {270, 480}).Sum(), 0);
  const std::vector<DrawItem> ahead = {{box.get(), mat.get(), glm::translate(glm::mat4(1), {0, 0, 10})}};
  EXPECT_EQ(At(Render(view, ahead), {270, 480}).Sum(), 3 * 255);
}

// Sets an environment variable for one scope and puts the old value back, so the tests after this one
// in the same process still find the display.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(WindowWithoutDisplay, FailsWithOneLine) {
  const ScopedEnv display("DISPLAY", nullptr);
  const ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
  const ScopedEnv driver("SDL_VIDEODRIVER", "x11");
  std::string error;
  auto window = Window::Open(WindowOptions{}, error);
  EXPECT_EQ(window, nullptr);
  EXPECT_EQ(error.rfind("no display", 0), 0u) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos);
}

}  // namespace
}  // namespace engine::render
