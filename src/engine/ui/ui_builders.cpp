/*
 * Builds ready-made interface objects in code. Each builder creates an object, adds and configures
 * its components and returns the part a caller is likely to adjust; larger ones are assembled from
 * MakeGroup, MakeImage and MakeLabel. Sprites for rounded shapes, outlines and shadows come from
 * the engine's UiSystem service. Composite controls hold references to their child parts, so those
 * children are made first and wired up before the builder returns.
 */
#include "engine/ui/ui_builders.h"

#include "engine/core/game_object.h"
#include "engine/ui/panel_decoration.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {

RectTransform& RectOf(Component& component) { return EnsureRectTransform(component.gameObject()); }
RectTransform& RectOf(GameObject& object) { return EnsureRectTransform(object); }

// The canvas is created without a parent, unlike the other objects here, which hang below the one
// passed in.
GameObject& MakeCanvas(Engine& engine, const std::string& name, int sortingOrder) {
  GameObject& o = engine.CreateObject(name);
  o.AddComponent<Canvas>().sortingOrder = sortingOrder;
  return o;
}

GameObject& MakeGroup(GameObject& parent, const std::string& name) {
  GameObject& o = parent.engine().CreateObject(name, &parent);
  o.AddComponent<RectTransform>();
  return o;
}

Image& MakeImage(GameObject& parent, const std::string& name, const glm::vec4& color, std::shared_ptr<const Sprite> sprite) {
  GameObject& o = MakeGroup(parent, name);
  Image& img = o.AddComponent<Image>();
  img.color = color;
  img.sprite = std::move(sprite);
  return img;
}

Image& MakePanel(GameObject& parent, const std::string& name, const glm::vec4& color, float radius) {
  UiSystem& ui = parent.engine().Service<UiSystem>();
  GameObject& o = MakeGroup(parent, name);
  // The three layers are added from back to front: shadow, face, outline.
  auto& shadow = o.AddComponent<PanelDecoration>();
  shadow.sprite = ui.ShadowSprite();
  shadow.color = theme::kShadow;
  shadow.outset = 22.0f;
  shadow.offset = {0.0f, -12.0f};
  Image& img = o.AddComponent<Image>();
  img.color = color;
  // The radius loses its fraction, so 28.9 asks for 28. The outline below converts it the same
  // way, which keeps both curves matched.
  img.sprite = ui.RoundedSprite(static_cast<int>(radius));
  img.type = ImageType::Sliced;
  auto& edge = o.AddComponent<PanelDecoration>();
  edge.sprite = ui.OutlineSprite(static_cast<int>(radius), 2.0f);
  edge.color = theme::kPanelEdge;
  return img;
}

Image& MakeDimmer(GameObject& parent, const std::string& name) {
  Image& img = MakeImage(parent, name, theme::kDimmer);
  RectOf(img).SetStretch();
  img.raycastTarget = true;
  // Starts inactive: the caller has to activate the object to darken what lies behind it.
  img.gameObject().SetActive(false);
  return img;
}

Text& MakeLabel(GameObject& parent, const std::string& name, const std::string& text, float fontSize,
                const glm::vec4& color, TextAlign alignment) {
  GameObject& o = MakeGroup(parent, name);
  Text& t = o.AddComponent<Text>();
  t.SetText(text);
  t.fontSize = fontSize;
  t.color = color;
  t.alignment = alignment;
  return t;
}

Button& MakeButton(GameObject& parent, const std::string& name, const std::string& label, const glm::vec4& color,
                   const glm::vec4& labelColor) {
  UiSystem& ui = parent.engine().Service<UiSystem>();
  GameObject& o = MakeGroup(parent, name);
  // A starting size only; callers can change it through RectOf, and the stretched label follows.
  RectOf(o).sizeDelta = {420.0f, theme::kButtonHeight};
  auto& shadow = o.AddComponent<PanelDecoration>();
  shadow.sprite = ui.ShadowSprite();
  shadow.color = glm::vec4(0, 0, 0, 0.35f);
  shadow.outset = 12.0f;
  shadow.offset = {0.0f, -10.0f};
  Image& img = o.AddComponent<Image>();
  img.color = color;
  img.sprite = ui.RoundedSprite(static_cast<int>(theme::kButtonRadius));
  img.type = ImageType::Sliced;
  Button& b = o.AddComponent<Button>();
  Text& t = MakeLabel(o, "Label", label, 56.0f, labelColor);
  t.fontStyle = FontStyle::Bold;
  // Keeps the caption on one line; with the default overflow, a long one runs past the button
  // instead of wrapping.
  t.wrap = false;
  RectOf(t).SetStretch(16, 8, 16, 8);
  return b;
}

