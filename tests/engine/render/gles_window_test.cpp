// The real renderer in a real window (run under xvfb-run): pixels of the finished frame, draw counts,
// 2D clipping and texture orientation, and the window's failure without a display.

#include <gtest/gtest.h>

#include <algorithm>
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
               const std::string& png = "") {
    renderer->BeginFrame(window->DrawableSize());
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
