#pragma once
// A headless engine with a screen of a chosen size, a canvas, and a scripted pointer.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input_system.h"
#include "engine/render/render_system.h"
#include "engine/ui/ui_builders.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_tweens.h"

class UiTest : public ::testing::Test {
 protected:
  UiTest() {
    engine::Log::SetEcho(false);
    engine::Log::ClearCaptured();
    SetScreen({540, 960});
    canvas = &engine::ui::MakeCanvas(engine, "Canvas");
  }
  void SetScreen(glm::ivec2 pixels) { engine.Service<engine::render::RenderSystem>().SetTargetSize(pixels); }
  void Step(int frames = 1, float seconds = 1.0f / 60.0f) {
    for (int i = 0; i < frames; ++i) engine.Frame(seconds);
  }
  engine::ScriptedInputSource& pointer() { return engine.Service<engine::InputSystem>().script(); }
  // A tap (press in one frame, release in the next) at a screen point.
  void Tap(glm::vec2 p) {
    pointer().PressPointer(p);
    Step();
    pointer().ReleasePointer();
    Step();
  }
  // Press at `from`, move in `steps` frames to `to`, release there.
  void DragPointer(glm::vec2 from, glm::vec2 to, int steps = 6) {
    pointer().PressPointer(from);
    Step();
    for (int i = 1; i <= steps; ++i) {
      pointer().MovePointer(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
      Step();
    }
    pointer().ReleasePointer();
    Step();
  }
  static glm::vec2 Centre(const engine::ui::Rect& r) { return {r.x + r.width * 0.5f, r.y + r.height * 0.5f}; }

  std::vector<std::string> journal;
  engine::Engine engine;
  engine::GameObject* canvas = nullptr;
};
