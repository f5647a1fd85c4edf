// The game's one-off moments in an otherwise steady scene (an object destroyed, a button tapped, a
// window's or a message's motion, the shop opening) allocate nothing once the scene has seen one of
// each: their room is made at the load or kept from the last time.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/allocation_counter.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input_system.h"
#include "engine/render/render_system.h"
#include "engine/ui/anchors.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_builders.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Sparks and coins of the run end as objects destroyed at the end of a frame, one or two at a time.
TEST(SteadyEventAllocations, ObjectsDestroyedFrameAfterFrameAllocateNothing) {
  engine::Log::SetEcho(false);
  engine::Engine engine;
  std::vector<engine::GameObject*> sparks;
  for (int i = 0; i < 60; ++i) {
    engine::GameObject& spark = engine.CreateObject("Spark");
    (void)engine.CreateObject("Glow", &spark);
    sparks.push_back(&spark);
  }
  engine.Frame(kFrame);
  const auto destroyFrom = [&](std::size_t first, std::size_t count) {
    for (std::size_t i = first; i < first + count; ++i) {
      engine.Destroy(*sparks[i]);
      if (i % 3 == 0) engine.Destroy(*sparks[++i]);  // now and then two in one frame
      engine.Frame(kFrame);
    }
  };
  destroyFrom(0, 20);  // the first ones: the engine's lists grow to the most destroyed in a frame
  const long before = app::AllocationCount();
  destroyFrom(30, 20);
  EXPECT_EQ(app::AllocationCount() - before, 0);
  EXPECT_NE(engine.Find("Spark"), nullptr) << "the rest are still there";
}

// The lobby's buttons are tapped again and again (the shop's BUY, a window's close); their listeners
// hold more than a function's own room (a controller, a row, a name).
TEST(SteadyEventAllocations, AButtonTappedAgainAllocatesNothing) {
  engine::Log::SetEcho(false);
  engine::Engine engine;
  engine.Service<engine::render::RenderSystem>().SetTargetSize({540, 960});
  engine::GameObject& canvas = engine::ui::MakeCanvas(engine, "Canvas");
  engine::ui::Button& buy = engine::ui::MakeButton(canvas, "BuyButton", "BUY");
  engine::ui::Place(buy, engine::ui::Anchor::Center, {0, 0}, {300, 120});
  int bought = 0;
  const std::string item = "a magnet of the shop's second row";
  const int row = 2;
  buy.onClick.AddListener(buy, [&bought, item, row] { bought += row - 1 + static_cast<int>(item.empty()); });
  buy.onClick.AddListener([&bought] { ++bought; });
  engine::ScriptedInputSource& finger = engine.Service<engine::InputSystem>().script();
  const auto tap = [&](int) {
    finger.PressPointer({270, 480});
    engine.Frame(kFrame);
    finger.ReleasePointer();
    engine.Frame(kFrame);
    for (int i = 0; i < 3; ++i) engine.Frame(kFrame);
  };
  for (int i = 0; i < 3; ++i) tap(i);
  const long before = app::AllocationCount();
  for (int i = 0; i < 5; ++i) tap(i);
  EXPECT_EQ(app::AllocationCount() - before, 0);
  EXPECT_EQ(bought, 16);
}

}  // namespace
