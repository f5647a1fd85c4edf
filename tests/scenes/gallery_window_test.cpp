// The gallery scene in a real window (run under xvfb-run): the sky, a lit mesh, text inside a label
// and a disabled button's look must all be on the screenshot (screenshots/gallery.png).

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/render/gles_renderer.h"
#include "engine/render/render_system.h"
#include "engine/render/window.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "scenes/gallery_scene.h"

namespace engine::ui {
namespace {

struct Rgb {
  int r = 0, g = 0, b = 0;
  [[nodiscard]] int Sum() const { return r + g + b; }
};

Rgb Mean(const render::Image& img, glm::vec2 centre, int radius) {
  Rgb m;
  int n = 0;
  for (int dy = -radius; dy <= radius; ++dy) {
    for (int dx = -radius; dx <= radius; ++dx) {
      const int x = std::clamp(static_cast<int>(centre.x) + dx, 0, img.width - 1);
      const int y = std::clamp(static_cast<int>(centre.y) + dy, 0, img.height - 1);
      const std::uint8_t* p = img.PixelFromBottom(x, y);
      m.r += p[0], m.g += p[1], m.b += p[2], ++n;
    }
  }
  return {m.r / n, m.g / n, m.b / n};
}

class GalleryWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    render::WindowOptions options;
    options.width = WindowSize().x;
    options.height = WindowSize().y;
    options.vsync = false;
    options.maxFramesPerSecond = 0;
    std::string error;
    window = render::Window::Open(options, error);
    ASSERT_NE(window, nullptr) << error << " (window tests run under xvfb-run)";
    renderer = render::GlesRenderer::Create(error);
    ASSERT_NE(renderer, nullptr) << error;
    engine = std::make_unique<Engine>();
    auto& rs = engine->Service<render::RenderSystem>();
    rs.SetRenderer(renderer.get());
    rs.SetTargetSize(window->DrawableSize());
    engine->RegisterScene("Gallery", scenes::BuildGallery);
    ASSERT_TRUE(engine->LoadSceneNow("Gallery"));
  }
  [[nodiscard]] virtual glm::ivec2 WindowSize() const { return {540, 960}; }
  void TearDown() override {
    engine.reset();
    renderer.reset();
    window.reset();
  }
  render::Image RenderFrames(int frames, const std::string& png) {
    render::Image img;
    for (int i = 0; i < frames; ++i) {
      engine->Frame(1.0f / 60.0f);
      if (i == frames - 1) {
        EXPECT_TRUE(renderer->ReadPixels(img));
        std::filesystem::create_directories("screenshots");
        std::string error;
        EXPECT_TRUE(render::WritePng("screenshots/" + png, img, &error)) << error;
      }
      window->Swap();
    }
    return img;
  }
  [[nodiscard]] Rect RectOfObject(const char* name) const {
    GameObject* o = engine->Find(name);
    EXPECT_NE(o, nullptr) << name;
    return o != nullptr ? o->GetComponent<RectTransform>()->worldRect() : Rect{};
  }

  std::unique_ptr<render::Window> window;
  std::unique_ptr<render::GlesRenderer> renderer;
  std::unique_ptr<Engine> engine;
};