Slider& MakeSlider(GameObject& parent, const std::string& name, float minValue, float maxValue, float value,
                   bool showHandle, const glm::vec4& fillColor) {
  UiSystem& ui = parent.engine().Service<UiSystem>();
  GameObject& o = MakeGroup(parent, name);
  RectOf(o).sizeDelta = {700.0f, 56.0f};
  Slider& s = o.AddComponent<Slider>();
  Image& trough = MakeImage(o, "Background", theme::kTrack, ui.RoundedSprite(28));
  trough.type = ImageType::Sliced;
  RectOf(trough).SetStretch(0, 8, 0, 8);
  // Stretched exactly like the trough, so a full slider covers it from end to end. It is also the
  // rectangle that pointer positions are measured against.
  GameObject& area = MakeGroup(o, "Fill Area");
  RectOf(area).SetStretch(0, 8, 0, 8);
  Image& fill = MakeImage(area, "Fill", fillColor, ui.RoundedSprite(28));
  fill.type = ImageType::Sliced;
  fill.raycastTarget = false;
  // With no size beyond its anchors, the fill is as wide as the span Slider sets, and has no width
  // at the minimum.
  RectOf(fill).sizeDelta = {0.0f, 0.0f};
  GameObject& slide = MakeGroup(o, "Handle Slide Area");
  // Spans the same width as the fill area, so the knob's anchors line up with the end of the fill.
  RectOf(slide).SetStretch();
  Image& knob = MakeImage(slide, "Handle", theme::kText, ui.DiscSprite());
  RectOf(knob).sizeDelta = {84.0f, 28.0f};  // 84 wide; 56 + 28 tall with the anchors spanning the slider
  // A hidden knob is still wired up below, so it keeps following the value and can be shown later.
  knob.gameObject().SetActive(showHandle);
  s.fillArea = RectOf(area);
  s.fillRect = RectOf(fill);
  s.handleRect = RectOf(knob);
  // The references above must be set first, because each setter places the visuals. The value goes
  // last, once the range is final. For a range of 10 to 100, setting the minimum while the maximum
  // is still 1 holds the value to 1..10, giving 1; setting the maximum then lifts it to 10, and
  // only then is the wanted value applied.
  s.SetMinValue(minValue);
  s.SetMaxValue(maxValue);
  s.SetValueWithoutNotify(value);
  return s;
}

InputField& MakeInputField(GameObject& parent, const std::string& name, const std::string& placeholder) {
  UiSystem& ui = parent.engine().Service<UiSystem>();
  GameObject& o = MakeGroup(parent, name);
  RectOf(o).sizeDelta = {800.0f, 140.0f};
  Image& bg = o.AddComponent<Image>();
  bg.color = theme::kPanelRaised;
  bg.sprite = ui.RoundedSprite(28);
  bg.type = ImageType::Sliced;
  auto& edge = o.AddComponent<PanelDecoration>();
  edge.sprite = ui.OutlineSprite(28, 3.0f);
  edge.color = theme::kPanelEdge;
  InputField& field = o.AddComponent<InputField>();
  GameObject& area = MakeGroup(o, "Text Area");
  RectOf(area).SetStretch(36, 10, 36, 10);
  // Unwrapped text can grow wider than the field, so the area clips what lies outside it.
  area.AddComponent<RectMask>();
  Text& hint = MakeLabel(area, "Placeholder", placeholder, theme::kBodySize, theme::kTextMuted, TextAlign::MiddleLeft);
  hint.wrap = false;
  // The hint and the typed text fill the same area with the same size and alignment, so one takes
  // the other's place without a shift.
  RectOf(hint).SetStretch();
  Text& text = MakeLabel(area, "Text", "", theme::kBodySize, theme::kText, TextAlign::MiddleLeft);
  text.wrap = false;
  RectOf(text).SetStretch();
  GameObject& caretObject = MakeGroup(area, "Caret");
  RectOf(caretObject).SetStretch();
  InputCaret& caret = caretObject.AddComponent<InputCaret>();
  caret.color = theme::kAccent;
  // The caret and the field refer to each other: the caret gets its field here, and the field gets
  // its caret below.
  caret.field = field;
  caretObject.SetActive(false);
  field.textComponent = text;
  field.placeholder = hint;
  field.caret = caret;
  return field;
}

InputField& MakeMultiLineInputField(GameObject& parent, const std::string& name, const std::string& placeholder) {
  InputField& field = MakeInputField(parent, name, placeholder);
  field.multiLine = true;
  RectOf(field).sizeDelta = {800.0f, 420.0f};
  // Reaches the "Text Area" object as the parent of the text, so this depends on MakeInputField
  // keeping the text directly inside it.
  RectOf(*field.textComponent).parentRect()->SetStretch(36, 24, 36, 24);
  // Both are changed together, so the hint starts in the same corner as the typed text.
  for (Text* t : {field.textComponent.get(), field.placeholder.get()}) {
    t->wrap = true;
    t->alignment = TextAlign::UpperLeft;
  }
  return field;
}

ScrollRect& MakeScrollView(GameObject& parent, const std::string& name) {
  GameObject& o = MakeGroup(parent, name);
  RectOf(o).sizeDelta = {900.0f, 1000.0f};
  o.AddComponent<RectMask>();
  // Invisible, but it catches drags that start between rows.
  Image& catcher = o.AddComponent<Image>();
  catcher.color = glm::vec4(0.0f);
  GameObject& content = MakeGroup(o, "Content");
  RectTransform& c = RectOf(content);
  // Anchored along the top edge with the pivot there too: the content matches the view's width and
  // grows downwards as its height increases. That height starts at 0, so whoever fills the content
  // has to set it.
  c.anchorMin = {0.0f, 1.0f};
  c.anchorMax = {1.0f, 1.0f};
  c.pivot = {0.5f, 1.0f};
  c.sizeDelta = {0.0f, 0.0f};
  ScrollRect& s = o.AddComponent<ScrollRect>();
  s.content = c;
  // The view is its own viewport, so the area scrolled within is the one the mask clips to.
  s.viewport = RectOf(o);
  return s;
}

RecyclingList& MakeRecyclingList(GameObject& parent, const std::string& name, const Prefab& cellTemplate, float rowHeight) {
  ScrollRect& s = MakeScrollView(parent, name);
  // Sits on the same object as the ScrollRect, which callers can therefore reach through the
  // list's gameObject().
  RecyclingList& list = s.gameObject().AddComponent<RecyclingList>();
  list.cellTemplate = cellTemplate;
  list.rowHeight = rowHeight;
  return list;
}

}  // namespace engine::ui
