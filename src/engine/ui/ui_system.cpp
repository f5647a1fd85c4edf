#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/input/input_system.h"
#include "engine/render/render_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layer_adapter.h"
#include "engine/ui/layout.h"
#include "engine/ui/panel_sprites.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace engine::ui {

UiSystem::UiSystem(Engine& engine) : engine_(engine) {
  // The input system first, so its input phase runs before ours and the pointer is this frame's.
  (void)engine_.Service<InputSystem>();
  inputHook_ = engine_.AddPhaseHook(Phase::Input, [this] { InputPhase(); });
  render::RenderSystem& frames = engine_.Service<render::RenderSystem>();
  drawer_ = frames.AddLayerDrawer([this, &frames](render::Layer2D& layer) {
    atlas_.BeginFrame();
    if (!frames.layerWanted()) {
      drawList_.Clear();
      KeepUpWithoutDrawing();
      return;
    }
    BuildDrawList(drawList_);
    AppendToLayer(drawList_, layer);
  });
}

UiSystem::~UiSystem() {
  engine_.RemovePhaseHook(inputHook_);
  if (auto* rs = engine_.FindService<render::RenderSystem>()) rs->RemoveLayerDrawer(drawer_);
}

glm::vec2 UiSystem::screenSize() const {
  auto* rs = engine_.FindService<render::RenderSystem>();
  return rs != nullptr ? glm::vec2(rs->TargetSize()) : glm::vec2(render::RenderSystem::kDefaultTargetSize);
}

void UiSystem::Register(Canvas& canvas) {
  if (std::find(canvases_.begin(), canvases_.end(), &canvas) != canvases_.end()) return;
  canvas.order_ = nextCanvasOrder_++;
  canvases_.push_back(&canvas);
  ++canvasesVersion_;
}

void UiSystem::Unregister(Canvas& canvas) {
  if (std::erase(canvases_, &canvas) > 0) ++canvasesVersion_;
}

void UiSystem::Register(Selectable& control) {
  if (std::find(controls_.begin(), controls_.end(), &control) == controls_.end()) controls_.push_back(&control);
}
void UiSystem::Unregister(Selectable& control) { std::erase(controls_, &control); }

void UiSystem::SortCanvases() {
  // The same canvases with the same sorting orders sort the same: most walks keep the last order.
  std::vector<Canvas*>& out = sortedCanvases_;
  if (SortStillHolds()) return;
  out.assign(canvases_.begin(), canvases_.end());
  // Insertion sort: stable, in place (no buffer to allocate), and the list is short and nearly sorted.
  for (size_t i = 1; i < out.size(); ++i) {
    Canvas* c = out[i];
    size_t k = i;
    for (; k > 0 && DrawsBefore(*c, *out[k - 1]); --k) out[k] = out[k - 1];
    out[k] = c;
  }
  sortedOrders_.clear();
  for (const Canvas* c : out) sortedOrders_.push_back(c->sortingOrder);
  sortedVersion_ = canvasesVersion_;
}

bool UiSystem::SortStillHolds() const {
  return sortedVersion_ == canvasesVersion_ &&
         std::equal(sortedCanvases_.begin(), sortedCanvases_.end(), sortedOrders_.begin(), sortedOrders_.end(),
                    [](const Canvas* c, int order) { return c->sortingOrder == order; });
}

bool UiSystem::DrawsBefore(const Canvas& a, const Canvas& b) {
  return a.sortingOrder != b.sortingOrder ? a.sortingOrder < b.sortingOrder : a.order_ < b.order_;
}

