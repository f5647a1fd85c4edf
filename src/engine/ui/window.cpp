#include "engine/ui/window.h"

#include "engine/core/component.h"
#include "engine/tween/tweens.h"
#include "engine/ui/anchors.h"
#include "engine/ui/focus_navigation.h"
#include "engine/ui/ui_builders.h"
#include "engine/ui/ui_tweens.h"

namespace engine::ui {
namespace {

constexpr float kMargin = 48.0f;
constexpr float kTitleRow = 150.0f;
constexpr float kCloseSide = 120.0f;

// The window's running open or close tween, so that the next operation can take over from it.
class WindowTweenState : public Component {
 public:
  TweenHandle running;
};

WindowTweenState& StateOf(GameObject& window) {
  if (auto* s = window.GetComponent<WindowTweenState>()) return *s;
  return window.AddComponent<WindowTweenState>();
}

TweenHandle Start(GameObject& window, const WindowTween& tween) {
  TweenHandle h = tween.motion == WindowMotion::Scale
                      ? engine::tween::Scale(window, glm::vec3(tween.to, tween.to, 0.0f), tween.duration)
                      : ui::tween::AnchorPosY(RectOf(window), tween.to, tween.duration);
  h.SetEase(tween.ease);
  return h;
}

}  // namespace

Window MakeWindow(GameObject& parent, const std::string& name, const std::string& title, glm::vec2 size) {
  Image& panel = MakePanel(parent, name, glm::vec4(glm::vec3(theme::kPanel), 1.0f));  // opaque over the dimmer
  panel.raycastTarget = true;  // a press on the window's empty part stays on the window
  GameObject& o = panel.gameObject();
  Place(o, Anchor::Center, {0.0f, 0.0f}, size);

  Text& heading = MakeLabel(o, "Title", title, theme::kTitleSize, theme::kText);
  heading.fontStyle = FontStyle::Bold;
  heading.wrap = false;
  Place(heading, Anchor::StretchTop, {0.0f, -kMargin * 0.5f}, {-2.0f * (kMargin + kCloseSide), kTitleRow});
  heading.gameObject().SetActive(!title.empty());

  Button& close = MakeButton(o, "Close", "\u00D7", theme::kPanelRaised, theme::kText);
  Place(close, Anchor::TopRight, {-kMargin * 0.5f, -kMargin * 0.5f}, {kCloseSide, kCloseSide});
  close.gameObject().transform().Find("Label")->gameObject().GetComponent<Text>()->fontSize = 80.0f;

  GameObject& content = MakeGroup(o, "Content");
  const float top = title.empty() ? kMargin + kCloseSide : kMargin * 0.5f + kTitleRow + kMargin * 0.5f;
  RectOf(content).SetStretch(kMargin, kMargin, kMargin, top);

  // A game controller's focus stays in the window while it is open; B closes it as the × does.
  o.AddComponent<FocusScope>().cancel = close;

  o.SetActive(false);
  return {o, panel, heading, close, content};
}

void OpenWindow(GameObject& window, const WindowTween& tween, GameObject* dimmer) {
  WindowTweenState& state = StateOf(window);
  state.running.Kill();
  window.SetActive(true);
  if (dimmer != nullptr) dimmer->SetActive(true);
  state.running = Start(window, tween);
}

void CloseWindow(GameObject& window, const WindowTween& tween, GameObject* dimmer) {
  if (dimmer != nullptr) dimmer->SetActive(false);
  WindowTweenState& state = StateOf(window);
  state.running.Kill();
  if (!window.activeSelf()) return;  // already hidden: nothing to close
  state.running = Start(window, tween);
  state.running.OnComplete([&window] { window.SetActive(false); });
}

bool IsWindowShown(const GameObject& window) { return window.activeSelf(); }

}  // namespace engine::ui
