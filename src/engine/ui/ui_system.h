#pragma once
// UiSystem: the engine service behind every canvas. Made on first use (a Canvas or Text makes it).
//
// Each frame, in the input phase (right after the input system's), it hit-tests the primary pointer
// against the canvases and sends pointer events (pointer_events.h); a press outside the input field
// being edited ends its editing. A pointer that only rests or moves (no button, no wheel) is tested
// against the targets the last frame's render phase laid out, which is the picture the player points
// at, while no object was made and no canvas came, went or changed its order since, and the target
// found there is still shown, whole and catching the pointer; presses, releases, drags and the wheel,
// and every other frame, hit-test the layout of the moment. What changes unseen between a render phase
// and the next input phase (an element moved by a field, a hidden object shown) reaches the hover a
// frame later. In the render phase it lays the canvases out, records their draw list and hands it to
// the renderer's 2D layer, over the 3D scene. Every walk over the canvases (the hit test too) lets each
// layout controller (layout.h) fit its element and place its children before they are visited; a
// controller whose inputs did not change places nothing.
//
// The screen is the render system's target size (the window's drawable pixels).

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/engine.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/event_dispatcher.h"
#include "engine/ui/font_library.h"
#include "engine/ui/glyph_atlas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"

namespace engine::ui {

class Canvas;
class Graphic;
class InputField;
class Selectable;

class UiSystem final : public EngineService {
 public:
  explicit UiSystem(Engine& engine);
  ~UiSystem() override;
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  [[nodiscard]] FontLibrary& fonts() { return fonts_; }
  [[nodiscard]] GlyphAtlas& atlas() { return atlas_; }
  [[nodiscard]] glm::vec2 screenSize() const;

  // The topmost raycast target under this screen point, or null (the layout of this moment).
  [[nodiscard]] GameObject* HitTest(glm::vec2 pixels);
  // The same for many points from one walk over the canvases: out[i] for points[i] (out is resized).
  void HitTest(const std::vector<glm::vec2>& points, std::vector<GameObject*>& out);
  // True while the pointer is over a raycast target of some canvas (world input may ignore it then).
  [[nodiscard]] bool IsPointerOverUi() const { return events_.hovered() != nullptr; }
  [[nodiscard]] EventDispatcher& events() { return events_; }

  // Lays out and records every shown canvas into `out` (cleared first).
  void BuildDrawList(DrawList& out);
  // What BuildDrawList does but the recording and the control looks: the layout and what graphics keep of
  // their last draw. The looks (Graphic::stateTint, greyOut) stay as they were until the next drawn frame,
  // which applies them before it records anything.
  void KeepUpWithoutDrawing();
  // What the last render phase drew (empty after a frame that no one sees).
  [[nodiscard]] const DrawList& lastDrawList() const { return drawList_; }

  // The input field being edited, if any; setting one ends the editing of the previous one.
  [[nodiscard]] InputField* focusedField() const;
  void SetFocusedField(InputField* field);

  // Shared generated pictures (made once per engine).
  [[nodiscard]] std::shared_ptr<const Sprite> RoundedSprite(int radius);
  [[nodiscard]] std::shared_ptr<const Sprite> OutlineSprite(int radius, float width);
  [[nodiscard]] std::shared_ptr<const Sprite> DiscSprite();
  [[nodiscard]] std::shared_ptr<const Sprite> ShadowSprite();

  void Register(Canvas& canvas);
  void Unregister(Canvas& canvas);
  void Register(Selectable& control);
  void Unregister(Selectable& control);
  // The controls that are shown and enabled now, in the order they came.
  [[nodiscard]] const std::vector<Selectable*>& controls() const { return controls_; }
  // Runs the pointer step now (what the input phase does); tests call it with a state of their own.
  void ProcessPointer(const PointerState& pointer);

 private:
  struct HitEntry {
    GameObject* object;
    Rect rect;
  };
  // A raycast target as the render phase laid it out (its rectangle clipped by the masks above it).
  struct ShownTarget {
    Ref<GameObject> object;
    Graphic* graphic;  // valid while the object's components are those of componentsVersion
    std::uint32_t componentsVersion;
    Rect rect;
  };
  struct Pass {
    DrawList* draw = nullptr;
    bool track = false;  // no one sees this frame: graphics only keep up their state
    bool recordShown = false;  // the render phase's pass: keeps its raycast targets in shown_
    std::vector<HitEntry>* hits = nullptr;
    // A hit test of one point keeps only the last target holding it (the topmost) in `found`.
    const glm::vec2* point = nullptr;
    GameObject* found = nullptr;
    glm::vec2 screen{0.0f};  // the screen size, taken once per walk
  };
  void RunPass(Pass& pass);
  // The render phase's walk (drawn or kept up), which records what it laid out for the next input phase.
  void RunRenderPass(Pass& pass);
  // The topmost target of the last render phase under the point, if that picture still holds now:
  // false when it may not (then only a hit test of the moment tells).
  [[nodiscard]] bool HitShown(glm::vec2 pixels, GameObject*& found) const;
  void ApplyLooks();
  // Visits a shown object (the caller steps over hidden ones): a canvas' object (kRoot) fills the screen,
  // below it each element sits in its parent's rectangle.
  template <bool kRoot>
  void Visit(GameObject& object, const Rect& parentLocal, const UiMap& parentMap, Canvas& canvas, const Rect* clip,
             Pass& pass);
  // The canvases in drawing order (sorting order, then registration), into sortedCanvases_.
  void SortCanvases();
  // True while sortedCanvases_ is the order of the canvases there are now, with their sorting orders.
  [[nodiscard]] bool SortStillHolds() const;
  [[nodiscard]] static bool DrawsBefore(const Canvas& a, const Canvas& b);
  void InputPhase();

  Engine& engine_;
  FontLibrary fonts_;
  GlyphAtlas atlas_;
  EventDispatcher events_;
  std::vector<Canvas*> canvases_;
  std::vector<Selectable*> controls_;
  int nextCanvasOrder_ = 0;
  std::vector<HitEntry> hits_;
  // The last render phase's raycast targets in drawing order (the first shownCount_ are this frame's; the
  // rest keep their room) and what that picture was made under.
  std::vector<ShownTarget> shown_;
  std::size_t shownCount_ = 0;
  std::int64_t shownFrame_ = -1;
  glm::vec2 shownScreen_{0.0f};
  std::uint64_t shownObjectsMade_ = 0;
  UiParts rootParts_;  // the parts of the canvas object being visited, when it has no RectTransform
  // Kept between frames so that a pass makes no heap allocations once they have grown.
  std::vector<Canvas*> sortedCanvases_;
  // What sortedCanvases_ was sorted from: the list's version and each canvas' sorting order then.
  std::uint64_t canvasesVersion_ = 0;
  std::uint64_t sortedVersion_ = ~std::uint64_t{0};
  std::vector<int> sortedOrders_;
  std::vector<Selectable*> controlsScratch_;
  DrawList drawList_;
  Ref<Component> focused_;
  int inputHook_ = 0;
  int drawer_ = 0;
  std::vector<std::pair<int, std::shared_ptr<const Sprite>>> rounded_;
  std::vector<std::pair<std::pair<int, float>, std::shared_ptr<const Sprite>>> outlines_;
  std::shared_ptr<const Sprite> disc_, shadow_;
};

}  // namespace engine::ui
