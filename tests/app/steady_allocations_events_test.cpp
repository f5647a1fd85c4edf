// The game's one-off moments in an otherwise steady scene (an object destroyed, a button tapped, a
// window's or a message's motion, the shop opening) allocate nothing once the scene has seen one of
// each: their room is made at the load or kept from the last time.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "app/allocation_counter.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/tween/tweens.h"
#include "engine/input/input_system.h"
#include "engine/render/render_system.h"
#include "engine/ui/anchors.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_builders.h"
#include "engine/ui/ui_tweens.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Allocations made by a moment played `times` times, after three plays that let the lists grow.
template <class Moment>
long AllocationsOfAgain(int times, Moment&& moment) {
  for (int i = 0; i < 3; ++i) moment(i);
  const long before = app::AllocationCount();
  for (int i = 0; i < times; ++i) moment(i);
  return app::AllocationCount() - before;
}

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
  EXPECT_EQ(AllocationsOfAgain(5, tap), 0);
  EXPECT_EQ(bought, 16);
}

// A level-up on the results screen, a window opening, the message strip sliding in: each starts its
// tweens again, with completions that keep references, some of them held by their owner until the next
// time (the results keep their level-up's handles to stop them).
TEST(SteadyEventAllocations, TweensStartedAgainAllocateNothing) {
  engine::Log::SetEcho(false);
  engine::Engine engine;
  engine::GameObject& canvas = engine::ui::MakeCanvas(engine, "Canvas");
  engine::ui::Image& plate = engine::ui::MakeImage(canvas, "LevelUpBack");
  engine::GameObject& ship = engine.CreateObject("Ship");
  engine::GameObject& hull = engine.CreateObject("Hull", &ship);
  engine::Tweens& tweens = engine.Service<engine::Tweens>();
  std::array<engine::TweenHandle, 3> held;
  int completed = 0;
  float filled = 0;
  const auto levelUp = [&](int) {
    engine::Ref<engine::ui::Image> ref(plate);
    held[0] = engine::ui::tween::AnchorPosY(plate.rectTransform(), -300.0f, 0.2f).SetEase(engine::Ease::OutBounce);
    held[1] = tweens.Value(plate, 0.0f, 1.0f, 0.3f, [ref, &filled](float v) { filled = ref ? v : -1.0f; }).SetDelay(0.1f);
    held[2] = engine::ui::tween::Alpha(plate, 0.5f, 0.2f).OnComplete([ref, &completed] { completed += ref ? 1 : 0; });
    engine::Ref<engine::GameObject> self(ship);
    tweens.Move(ship, {13, 2, -10}, 0.2f).OnComplete([self, &completed] { completed += self ? 1 : 0; });
    tweens.Scale(ship, {2, 2, 2}, 0.1f);
    tweens.PunchPosition(hull, {0, 0.5f, 0}, 0.2f, 6, 0.5f);
    tweens.Custom(ship, 0.1f, [self](float t) { self->transform().SetLocalScale(glm::vec3(1.0f + t)); });
    for (int i = 0; i < 40; ++i) engine.Frame(kFrame);
  };
  EXPECT_EQ(AllocationsOfAgain(5, levelUp), 0);
  EXPECT_EQ(completed, 16);
  EXPECT_EQ(filled, 1.0f);
  EXPECT_EQ(plate.rectTransform().anchoredPosition.y, -300.0f);
  EXPECT_EQ(ship.transform().position(), glm::vec3(13, 2, -10));
  EXPECT_EQ(tweens.activeCount(), 0u);
}

// The message strip, the results' count-up and a fired item's end are routines started again and
// again; each one's frame is taken from those of the routines that ended.
class Messenger : public engine::Behaviour {
 public:
  engine::Routine Show(std::string text, int frames) {
    for (int i = 0; i < frames; ++i) co_await engine::NextFrame();
    shown += text.empty() ? 0 : 1;
  }
  engine::Routine Count(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    co_await Show("counted", 1);
  }
  int shown = 0;
};

TEST(SteadyEventAllocations, RoutinesStartedAgainAllocateNothing) {
  engine::Log::SetEcho(false);
  engine::Engine engine;
  auto& messenger = engine.CreateObject("Lobby").AddComponent<Messenger>();
  engine.Frame(kFrame);
  const auto round = [&](int) {
    messenger.StartCoroutine(messenger.Show("No energy", 3));
    messenger.StartCoroutine(messenger.Count(0.05f));
    for (int i = 0; i < 8; ++i) engine.Frame(kFrame);
  };
  EXPECT_EQ(AllocationsOfAgain(5, round), 0);
  EXPECT_EQ(messenger.shown, 16);
}

}  // namespace
