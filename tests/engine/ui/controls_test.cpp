// Sliders hold their value in range and report real changes; input fields edit UTF-8 by code point.

#include "ui_fixture.h"

namespace engine::ui {
namespace {

class ControlsTest : public UiTest {};

TEST_F(ControlsTest, SliderHoldsItsValueInRangeAndReportsOnlyChanges) {
  Slider& s = MakeSlider(*canvas, "SliderXP", 0, 100, 0);
  std::vector<float> reported;
  s.onValueChanged.AddListener([&](float v) { reported.push_back(v); });
  s.SetValue(150);
  s.SetValue(150);
  s.SetMaxValue(50);  // the value follows the new maximum
  s.SetValue(-3);
  EXPECT_EQ(reported, (std::vector<float>{100, 50, 0}));
  s.SetValue(25);
  EXPECT_FLOAT_EQ(s.normalizedValue(), 0.5f);
  EXPECT_FLOAT_EQ(s.fillRect->anchorMax.x, 0.5f);
}

TEST_F(ControlsTest, SliderFollowsADragAndIgnoresItWhenNotInteractable) {
  Slider& s = MakeSlider(*canvas, "Volume", 0, 1, 0);
  RectOf(s).SetFixed({0.5f, 0.5f}, {0, 0}, {800, 60});  // 400 px wide, centred
  Step();
  const Rect r = s.fillArea->worldRect();
  DragPointer({r.x + 10, r.y + r.height / 2}, {r.x + r.width * 0.75f, r.y + r.height / 2});
  EXPECT_NEAR(s.value(), 0.75f, 0.01f);
  s.SetInteractable(false);
  DragPointer({r.x + r.width * 0.75f, r.y + r.height / 2}, {r.x + 5, r.y + r.height / 2});
  EXPECT_NEAR(s.value(), 0.75f, 0.01f);
}

TEST_F(ControlsTest, InputFieldEditsWholeCharactersWithinItsLimit) {
  InputField& f = MakeInputField(*canvas, "Name", "Your name");
  f.characterLimit = 5;
  std::vector<std::string> changes;
  f.onValueChanged.AddListener([&](const std::string& t) { changes.push_back(t); });
  f.Insert("月面ab\x01\n");  // control characters are dropped
  EXPECT_EQ(f.text(), "月面ab");
  f.Insert("cdef");  // only one more fits
  EXPECT_EQ(f.text(), "月面abc");
  f.MoveCaret(-3);
  f.Backspace();  // removes 面, all three bytes
  EXPECT_EQ(f.text(), "月abc");
  f.DeleteForward();
  EXPECT_EQ(f.text(), "月bc");
  f.SetText("\xE6\x9C");  // broken bytes from outside become U+FFFD
  EXPECT_EQ(f.text(), "\xEF\xBF\xBD\xEF\xBF\xBD");
  EXPECT_EQ(changes.size(), 5u);
}

TEST_F(ControlsTest, InputFieldTakesTypedTextAfterATapAndEndsOnReturn) {
  InputField& f = MakeInputField(*canvas, "Code", "Present code");
  std::string ended;
  f.onEndEdit.AddListener([&](const std::string& t) { ended = t; });
  Step();
  Tap(Centre(RectOf(f).worldRect()));
  ASSERT_TRUE(f.isFocused());
  EXPECT_TRUE(engine.Service<InputSystem>().input().textInputWanted());  // the on-screen keyboard
  pointer().TypeText("Moon");
  Step();
  pointer().TapKey(Key::Backspace);
  Step();
  EXPECT_EQ(f.text(), "Moo");
  EXPECT_FALSE(f.placeholder->gameObject().activeSelf());
  pointer().TapKey(Key::Return);
  Step();
  EXPECT_FALSE(f.isFocused());
  EXPECT_EQ(ended, "Moo");
  EXPECT_FALSE(engine.Service<InputSystem>().input().textInputWanted());
}

TEST_F(ControlsTest, AMultiLineFieldKeepsLineBreaksAndItsLastLinesInView) {
  InputField& f = MakeMultiLineInputField(*canvas, "Feedback", "Tell us");
  f.characterLimit = 12;
  bool ended = false;
  f.onEndEdit.AddListener([&](const std::string&) { ended = true; });
  Step();
  f.ActivateInputField();
  pointer().TypeText("月面");
  Step();
  pointer().TapKey(Key::Return);  // a new line, not the end of the edit
  Step();
  pointer().TypeText("ok\x01");
  Step();
  EXPECT_TRUE(f.isFocused());
  EXPECT_FALSE(ended);
  EXPECT_EQ(f.text(), "月面\nok");
  EXPECT_EQ(f.textComponent->alignment, TextAlign::UpperLeft);
  f.Insert("\n\n\n\n\n\n\n");  // a line break counts one character; taller than the field now
  EXPECT_EQ(f.text(), "月面\nok\n\n\n\n\n\n\n");
  EXPECT_EQ(f.textComponent->alignment, TextAlign::LowerLeft);
  pointer().TapKey(Key::Escape);
  Step();
  EXPECT_TRUE(ended);
  InputField& oneLine = MakeInputField(*canvas, "Code", "Present code");
  oneLine.Insert("a\nb");
  EXPECT_EQ(oneLine.text(), "ab") << "a one-line field still drops line breaks";
}

TEST_F(ControlsTest, APressElsewhereEndsEditing) {
  InputField& f = MakeInputField(*canvas, "Name", "Your name");
  bool ended = false;
  f.onEndEdit.AddListener([&](const std::string&) { ended = true; });
  f.ActivateInputField();
  Tap({5, 5});
  EXPECT_TRUE(ended);
  EXPECT_FALSE(f.isFocused());
}

TEST_F(ControlsTest, UiTweensMoveTheAnchoredPositionAndFadeTheAlpha) {
  Button& go = MakeButton(*canvas, "GoButton", "GO");
  RectOf(go).anchoredPosition = {300, 50};
  tween::AnchorPosX(RectOf(go), -13, 0.5f).SetDelay(1.0f).SetEase(Ease::OutBack);
  Image& flash = MakeImage(*canvas, "Flash", {1, 0.8f, 0.2f, 1});
  tween::Alpha(flash, 0, 1);
  Step(30);
  EXPECT_FLOAT_EQ(RectOf(go).anchoredPosition.x, 300);  // still waiting out its delay
  Step(60);
  EXPECT_FLOAT_EQ(RectOf(go).anchoredPosition.x, -13);
  EXPECT_FLOAT_EQ(RectOf(go).anchoredPosition.y, 50);
  EXPECT_FLOAT_EQ(flash.color.a, 0);
  EXPECT_FLOAT_EQ(flash.color.g, 0.8f);
}

TEST_F(ControlsTest, UiTweensEndOnTheirEndValuesExactly) {
  Image& panel = MakeImage(*canvas, "Panel");
  RectOf(panel).anchoredPosition = {1.0f, 1.0f};
  panel.color.a = 1.0f;
  tween::AnchorPos(RectOf(panel), {0.2f, 0.3f}, 0.2f).SetEase(Ease::InOutQuint);
  tween::Alpha(panel, 0.2f, 0.2f);
  Step(12);
  EXPECT_EQ(RectOf(panel).anchoredPosition, glm::vec2(0.2f, 0.3f));  // not 0.19999999
  EXPECT_EQ(panel.color.a, 0.2f);
}

// A listener may change who listens while the event runs: the listeners of the moment it was invoked
// all hear it (one removed meanwhile too), and the change holds from the next invoke on. A listener
// invoking its own event again reaches the listeners of that moment.
TEST_F(ControlsTest, AListenerChangingTheListenersChangesTheNextInvoke) {
  UiEvent<int> event;
  std::vector<std::string> heard;
  int second = 0;
  int added = 0;
  event.AddListener([&](int n) {
    heard.push_back("first " + std::to_string(n));
    if (n == 1) {
      event.RemoveListener(second);
      added = event.AddListener([&](int m) { heard.push_back("added " + std::to_string(m)); });
      EXPECT_EQ(event.listenerCount(), 2u) << "the count follows the change at once";
    }
    if (n == 3) event.Invoke(30);
  });
  second = event.AddListener([&](int n) { heard.push_back("second " + std::to_string(n)); });
  event.Invoke(1);
  EXPECT_EQ(heard, (std::vector<std::string>{"first 1", "second 1"}));
  heard.clear();
  event.Invoke(2);
  EXPECT_EQ(heard, (std::vector<std::string>{"first 2", "added 2"}));
  heard.clear();
  event.Invoke(3);
  EXPECT_EQ(heard, (std::vector<std::string>{"first 3", "first 30", "added 30", "added 3"}));

  heard.clear();
  event.AddListener([&](int) {
    event.RemoveAllListeners();
    event.AddListener([&](int n) { heard.push_back("last " + std::to_string(n)); });
  });
  event.RemoveListener(added);
  event.Invoke(4);
  EXPECT_EQ(heard, (std::vector<std::string>{"first 4"}));
  heard.clear();
  event.Invoke(5);
  EXPECT_EQ(heard, (std::vector<std::string>{"last 5"}));
  EXPECT_EQ(event.listenerCount(), 1u);
}

}  // namespace
}  // namespace engine::ui