TEST_F(GalleryWindowTest, ShowsSkyLitMeshTextAndADisabledButton) {
  const render::Image img = RenderFrames(12, "gallery.png");
  ASSERT_FALSE(img.Empty());
  const glm::vec2 size(img.width, img.height);

  // The sky at the top corners: dark and blue-tinted (the title is centred between them).
  for (float x : {12.0f, size.x - 12.0f}) {
    const Rgb sky = Mean(img, {x, size.y - 8.0f}, 4);
    EXPECT_GE(sky.b, sky.r) << "x " << x;
    EXPECT_LT(sky.Sum(), 3 * 70) << "x " << x;
  }

  // The orange barrier, lit: its front face is clearly orange and brighter than ambient light alone.
  const render::Camera* cam = render::Camera::main();
  ASSERT_NE(cam, nullptr);
  const glm::vec3 face = cam->WorldToScreenPoint(engine->Find("Barrier")->transform().position() - glm::vec3(0, 0, 0.25f));
  ASSERT_GT(face.z, 0.0f);
  const Rgb barrier = Mean(img, face, 2);
  EXPECT_GT(barrier.r, barrier.b + 80) << barrier.r << "," << barrier.g << "," << barrier.b;
  EXPECT_GT(barrier.r, 120);

  // Text inside the title's rectangle: a good share of near-white pixels, none outside its band.
  const Rect title = RectOfObject("Title");
  int bright = 0, total = 0;
  for (int y = static_cast<int>(title.y); y < static_cast<int>(title.Top()); ++y) {
    for (int x = static_cast<int>(title.x); x < static_cast<int>(title.Right()); ++x) {
      const std::uint8_t* p = img.PixelFromBottom(x, y);
      bright += (p[0] + p[1] + p[2] > 600) ? 1 : 0;
      ++total;
    }
  }
  EXPECT_GT(bright, total / 30) << bright << " of " << total;

  // The disabled button is grey and dim next to the orange GO button, its label faded.
  const Rect go = RectOfObject("GoButton");
  const Rect locked = RectOfObject("LockedButton");
  const Rgb goEdge = Mean(img, {go.x + 14, go.y + go.height * 0.5f}, 2);
  const Rgb lockedEdge = Mean(img, {locked.x + 14, locked.y + locked.height * 0.5f}, 2);
  EXPECT_GT(goEdge.r, goEdge.b + 120);
  EXPECT_LT(std::abs(lockedEdge.r - lockedEdge.b), 30) << lockedEdge.r << "," << lockedEdge.g << "," << lockedEdge.b;
  EXPECT_LT(lockedEdge.Sum(), goEdge.Sum() - 150);
}

TEST_F(GalleryWindowTest, TheWindowButtonOpensADimmedWindow) {
  (void)RenderFrames(2, "gallery_before_window.png");
  const Rect open = RectOfObject("WindowButton");
  auto& script = engine->Service<InputSystem>().script();
  script.PressPointer({open.x + open.width / 2, open.y + open.height / 2});
  engine->Frame(1.0f / 60.0f);
  script.ReleasePointer();
  const render::Image img = RenderFrames(30, "gallery_window.png");
  ASSERT_NE(engine->Find("Dimed"), nullptr);
  // The top corners, sky before, are now under the dimmer: darker still.
  const Rgb corner = Mean(img, {12.0f, static_cast<float>(img.height) - 8.0f}, 4);
  EXPECT_LT(corner.Sum(), 3 * 30);
  const Rect close = RectOfObject("CloseButton");
  const Rgb closeEdge = Mean(img, {close.x + 14, close.y + close.height * 0.5f}, 2);
  EXPECT_GT(closeEdge.r, closeEdge.b + 120);  // the window's orange button, undimmed
}

// Other phone shapes: the anchored groups move apart or together and nothing leaves the screen.
class GalleryShapeTest : public GalleryWindowTest, public ::testing::WithParamInterface<glm::ivec2> {
 protected:
  [[nodiscard]] glm::ivec2 WindowSize() const override { return GetParam(); }
};

TEST_P(GalleryShapeTest, EveryPanelStaysOnScreenAndApart) {
  const glm::ivec2 size = GetParam();
  const std::string png = "gallery_" + std::to_string(size.x) + "x" + std::to_string(size.y) + ".png";
  const render::Image img = RenderFrames(6, png);
  ASSERT_EQ(img.width, size.x);
  const Rect screen{0, 0, static_cast<float>(size.x), static_cast<float>(size.y)};
  const char* panels[] = {"Title", "Profile", "Coins", "Gems", "Controls", "Ranking"};
  std::vector<Rect> rects;
  for (const char* name : panels) {
    const Rect r = RectOfObject(name);
    EXPECT_GE(r.x, screen.x - 0.5f) << name;
    EXPECT_GE(r.y, screen.y - 0.5f) << name;
    EXPECT_LE(r.Right(), screen.Right() + 0.5f) << name;
    EXPECT_LE(r.Top(), screen.Top() + 0.5f) << name;
    rects.push_back(r);
  }
  // The profile card, the controls and the ranking do not overlap.
  EXPECT_GE(rects[1].y, rects[4].Top());
  EXPECT_GE(rects[4].y, rects[5].Top());
}

INSTANTIATE_TEST_SUITE_P(PhoneShapes, GalleryShapeTest,
                         ::testing::Values(glm::ivec2(450, 975),    // 9:19.5, a tall modern phone
                                           glm::ivec2(600, 800)));  // 3:4, a tablet

}  // namespace
}  // namespace engine::ui
