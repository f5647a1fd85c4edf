#pragma once
// Builders for screens: each makes a UI object with its parts, styled after ui_theme.h, under a
// parent, and returns its main component. Place it afterwards through its RectTransform:
//
//   GameObject& canvas = ui::MakeCanvas(engine, "LobbyCanvas");
//   ui::Image& panel = ui::MakePanel(canvas, "Profile");
//   ui::RectOf(panel).SetFixed({0.5f, 1.0f}, {0, -40}, {1000, 320});   // top centre, 1000 x 320
//   ui::Text& name = ui::MakeLabel(panel.gameObject(), "UserNameUI", "Astronaut", 56);
//   ui::RectOf(name).SetStretch(40, 180, 40, 30);
//   ui::Button& go = ui::MakeButton(canvas, "GoButton", "GO");
//   go.onClick.AddListener(*this, [this] { GetGoButton(); });
//
// Every builder adds a RectTransform (default: centred, 100 x 100) and parts named as below, which
// game code may find with transform().Find.

#include <string>

#include <glm/glm.hpp>

#include "engine/core/engine.h"
#include "engine/core/prefab.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/recycling_list.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_theme.h"

namespace engine::ui {

// The RectTransform of a UI component's object.
[[nodiscard]] RectTransform& RectOf(Component& component);
[[nodiscard]] RectTransform& RectOf(GameObject& object);

// A top-level object with a Canvas (a full-screen root). Higher sortingOrder draws over lower.
GameObject& MakeCanvas(Engine& engine, const std::string& name, int sortingOrder = 0);
// A plain element with only a RectTransform: a group to anchor and move together.
GameObject& MakeGroup(GameObject& parent, const std::string& name);

// A plain colour (or sprite) image.
Image& MakeImage(GameObject& parent, const std::string& name, const glm::vec4& color = glm::vec4(1.0f),
                 std::shared_ptr<const Sprite> sprite = nullptr);
// A rounded panel (sliced rounded sprite) with a soft shadow ("Shadow") and a thin edge ("Edge").
Image& MakePanel(GameObject& parent, const std::string& name, const glm::vec4& color = theme::kPanel,
                 float radius = theme::kRadius);
// A full-screen dimmer that catches every touch below it; hidden until shown.
Image& MakeDimmer(GameObject& parent, const std::string& name = "Dimed");

Text& MakeLabel(GameObject& parent, const std::string& name, const std::string& text, float fontSize = theme::kBodySize,
                const glm::vec4& color = theme::kText, TextAlign alignment = TextAlign::MiddleCenter);

// A rounded button with a bold centred label ("Label"); 420 x 150 by default.
Button& MakeButton(GameObject& parent, const std::string& name, const std::string& label,
                   const glm::vec4& color = theme::kAccent, const glm::vec4& labelColor = theme::kTextDark);

// A horizontal slider: "Background" trough, "Fill Area"/"Fill" bar, "Handle Slide Area"/"Handle" knob.
// Display-only bars: SetInteractable(false) and hide the knob (showHandle false).
Slider& MakeSlider(GameObject& parent, const std::string& name, float minValue = 0.0f, float maxValue = 1.0f,
                   float value = 0.0f, bool showHandle = true, const glm::vec4& fillColor = theme::kAccent);

// A one-line input field: rounded "Background" on the field, "Text Area" (clipped) with "Placeholder",
// "Text" and "Caret".
InputField& MakeInputField(GameObject& parent, const std::string& name, const std::string& placeholder);
// The same for several lines (feedback): text and placeholder wrap from the top left; size it yourself.
InputField& MakeMultiLineInputField(GameObject& parent, const std::string& name, const std::string& placeholder);

// A vertical scroll view: the object is the viewport (clipped), "Content" its child.
ScrollRect& MakeScrollView(GameObject& parent, const std::string& name);

// A scroll view with a recycling list of rows made from `cellTemplate`, `rowHeight` units tall.
RecyclingList& MakeRecyclingList(GameObject& parent, const std::string& name, const Prefab& cellTemplate,
                                 float rowHeight);

}  // namespace engine::ui
