// Hit testing in draw order and the pointer events a press, a tap and a drag send, in their order.

#include "ui_fixture.h"

#include <functional>

#include "engine/ui/layout.h"
#include "engine/ui/pointer_events.h"

namespace engine::ui {
namespace {

// Notes every pointer event it gets as "name.Event".
class EventRecorder : public Behaviour,
                      public PointerEnterHandler,
                      public PointerExitHandler,
                      public PointerDownHandler,
                      public PointerUpHandler,
                      public PointerClickHandler,
                      public BeginDragHandler,
                      public DragHandler,
                      public EndDragHandler {
 public:
  explicit EventRecorder(std::vector<std::string>* journal) : journal_(journal) {}
  void OnPointerEnter(const PointerEventData&) override { Note("Enter"); }
  void OnPointerExit(const PointerEventData&) override { Note("Exit"); }
  void OnPointerDown(const PointerEventData&) override { Note("Down"); }
  void OnPointerUp(const PointerEventData&) override { Note("Up"); }
  void OnPointerClick(const PointerEventData&) override { Note("Click"); }
  void OnBeginDrag(const PointerEventData& e) override {
    Note("BeginDrag");
    pressHit = e.pointerPressRaycast;
  }
  void OnDrag(const PointerEventData& e) override {
    if (journal_->empty() || journal_->back() != gameObject().name() + ".Drag") Note("Drag");
    lastDrag = e.position;
  }
  void OnEndDrag(const PointerEventData&) override { Note("EndDrag"); }
  GameObject* pressHit = nullptr;
  glm::vec2 lastDrag{0};

 private:
  void Note(const std::string& what) { journal_->push_back(gameObject().name() + "." + what); }
  std::vector<std::string>* journal_;
};

// Counts the walks that lay its element out (each walk arranges every shown element once).
class WalkCounter : public LayoutController {
 public:
  void FitSize(RectTransform&, glm::vec2) override {}
  void Arrange(glm::vec2) override { ++walks; }
  int walks = 0;
};

class PointerEventsTest : public UiTest {
 protected:
  // A box centred at `centre` pixels from its parent's bottom-left corner.
  Image& Box(GameObject& parent, const std::string& name, glm::vec2 centre, glm::vec2 size) {
    Image& img = MakeImage(parent, name, {1, 1, 1, 1});
    RectOf(img).SetFixed({0, 0}, centre * 2.0f, size * 2.0f);  // canvas units at scale 0.5
    RectOf(img).pivot = {0.5f, 0.5f};
    return img;
  }
  UiSystem& ui() { return engine.Service<UiSystem>(); }
};

TEST_F(PointerEventsTest, TheTopmostRaycastTargetInDrawOrderIsHit) {
  Image& back = Box(*canvas, "Back", {200, 200}, {200, 200});
  Image& front = Box(*canvas, "Front", {250, 250}, {100, 100});
  Image& child = Box(back.gameObject(), "ChildOfBack", {50, 50}, {60, 60});  // from the parent's corner
  GameObject& overlay = MakeCanvas(engine, "Overlay", 5);
  Image& popup = Box(overlay, "Popup", {100, 100}, {40, 40});

  EXPECT_EQ(ui().HitTest({250, 250}), &front.gameObject());  // later sibling over earlier
  EXPECT_EQ(ui().HitTest({150, 150}), &child.gameObject());  // child over its parent
  EXPECT_EQ(ui().HitTest({120, 200}), &back.gameObject());
  EXPECT_EQ(ui().HitTest({100, 100}), &popup.gameObject());  // higher sorting order over everything
  EXPECT_EQ(ui().HitTest({20, 20}), nullptr);

  front.raycastTarget = false;  // lets the pointer through
  EXPECT_EQ(ui().HitTest({250, 250}), &back.gameObject());
  overlay.SetActive(false);
  EXPECT_EQ(ui().HitTest({100, 100}), &back.gameObject());
}

// Canvases are walked in sorting order as it stands at each walk: a changed order, a canvas shown
// again (it comes after the others of its order) and a new canvas all take their turn at once.
TEST_F(PointerEventsTest, CanvasesAreHitInTheirSortingOrderOfTheMoment) {
  GameObject& low = MakeCanvas(engine, "Low", 1);
  GameObject& high = MakeCanvas(engine, "High", 2);
  Image& onLow = Box(low, "OnLow", {200, 200}, {100, 100});
  Image& onHigh = Box(high, "OnHigh", {200, 200}, {100, 100});
  const glm::vec2 p{200, 200};
  EXPECT_EQ(ui().HitTest(p), &onHigh.gameObject());
  low.GetComponent<Canvas>()->sortingOrder = 3;
  EXPECT_EQ(ui().HitTest(p), &onLow.gameObject());
  high.GetComponent<Canvas>()->sortingOrder = 3;  // equal orders: the one registered first draws first
  EXPECT_EQ(ui().HitTest(p), &onHigh.gameObject());
  high.SetActive(false);
  EXPECT_EQ(ui().HitTest(p), &onLow.gameObject());
  low.SetActive(false);
  low.SetActive(true);
  high.SetActive(true);  // registered again after Low: on top of it at the same order
  EXPECT_EQ(ui().HitTest(p), &onHigh.gameObject());
  GameObject& newest = MakeCanvas(engine, "Newest", 3);
  Image& onNewest = Box(newest, "OnNewest", {200, 200}, {100, 100});
  EXPECT_EQ(ui().HitTest(p), &onNewest.gameObject());
  high.GetComponent<Canvas>()->sortingOrder = 4;
  EXPECT_EQ(ui().HitTest(p), &onHigh.gameObject());
}

TEST_F(PointerEventsTest, ADimmerCatchesTouchesMeantForWhatIsBelow) {
  Button& below = MakeButton(*canvas, "Below", "Below");
  int clicks = 0;
  below.onClick.AddListener([&] { ++clicks; });
  Image& dimmer = MakeDimmer(*canvas);
  const glm::vec2 p = Centre(RectOf(below).worldRect());
  Tap(p);
  EXPECT_EQ(clicks, 1);
  dimmer.gameObject().SetActive(true);
  Tap(p);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(ui().HitTest(p), &dimmer.gameObject());
}

TEST_F(PointerEventsTest, ClippedPartsOfAMaskedListAreNotHit) {
  Image& view = Box(*canvas, "View", {200, 200}, {100, 100});
  view.gameObject().AddComponent<RectMask>();
  Image& row = Box(view.gameObject(), "Row", {50, 110}, {100, 60});  // its top half sticks out
  EXPECT_EQ(ui().HitTest({200, 240}), &row.gameObject());
  EXPECT_EQ(ui().HitTest({200, 280}), nullptr);
}

TEST_F(PointerEventsTest, ATapIsEnterDownUpClick) {
  Image& box = Box(*canvas, "Box", {200, 200}, {100, 100});
  box.gameObject().AddComponent<EventRecorder>(&journal);
  pointer().MovePointer({10, 10});
  Step();
  Tap({200, 200});
  pointer().MovePointer({10, 10});
  Step();
  EXPECT_EQ(journal, (std::vector<std::string>{"Box.Enter", "Box.Down", "Box.Up", "Box.Click", "Box.Exit"}));
}

TEST_F(PointerEventsTest, ADragBeginsPastTheThresholdEndsOnReleaseAndNeverClicks) {
  Image& bar = Box(*canvas, "Bar", {200, 200}, {300, 100});
  Image& slot = Box(bar.gameObject(), "Slot", {70, 50}, {60, 60});  // at (120, 200) on screen
  auto& barEvents = bar.gameObject().AddComponent<EventRecorder>(&journal);
  pointer().PressPointer({120, 200}, PointerDevice::Touch);
  Step();
  pointer().MovePointer({124, 200});  // within the threshold: still a press
  Step();
  pointer().MovePointer({200, 210});
  Step();
  pointer().MovePointer({260, 215});
  Step();
  pointer().ReleasePointer(PointerDevice::Touch);
  Step();
  Step();  // a finger that lifted is over nothing
  EXPECT_EQ(journal, (std::vector<std::string>{"Bar.Enter", "Bar.Down", "Bar.BeginDrag", "Bar.Drag", "Bar.Up",
                                               "Bar.EndDrag", "Bar.Exit"}));
  EXPECT_EQ(barEvents.pressHit, &slot.gameObject());  // the object hit at the press, for dragging it
  EXPECT_EQ(barEvents.lastDrag, glm::vec2(260, 215));
}

TEST_F(PointerEventsTest, DraggingFromAButtonInAListScrollsTheListAndDoesNotClick) {
  ScrollRect& list = MakeScrollView(*canvas, "List");
  RectOf(list).SetFixed({0.5f, 0.5f}, {0, 0}, {800, 1000});
  RectOf(list.content.get()->gameObject()).sizeDelta = {0, 3000};
  Button& button = MakeButton(list.content->gameObject(), "Row", "Row");
  RectOf(button).SetFixed({0.5f, 1.0f}, {0, -200}, {600, 150});
  int clicks = 0;
  button.onClick.AddListener([&] { ++clicks; });
  Step();
  const glm::vec2 p = Centre(RectOf(button).worldRect());
  DragPointer(p, p + glm::vec2(0, 150));
  EXPECT_EQ(clicks, 0);
  EXPECT_GT(list.scrollOffset().y, 200.0f);  // 150 px moved 300 canvas units of content
  EXPECT_FALSE(button.isPressed());
}

TEST_F(PointerEventsTest, LeaveReachesAnElementHiddenUnderThePointer) {
  Image& bar = Box(*canvas, "Bar", {200, 200}, {100, 100});
  bar.gameObject().AddComponent<EventRecorder>(&journal);
  pointer().MovePointer({200, 200});
  Step();
  bar.gameObject().SetActive(false);
  Step();
  EXPECT_EQ(journal, (std::vector<std::string>{"Bar.Enter", "Bar.Exit"}));
}

// Hover follows the chain under the pointer from frame to frame: resting over one element enters it and
// its parents once; over a sibling of the same depth the element is left and the sibling entered, the
// parent kept; over the parent alone the sibling is left; the parent destroyed under it is left too.
TEST_F(PointerEventsTest, HoverEntersAndLeavesAsTheChainUnderThePointerChanges) {
  Image& outer = Box(*canvas, "Outer", {300, 200}, {400, 200});
  outer.gameObject().AddComponent<EventRecorder>(&journal);
  Image& left = Box(outer.gameObject(), "Left", {50, 100}, {100, 100});
  left.gameObject().AddComponent<EventRecorder>(&journal);
  Image& right = Box(outer.gameObject(), "Right", {350, 100}, {100, 100});
  right.gameObject().AddComponent<EventRecorder>(&journal);
  pointer().MovePointer({150, 200});
  Step(3);
  EXPECT_EQ(journal, (std::vector<std::string>{"Left.Enter", "Outer.Enter"}));
  journal.clear();
  pointer().MovePointer({450, 200});
  Step(3);
  EXPECT_EQ(journal, (std::vector<std::string>{"Left.Exit", "Right.Enter"}));
  journal.clear();
  pointer().MovePointer({300, 200});
  Step(3);
  EXPECT_EQ(journal, (std::vector<std::string>{"Right.Exit"}));
  journal.clear();
  engine.Destroy(outer.gameObject());
  Step(2);
  EXPECT_EQ(journal, (std::vector<std::string>{"Outer.Exit"}));
  EXPECT_EQ(ui().events().hovered(), nullptr);
}

// A resting mouse points at what the last frame showed: its frame walks the UI once, in the render phase.
// A press goes by the layout of its moment, so a box moved away since the last frame is not pressed.
TEST_F(PointerEventsTest, AMouseAtRestIsTestedAgainstTheLastFrameAndAPressAgainstItsMoment) {
  Image& box = Box(*canvas, "Box", {200, 200}, {100, 100});
  box.gameObject().AddComponent<EventRecorder>(&journal);
  auto& counter = box.gameObject().AddComponent<WalkCounter>();
  pointer().MovePointer({200, 200});
  Step(2);
  counter.walks = 0;
  Step();
  EXPECT_EQ(counter.walks, 1);
  EXPECT_EQ(ui().events().hovered(), &box.gameObject());
  RectOf(box).anchoredPosition = {800, 800};
  pointer().PressPointer({200, 200});
  Step();
  EXPECT_EQ(journal, (std::vector<std::string>{"Box.Enter", "Box.Exit"}));
}

// What the last frame showed no longer holds after a change of what is there: the mouse at rest over it
// meets the moment's layout in the very next frame.
TEST_F(PointerEventsTest, AMouseAtRestMeetsWhatCameOrWentSinceTheLastFrameAtOnce) {
  struct Case {
    const char* what;
    std::function<GameObject*(GameObject& back, GameObject& front)> change;  // -> now under it
  };
  const std::vector<Case> cases = {
      {"a box made over it",
       [this](GameObject&, GameObject& front) {
         return &Box(front.transform().parent()->gameObject(), "New", {200, 200}, {50, 50}).gameObject();
       }},
      {"a box made over it as another object goes",
       [this](GameObject&, GameObject& front) {
         // The spare leaves the engine's list at the end of a frame, after the render phase: the
         // list is as long again once the new box is made.
         GameObject& spare = engine.CreateObject("Spare");
         Step();
         engine.Destroy(spare);
         Step();
         return &Box(front.transform().parent()->gameObject(), "New", {200, 200}, {50, 50}).gameObject();
       }},
      {"the top box hidden",
       [](GameObject& back, GameObject& front) {
         front.SetActive(false);
         return &back;
       }},
      {"the top box letting the pointer through",
       [](GameObject& back, GameObject& front) {
         front.GetComponent<Image>()->raycastTarget = false;
         return &back;
       }},
      {"the top box's image turned off",
       [](GameObject& back, GameObject& front) {
         front.GetComponent<Image>()->SetEnabled(false);
         return &back;
       }},
      {"the top box's image destroyed",
       [this](GameObject& back, GameObject& front) {
         engine.Destroy(*front.GetComponent<Image>());
         Step();  // components go at the end of the frame: this one's pointer still met the image
         return &back;
       }},
      {"the top box destroyed",
       [this](GameObject& back, GameObject& front) {
         engine.Destroy(front);
         return &back;
       }},
      {"the lower canvas raised",
       [](GameObject& back, GameObject&) {
         back.transform().parent()->gameObject().GetComponent<Canvas>()->sortingOrder = 9;
         return &back;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject& low = MakeCanvas(engine, "Low", 1);
    GameObject& high = MakeCanvas(engine, "High", 2);
    GameObject& back = Box(low, "Back", {200, 200}, {100, 100}).gameObject();
    GameObject& front = Box(high, "Front", {200, 200}, {100, 100}).gameObject();
    pointer().MovePointer({200, 200});
    Step(2);
    ASSERT_EQ(ui().events().hovered(), &front);
    GameObject* expected = c.change(back, front);
    Step();
    EXPECT_EQ(ui().events().hovered(), expected);
    engine.Destroy(low);
    engine.Destroy(high);
    Step();
  }
}

TEST_F(PointerEventsTest, ADisabledButtonLooksDisabledAndIgnoresTaps) {
  Button& b = MakeButton(*canvas, "Locked", "Locked");
  int clicks = 0;
  b.onClick.AddListener([&] { ++clicks; });
  b.SetInteractable(false);
  Tap(Centre(RectOf(b).worldRect()));
  EXPECT_EQ(clicks, 0);
  const Image& img = *b.gameObject().GetComponent<Image>();
  EXPECT_EQ(img.greyOut(), 1.0f);
  EXPECT_LT(img.DrawColor().a, 0.6f);
  const glm::vec4 c = img.DrawColor();
  EXPECT_NEAR(c.r, c.g, 0.01f);  // greyed: the orange is gone
  b.SetInteractable(true);
  Tap(Centre(RectOf(b).worldRect()));
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerEventsTest, AListenerOfADestroyedOwnerIsSkipped) {
  Button& b = MakeButton(*canvas, "Go", "Go");
  GameObject& owner = engine.CreateObject("Owner");
  auto& recorder = owner.AddComponent<EventRecorder>(&journal);
  int calls = 0;
  b.onClick.AddListener(recorder, [&] { ++calls; });
  b.Press();
  engine.Destroy(owner);
  Step();
  b.Press();
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace engine::ui