template <bool kRoot>
void UiSystem::Visit(GameObject& o, const Rect& parentLocal, const UiMap& parentMap, Canvas& canvas, const Rect* clip,
                     Pass& pass) {
  RectTransform* rt = o.GetComponent<RectTransform>();
  if (rt == nullptr) {
    if constexpr (!kRoot) return;  // not a UI element: nothing of it (or under it) is UI
    // A canvas object without a RectTransform: its parts asked for now (no other visit uses these).
    rootParts_ = UiParts{};
    rootParts_.layout = o.GetComponent<LayoutController>();
    rootParts_.mask = o.GetComponent<RectMask>();
    rootParts_.allGraphics = false;
  }
  const UiParts& parts = rt != nullptr ? rt->parts() : rootParts_;
  LayoutController* layout = parts.layout;
  Rect local;
  UiMap map;
  if constexpr (kRoot) {
    local = canvas.RectFor(pass.screen);
    map = canvas.MapFor(pass.screen);
  } else {
    if (parts.canvas != nullptr) return;  // a canvas of its own draws in its own turn
    local = rt->RectIn(parentLocal);
    if (layout != nullptr && layout->enabled()) {
      layout->FitSize(*rt, RectSize(local));
      local = rt->RectIn(parentLocal);
    }
    const glm::vec2 pivotAt = RectMin(local) + RectSize(local) * rt->pivot;
    map = parentMap.ScaledAbout(pivotAt, glm::vec2(o.transform().localScale()));
  }
  // The children are placed before they are visited, so this very pass draws them where they go.
  if (layout != nullptr && layout->enabled()) layout->Arrange(RectSize(local));
  const Rect world = map.Apply(local);
  // Inlined at both its uses: called for every graphic of every walk, its call cost more than its work
  // in frames no one sees.
  const auto visitGraphic = [&](Graphic& g) __attribute__((always_inline)) {
    if (!g.enabled()) return;
    if (pass.draw != nullptr) g.Populate(GraphicDraw{world, local, map, this, pass.draw});
    if (pass.track && g.keepsLastDraw()) g.Track(GraphicDraw{world, local, map, this, nullptr});
    if ((pass.hits != nullptr || pass.point != nullptr || pass.recordShown) && g.raycastTarget) {
      const Rect r = clip != nullptr ? clip->Intersect(world) : world;
      if (r.width > 0 && r.height > 0) {
        if (pass.recordShown) {
          if (shownCount_ == shown_.size()) shown_.emplace_back();
          ShownTarget& kept = shown_[shownCount_++];
          if (kept.object.get() != &o) kept.object = &o;  // the same target keeps its reference
          kept.graphic = &g;
          kept.componentsVersion = o.componentsVersion();
          kept.rect = r;
        } else if (pass.point == nullptr) {
          pass.hits->push_back({&o, r});
        } else if (r.Contains(*pass.point)) {
          pass.found = &o;  // one point: only the last target holding it (the topmost) counts
        }
      }
    }
  };
  if (parts.allGraphics) {
    for (std::uint8_t i = 0; i < parts.graphicCount; ++i) visitGraphic(*parts.graphics[i]);
  } else {
    o.ForEachComponentKept<Graphic>(visitGraphic);
  }
  Rect childClip{};
  const Rect* nextClip = clip;
  const bool masking = parts.mask != nullptr && parts.mask->enabled();
  if (masking) {
    childClip = clip != nullptr ? clip->Intersect(world) : world;
    nextClip = &childClip;
    if (pass.draw != nullptr) pass.draw->PushClip(world);
  }
  // Read afresh at every step: a layout or a graphic may add children on its way. A hidden child is
  // stepped over here, before the call.
  const std::vector<Transform*>& children = o.transform().children();
  for (size_t i = 0; i < children.size(); ++i) {
    GameObject& child = children[i]->gameObject();
    if (child.activeInHierarchy() && !child.pendingDestroy()) Visit<false>(child, local, map, canvas, nextClip, pass);
  }
  if (masking && pass.draw != nullptr) pass.draw->PopClip();
}

void UiSystem::RunPass(Pass& pass) {
  SortCanvases();
  pass.screen = screenSize();
  LayoutController::BeginPass();
  for (Canvas* c : sortedCanvases_) {
    if (!c->isActiveAndEnabled()) continue;
    GameObject& o = c->gameObject();
    if (o.activeInHierarchy() && !o.pendingDestroy()) Visit<true>(o, Rect{}, UiMap{}, *c, nullptr, pass);
  }
  LayoutController::EndPass();
}

void UiSystem::RunRenderPass(Pass& pass) {
  pass.recordShown = true;
  shownCount_ = 0;
  RunPass(pass);
  shownFrame_ = engine_.clock().frameCount;
  shownScreen_ = pass.screen;
  shownObjectsMade_ = engine_.objectsMade();
}

void UiSystem::BuildDrawList(DrawList& out) {
  out.Clear();
  ApplyLooks();
  Pass pass;
  pass.draw = &out;
  RunRenderPass(pass);
}

void UiSystem::KeepUpWithoutDrawing() {
  // No control looks: only drawing reads them, and every drawn frame lays them over its graphics first.
  Pass pass;
  pass.track = true;
  RunRenderPass(pass);
}

