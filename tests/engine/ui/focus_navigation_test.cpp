// A game controller's focus over a screen of buttons: shown by the first press, moved by the d-pad,
// the stick's edges and the arrow keys to the nearest usable button that way, pressing with A, kept in
// the top window and given back when it closes.

#include "ui_fixture.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/ui/anchors.h"
#include "engine/input/pad_push.h"
#include "engine/ui/focus_navigation.h"
#include "engine/ui/window.h"

namespace engine::ui {
namespace {

const WindowTween kOpen{WindowMotion::Scale, 1.0f, 0.3f, Ease::InOutBack};
const WindowTween kClose{WindowMotion::Scale, 0.2f, 0.2f, Ease::InOutQuint};

// Six buttons in two rows of three (canvas units, 1080 x 1920 at 540 x 960 pixels):
//   a b c     (y 1200)
//   d e f     (y 800)
class FocusTest : public UiTest {
 protected:
  FocusTest() {
    scope = &canvas->AddComponent<FocusScope>();
    const std::array<const char*, 6> names{"a", "b", "c", "d", "e", "f"};
    for (int i = 0; i < 6; ++i) {
      Button& b = MakeButton(*canvas, names[i], names[i]);
      Place(b, Anchor::BottomLeft, {140.0f + 300.0f * static_cast<float>(i % 3), i < 3 ? 1200.0f : 800.0f}, {240, 150});
      b.onClick.AddListener(b, [this, name = std::string(names[i])] { journal.push_back(name); });
      buttons[i] = &b;
    }
    Step();
  }
  FocusNavigation& focus() { return engine.Service<FocusNavigation>(); }
  [[nodiscard]] std::string Focused() {
    Selectable* f = focus().focused();
    return f != nullptr ? f->gameObject().name() : "-";
  }
  void Pad(PadButton button) { test_support::PushPadButton(engine, button, 1.0f / 60.0f); }
  void Key(engine::Key key) {
    pointer().TapKey(key);
    Step();
  }
  // The quads drawn in the focus ring's colour around this button (the ring is the only thing drawn in it).
  [[nodiscard]] int RingQuadsAround(Button& b) {
    const Rect r = RectOf(b).worldRect();
    const glm::vec3 ring(theme::kFocusRing);
    int n = 0;
    for (const UiQuad& q : engine.Service<UiSystem>().lastDrawList().quads()) {
      if (glm::length(glm::vec3(q.color) - ring) > 0.02f) continue;
      const glm::vec2 mid = (q.corners[0] + q.corners[2]) * 0.5f;
      if (mid.x > r.x - 20 && mid.x < r.Right() + 20 && mid.y > r.y - 20 && mid.y < r.Top() + 20) ++n;
    }
    return n;
  }

