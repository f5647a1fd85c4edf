#pragma once
// Windows: a panel with a title, a close control and a content area, opened and closed with a tween
// given as data.
//
//   ui::Image& dimmer = ui::MakeDimmer(canvas, "Dimed");      // made before the windows: drawn below them
//   ui::Window settings = ui::MakeWindow(canvas, "SettingPanel", "SETTINGS", {900, 1100});
//   settings.closeButton.onClick.AddListener(*this, [this] { SettingPanelClose(); });
//   ... fill settings.content (a stretched group: give it a VerticalStack) ...
//   ui::OpenWindow(settings.object, {ui::WindowMotion::Scale, 1.0f, 0.3f, Ease::InOutBack}, &dimmer.gameObject());
//   ui::CloseWindow(settings.object, {ui::WindowMotion::Scale, 0.2f, 0.2f, Ease::InOutQuint}, &dimmer.gameObject());
//
// OpenWindow shows the window and the dimmer (if one is given), then tweens the window to the tween's
// value. CloseWindow hides the dimmer at once (if given), tweens the window and hides it when the tween
// completes: a window being closed counts as shown (IsWindowShown) until then. Opening a window that is
// being closed takes it over: the close tween is killed and never hides it. A Scale tween scales x and
// y to the value (depth 0, of no effect on a flat window); a SlideY tween moves the window's anchored
// vertical position (the panel that drops in from above: open to 0, close to its height above).
//
// A window is a focus scope (focus_navigation.h) with its close control as the way back: while it is
// open a game controller's focus stays on its buttons, and B presses the close control.
//
// The dimmer of ui_builders.h catches every touch, so while it is shown nothing behind it gets a press;
// the window, drawn after it, does. One dimmer may serve all windows of a screen: the operation that
// ran last decides whether it is shown.

#include <string>

#include <glm/glm.hpp>

#include "engine/core/game_object.h"
#include "engine/tween/easing.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace engine::ui {

struct Window {
  GameObject& object;   // the window: shown, hidden, tweened
  Image& panel;         // its background (the object's own image)
  Text& title;          // "Title"
  Button& closeButton;  // "Close", top right; what it does is the caller's
  GameObject& content;  // "Content": the area under the title, inset by the panel's margin
};

// Made hidden, centred, `size` canvas units, at scale 1. `title` may be empty (no title row then: the
// content reaches the top margin).
Window MakeWindow(GameObject& parent, const std::string& name, const std::string& title, glm::vec2 size);

enum class WindowMotion { Scale, SlideY };

struct WindowTween {
  WindowMotion motion = WindowMotion::Scale;
  float to = 1.0f;         // the scale, or the anchored vertical position
  float duration = 0.3f;   // seconds of scaled time
  Ease ease = Ease::InOutBack;
};

void OpenWindow(GameObject& window, const WindowTween& tween, GameObject* dimmer = nullptr);
void CloseWindow(GameObject& window, const WindowTween& tween, GameObject* dimmer = nullptr);
// Shown, or being closed.
[[nodiscard]] bool IsWindowShown(const GameObject& window);

}  // namespace engine::ui