bool UiSystem::HitShown(glm::vec2 pixels, GameObject*& found) const {
  // The picture is the previous frame's, and since then no object was made (a scene's load step, an
  // end-of-frame routine), no canvas came, went or changed its order, the screen kept its size. A target
  // destroyed since is caught below, by its reference.
  if (shownFrame_ < 0 || shownFrame_ + 1 != engine_.clock().frameCount) return false;
  if (!SortStillHolds() || shownObjectsMade_ != engine_.objectsMade()) return false;
  if (shownScreen_ != screenSize()) return false;
  for (std::size_t i = shownCount_; i-- > 0;) {
    const ShownTarget& t = shown_[i];
    if (!t.rect.Contains(pixels)) continue;
    GameObject* o = t.object.get();
    // The topmost target there is no longer one as it was (gone out of sight, its components changed, its
    // graphic turned off or letting the pointer through): what is below it now needs the moment's walk.
    if (o == nullptr || !o->activeInHierarchy() || o->pendingDestroy()) return false;
    if (o->componentsVersion() != t.componentsVersion || !t.graphic->enabled() || !t.graphic->raycastTarget)
      return false;
    found = o;
    return true;
  }
  found = nullptr;
  return true;
}

void UiSystem::ApplyLooks() {
  // A copy: a control's look may register or unregister controls.
  controlsScratch_.assign(controls_.begin(), controls_.end());
  for (Selectable* control : controlsScratch_) control->ApplyLook();
}

GameObject* UiSystem::HitTest(glm::vec2 pixels) {
  Pass pass;
  pass.point = &pixels;
  RunPass(pass);
  return pass.found;
}

void UiSystem::HitTest(const std::vector<glm::vec2>& points, std::vector<GameObject*>& out) {
  hits_.clear();
  Pass pass;
  pass.hits = &hits_;
  RunPass(pass);
  out.assign(points.size(), nullptr);
  for (size_t i = 0; i < points.size(); ++i)
    for (auto it = hits_.rbegin(); it != hits_.rend(); ++it)
      if (it->rect.Contains(points[i])) {
        out[i] = it->object;
        break;
      }
}

void UiSystem::ProcessPointer(const PointerState& pointer) {
  const bool resting = !pointer.wentDown && !pointer.wentUp && !pointer.held && pointer.scroll == glm::vec2(0.0f);
  events_.Process(pointer, [this, resting](glm::vec2 p) {
    GameObject* found = nullptr;
    if (resting && HitShown(p, found)) return found;
    return HitTest(p);
  });
  if (events_.pressBeganThisFrame()) {
    InputField* field = focusedField();
    GameObject* pressed = events_.pressedThisFrame();
    const bool onField = field != nullptr && pressed != nullptr &&
                         (pressed == &field->gameObject() || pressed->transform().IsChildOf(field->transform()));
    if (field != nullptr && !onField) field->DeactivateInputField();
  }
}

void UiSystem::InputPhase() {
  Input& in = engine_.Service<InputSystem>().input();
  PointerState p;
  p.position = glm::vec2(in.mousePosition());
  p.wentDown = in.GetMouseButtonDown(0);
  p.wentUp = in.GetMouseButtonUp(0);
  p.held = in.GetMouseButton(0);
  p.touch = in.touchSupported();
  p.scroll = in.mouseScrollDelta();
  if (in.focusLostThisFrame()) {
    events_.Cancel(p);
    return;
  }
  ProcessPointer(p);
}

InputField* UiSystem::focusedField() const { return static_cast<InputField*>(focused_.get()); }

void UiSystem::SetFocusedField(InputField* field) {
  InputField* old = focusedField();
  if (old == field) return;
  focused_ = field;
  if (old != nullptr) old->DeactivateInputField();
}

std::shared_ptr<const Sprite> UiSystem::RoundedSprite(int radius) {
  for (auto& [r, s] : rounded_)
    if (r == radius) return s;
  rounded_.emplace_back(radius, MakeRoundedSprite(radius));
  return rounded_.back().second;
}

std::shared_ptr<const Sprite> UiSystem::OutlineSprite(int radius, float width) {
  for (auto& [key, s] : outlines_)
    if (key.first == radius && key.second == width) return s;
  outlines_.push_back({{radius, width}, MakeRoundedSprite(radius, width)});
  return outlines_.back().second;
}

std::shared_ptr<const Sprite> UiSystem::DiscSprite() {
  if (!disc_) disc_ = MakeDiscSprite(128);
  return disc_;
}

std::shared_ptr<const Sprite> UiSystem::ShadowSprite() {
  if (!shadow_) shadow_ = MakeShadowSprite(40, 28);
  return shadow_;
}

}  // namespace engine::ui