  FocusScope* scope = nullptr;
  std::array<Button*, 6> buttons{};
};

TEST_F(FocusTest, TheFirstPressShowsTheFocusOnTheFirstButtonAndNeitherMovesNorPresses) {
  EXPECT_FALSE(focus().shown());
  Pad(PadButton::A);
  EXPECT_TRUE(focus().shown());
  EXPECT_EQ(Focused(), "a");  // reading order: top row first, leftmost first
  EXPECT_TRUE(journal.empty());
  EXPECT_GT(RingQuadsAround(*buttons[0]), 0) << "the focus ring is drawn around the focused button";

  Pad(PadButton::DPadRight);  // the focus is shown now: this one moves it
  EXPECT_EQ(Focused(), "b");
  EXPECT_EQ(RingQuadsAround(*buttons[0]), 0) << "the ring left with the focus";
  EXPECT_GT(RingQuadsAround(*buttons[1]), 0);
}

TEST_F(FocusTest, TheScopesFirstButtonTakesTheFocusOnceItCanUntilThePlayerSteers) {
  scope->first = *buttons[4];
  buttons[4]->SetInteractable(false);  // not usable yet (a continue offered once its bar has run)
  Pad(PadButton::A);
  EXPECT_EQ(Focused(), "a");
  buttons[4]->SetInteractable(true);
  Step(15);  // a quarter of a second
  EXPECT_EQ(Focused(), "e");
  Pad(PadButton::DPadLeft);
  EXPECT_EQ(Focused(), "d");
  Step(30);
  EXPECT_EQ(Focused(), "d") << "once steered, the player's choice stands";
}

TEST_F(FocusTest, APressJustAfterANewScopeCameOnTopIsIgnored) {
  scope->SetEnabled(false);
  Pad(PadButton::A);  // mashed through the end of a run: no scope on the screen yet
  scope->SetEnabled(true);
  Step();
  ASSERT_EQ(Focused(), "a");
  Pad(PadButton::A);
  EXPECT_TRUE(journal.empty()) << "the scope came up a moment ago";
  Step(20);
  Pad(PadButton::A);
  EXPECT_EQ(journal, std::vector<std::string>{"a"});
}

TEST_F(FocusTest, DirectionsMoveToTheNearestButtonThatWayAndStopAtTheEdges) {
  focus().Focus(*buttons[0]);
  Pad(PadButton::DPadDown);  // shows
  struct Move {
    const char* how;
    PadButton press;
    const char* lands;
  };
  const Move steps[] = {{"right", PadButton::DPadRight, "b"}, {"right", PadButton::DPadRight, "c"},
                        {"right at the edge", PadButton::DPadRight, "c"}, {"down", PadButton::DPadDown, "f"},
                        {"down at the edge", PadButton::DPadDown, "f"},  {"left", PadButton::DPadLeft, "e"},
                        {"up", PadButton::DPadUp, "b"},                   {"up at the edge", PadButton::DPadUp, "b"}};
  for (const Move& s : steps) {
    Pad(s.press);
    EXPECT_EQ(Focused(), s.lands) << s.how;
  }
  // The left stick's edges and the arrow keys steer the same way; a stick held over goes once.
  pointer().MovePadAxis(PadAxis::LeftX, -1.0f);
  Step(5);
  EXPECT_EQ(Focused(), "a");
  pointer().MovePadAxis(PadAxis::LeftX, 0.0f);
  Step();
  Key(engine::Key::DownArrow);
  EXPECT_EQ(Focused(), "d");
  EXPECT_TRUE(journal.empty());
}

TEST_F(FocusTest, HiddenAndUnusableButtonsAreSkippedAndAFocusedOneThatGoesHandsOn) {
  buttons[1]->gameObject().SetActive(false);
  buttons[2]->SetInteractable(false);
  focus().Focus(*buttons[0]);
  Pad(PadButton::DPadRight);  // shows
  Pad(PadButton::DPadRight);
  EXPECT_EQ(Focused(), "e") << "nothing usable to the right in the top row: the nearest that way below";
  Pad(PadButton::DPadRight);
  EXPECT_EQ(Focused(), "f");
  buttons[4]->SetInteractable(false);
  Pad(PadButton::DPadLeft);
  EXPECT_EQ(Focused(), "d") << "over the unusable e";
  buttons[3]->gameObject().SetActive(false);
  Step();
  EXPECT_EQ(Focused(), "a") << "a shown focus does not stay on a hidden button";
}

TEST_F(FocusTest, APressesTheFocusedButtonAndReturnOrSpaceDoSoOnlyWhileTheFocusIsShown) {
  Key(engine::Key::Return);
  EXPECT_TRUE(journal.empty());
  Pad(PadButton::DPadDown);  // shows, on a
  Pad(PadButton::DPadRight);
  Pad(PadButton::A);
  Key(engine::Key::Return);
  Key(engine::Key::Space);
  EXPECT_EQ(journal, (std::vector<std::string>{"b", "b", "b"}));
  buttons[1]->SetInteractable(false);
  journal.clear();
  Pad(PadButton::A);  // the focus moved off the unusable b first
  EXPECT_EQ(journal.size(), 1u);
  EXPECT_NE(journal[0], "b");
}

TEST_F(FocusTest, APointerPressHidesTheFocusAndTheNextPadPressShowsItWhereItWas) {
  focus().Focus(*buttons[4]);
  Pad(PadButton::DPadUp);
  ASSERT_TRUE(focus().shown());
  Tap({10.0f, 10.0f});  // on nothing
  EXPECT_FALSE(focus().shown());
  EXPECT_EQ(RingQuadsAround(*buttons[4]), 0);
  Pad(PadButton::DPadLeft);
  EXPECT_TRUE(focus().shown());
  EXPECT_EQ(Focused(), "e");
}

TEST_F(FocusTest, AWindowKeepsTheFocusWhileOpenAndGivesTheOldOneBackWhenItCloses) {
  GameObject& dimmer = MakeDimmer(*canvas, "Dimed").gameObject();
  Window window = MakeWindow(*canvas, "Settings", "SETTINGS", {900, 900});
  Button& inside = MakeButton(window.content, "Inside", "OK");
  Place(inside, Anchor::Center, {0, 0}, {420, 150});
  window.closeButton.onClick.AddListener(window.closeButton, [&] { CloseWindow(window.object, kClose, &dimmer); });
  Step();
  focus().Focus(*buttons[5]);
  Pad(PadButton::DPadUp);  // shows, on f
  ASSERT_EQ(Focused(), "f");

  OpenWindow(window.object, kOpen, &dimmer);
  Step(20, 0.02f);
  EXPECT_EQ(Focused(), "Inside") << "the window's first button that is not its close control";
  for (PadButton p : {PadButton::DPadDown, PadButton::DPadLeft}) {
    Pad(p);
    EXPECT_EQ(Focused(), "Inside") << "nothing of the window that way, and nothing beyond it counts";
  }
  Pad(PadButton::DPadUp);
  EXPECT_EQ(Focused(), "Close");
  Pad(PadButton::A);
  EXPECT_TRUE(journal.empty()) << "nothing behind the window was pressed";
  Step(20, 0.02f);
  EXPECT_FALSE(window.object.activeSelf());
  EXPECT_EQ(Focused(), "f") << "back where it was before the window opened";

  // B closes an open window (through its close control) wherever the focus is in it.
  OpenWindow(window.object, kOpen, &dimmer);
  Step(20, 0.02f);
  Pad(PadButton::B);
  Step(20, 0.02f);
  EXPECT_FALSE(window.object.activeSelf());
  EXPECT_EQ(Focused(), "f");
  Pad(PadButton::B);  // no window: B does nothing here
  EXPECT_TRUE(journal.empty());
}

TEST_F(FocusTest, AButtonUnderSomethingThatCatchesTheTouchCannotTakeTheFocus) {
  Image& cover = MakeImage(*canvas, "Cover", glm::vec4(0, 0, 0, 0.5f));
  Place(cover, Anchor::BottomLeft, {0, 1100}, {1080, 300});  // over the top row
  Step();
  Pad(PadButton::A);
  EXPECT_EQ(Focused(), "d");
  Pad(PadButton::DPadUp);
  EXPECT_EQ(Focused(), "d");
  cover.gameObject().SetActive(false);
  Pad(PadButton::DPadUp);
  EXPECT_EQ(Focused(), "a");
}

TEST_F(FocusTest, WithoutAScopeOnTheScreenPressesDoNothing) {
  scope->SetEnabled(false);
  Pad(PadButton::A);
  Pad(PadButton::DPadRight);
  EXPECT_EQ(focus().focused(), nullptr);
  EXPECT_TRUE(journal.empty());
  scope->SetEnabled(true);
  Step();
  EXPECT_EQ(Focused(), "a") << "a player who pressed is shown the focus on the next screen at once";
}

TEST_F(FocusTest, ArrowKeysOnAScreenWithoutScopesDoNotShowTheFocusOnTheNext) {
  scope->SetEnabled(false);
  Key(engine::Key::LeftArrow);  // a lane change in the run
  scope->SetEnabled(true);
  Step();
  EXPECT_FALSE(focus().shown());
  Key(engine::Key::Space);
  EXPECT_TRUE(journal.empty());
  Key(engine::Key::DownArrow);  // on a screen with buttons, the arrows do show it
  EXPECT_TRUE(focus().shown());
}

}  // namespace
}  // namespace engine::ui
