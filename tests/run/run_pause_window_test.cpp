// The pause in a real window (run under xvfb-run): the run, its pause window over the dimmer, and the
// count-down back into play. Writes screenshots/run_pause_button.png, run_paused.png and
// run_countdown.png.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/input/input_system.h"
#include "engine/render/frame_shot.h"
#include "engine/render/image.h"
#include "run/run_pause.h"
#include "results_fixture.h"

namespace results_test {
namespace {

// Mean brightness (0 to 765) of the square of side 2 × radius + 1 at a point given from the top-left.
int Brightness(const engine::render::Image& img, int x, int yDown, int radius = 20) {
  int sum = 0, n = 0;
  for (int dy = -radius; dy <= radius; ++dy) {
    for (int dx = -radius; dx <= radius; ++dx) {
      const int px = std::clamp(x + dx, 0, img.width - 1);
      const int py = std::clamp(img.height - 1 - yDown + dy, 0, img.height - 1);
      const std::uint8_t* p = img.PixelFromBottom(px, py);
      sum += p[0] + p[1] + p[2];
      ++n;
    }
  }
  return sum / n;
}

class RunPauseWindowTest : public ResultsTest {
 protected:
  void SetUp() override {
    ResultsTest::SetUp();
    test_support::OpenTestWindow(window, gles);
  }
  void TearDown() override {
    if (engine_) engine_->Service<engine::render::RenderSystem>().SetRenderer(nullptr);
    engine_.reset();
    gles.reset();
    window.reset();
    ResultsTest::TearDown();
  }
  void OnEngine(engine::Engine& e) override { test_support::DrawInto(e, *gles, *window); }
  engine::render::Image Shoot(const std::string& name) {
    return test_support::FrameAndShoot(*engine_, *gles, *window, kFrame, name);
  }

  std::unique_ptr<engine::render::Window> window;
  std::unique_ptr<engine::render::GlesRenderer> gles;
};

TEST_F(RunPauseWindowTest, ThePauseWindowOverTheDimmedRunAndTheCountdown) {
  StartRun();
  director->CountCoin = 12;
  Seconds(1.0f);
  const engine::render::Image running = Shoot("run_pause_button.png");
  auto& pause = *engine_->Find("PauseCanvas")->GetComponent<run::RunPause>();
  engine_->Service<engine::InputSystem>().script().TapKey(engine::Key::Escape);
  Frames(2);
  ASSERT_EQ(pause.state(), run::RunPause::State::Paused);
  const engine::render::Image paused = Shoot("run_paused.png");
  // The dimmer darkens the track around the window (the lower quarter of the screen).
  const int x = running.width / 2, y = running.height * 7 / 8;
  EXPECT_LT(Brightness(paused, x, y), Brightness(running, x, y));
  pause.Resume();
  Frames(2);
  ASSERT_EQ(pause.state(), run::RunPause::State::CountingDown);
  (void)Shoot("run_countdown.png");
}

}  // namespace
}  // namespace results_test
