// The render system driving the GLES renderer: a scene of components drawn by Engine::Frame.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/gles_renderer.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mesh_shapes.h"
#include "engine/render/render_system.h"
#include "engine/render/screenshot.h"
#include "engine/render/window.h"

namespace engine::render {
namespace {

TEST(RenderSystemWindow, ThreeHundredBoxesOfThreeMaterialsInFourDraws) {
  std::filesystem::create_directories("screenshots");
  WindowOptions options;
  options.vsync = false;
  options.maxFramesPerSecond = 0;
  std::string error;
  auto window = Window::Open(options, error);
  ASSERT_NE(window, nullptr) << error;
  auto gles = GlesRenderer::Create(error);
  ASSERT_NE(gles, nullptr) << error;
  {
    // The inner scope destroys the engine and its scene while the renderer and window still exist.
    Engine engine;
    RenderSystem& rs = engine.Service<RenderSystem>();
    rs.SetRenderer(gles.get());
    rs.SetTargetSize(window->DrawableSize());

    GameObject& cam = engine.CreateObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.transform().SetPosition({0, 5.5f, -9});
    cam.transform().SetLocalEulerAngles({16, 0, 0});
    cam.AddComponent<Camera>();
    GameObject& sun = engine.CreateObject("Sun");
    sun.transform().SetLocalEulerAngles({50, 30, 0});
    sun.AddComponent<Light>();

    // One mesh and three materials are shared by all the boxes, which is what lets the renderer
    // draw them as instances.
    auto box = Mesh::Create(MakeBox());
    std::shared_ptr<Material> mats[3];
    const glm::vec3 colours[3] = {{1.0f, 0.42f, 0.08f}, {0.2f, 0.4f, 1.0f}, {0.9f, 0.9f, 0.9f}};
    for (int k = 0; k < 3; ++k) {
      mats[k] = std::make_shared<Material>();
      mats[k]->baseColor = glm::vec4(colours[k], 1.0f);
    }
    GameObject& track = engine.CreateObject("Track");
    for (int i = 0; i < 300; ++i) {
      // Every box is a child of the track, so switching off that one object later hides all 300.
      GameObject& o = engine.CreateObject("Box", &track);
      // Three columns at x -3.5, 0 and 3.5, with rows 2 apart in z: box 4 lands at x 0, z 2, and
      // box 299 at x 3.5, z 198.
      o.transform().SetLocalPosition(
          {static_cast<float>(i % 3) * 3.5f - 3.5f, 0.5f, static_cast<float>(i / 3) * 2.0f});
      // 7 leaves remainder 1 when divided by 3, so this equals i % 3: each column has its own
      // material, 100 boxes each. Neighbours in creation order never share a material, so merging
      // only consecutive boxes would not reach the draw count below.
      o.AddComponent<MeshRenderer>(box, mats[(i * 7) % 3]);
    }
    engine.Frame(1.0f / 60.0f);
    // One instanced draw for each material plus one for the sky, which adds nothing to the
    // instance count.
    EXPECT_EQ(gles->LastFrame().drawCalls, 4);
    EXPECT_EQ(gles->LastFrame().instances, 300);
    Image img;
    // Read before the swap, because the back buffer's contents are undefined afterwards.
    EXPECT_TRUE(gles->ReadPixels(img));
    std::string shotError;
    EXPECT_TRUE(SaveScreenshot(*gles, "screenshots/render_system_boxes.png", shotError)) << shotError;
    window->Swap();

    // The box straight ahead of the camera, near: drawn in its material's colour, lit.
    const glm::vec3 s = Camera::main()->WorldToScreenPoint({0.0f, 1.0f, 0.0f});
    const std::uint8_t* px = img.PixelFromBottom(static_cast<int>(s.x), static_cast<int>(s.y));
    EXPECT_GT(px[0] + px[1] + px[2], 100);

    track.SetActive(false);
    engine.Frame(1.0f / 60.0f);
    EXPECT_EQ(gles->LastFrame().drawCalls, 1);  // only the sky is left
    // The render system was given a raw pointer, so it is detached before the renderer is freed.
    rs.SetRenderer(nullptr);
  }
  gles.reset();
}

// The window does not pump events (the input layer does); here the test pumps them itself until the
// X server's answer has arrived, with a bound on the attempts, not on time.
bool PumpUntilDrawableIs(Window& window, glm::ivec2 size) {
  // Ends at once if the size already matches; otherwise it sleeps at least 200 x 5 ms, about a
  // second, before giving up.
  for (int attempt = 0; attempt < 200 && window.DrawableSize() != size; ++attempt) {
    SDL_PumpEvents();
    SDL_Delay(5);
  }
  if (window.DrawableSize() != size)
    ADD_FAILURE() << "drawable " << window.DrawableSize().x << "x" << window.DrawableSize().y << " window "
                  << window.Size().x << "x" << window.Size().y;
  return window.DrawableSize() == size;
}

TEST(WindowFullScreen, TogglesAndComesBackToPortrait) {
  WindowOptions options;
  options.maxFramesPerSecond = 0;
  std::string error;
  auto window = Window::Open(options, error);
  ASSERT_NE(window, nullptr) << error;
  SDL_DisplayMode desktop;
  ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desktop), 0);
  window->ToggleFullScreen();
  // The flag must change with the call itself, while the drawable size may follow only once events
  // are pumped.
  EXPECT_TRUE(window->IsFullScreen());
  EXPECT_TRUE(PumpUntilDrawableIs(*window, {desktop.w, desktop.h}));
  window->Swap();
  window->ToggleFullScreen();
  EXPECT_FALSE(window->IsFullScreen());
  // The options leave the size alone, so 540 x 960 is the default one, restored after full screen.
  EXPECT_TRUE(PumpUntilDrawableIs(*window, {540, 960}));
  window->Swap();
}

}  // namespace
}  // namespace engine::render
