#include "engine/ui/event_dispatcher.h"

#include <algorithm>
#include <array>
#include <span>
#include <utility>
#include <vector>
#include <string>

#include "engine/core/guarded.h"
#include "engine/core/log.h"

namespace engine::ui {
namespace {

template <class H>
bool HasHandler(const GameObject& o) {
  bool found = false;
  o.ForEachComponent<H>([&found](H& h) {
    if (auto* c = dynamic_cast<Component*>(&h); c != nullptr && c->isActiveAndEnabled()) found = true;
  });
  return found;
}

template <class H>
GameObject* FindHandlerUp(GameObject* from) {
  for (GameObject* o = from; o != nullptr; o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr) {
    if (HasHandler<H>(*o)) return o;
  }
  return nullptr;
}

bool HasAnyDragHandler(const GameObject& o) {
  return HasHandler<DragHandler>(o) || HasHandler<BeginDragHandler>(o) || HasHandler<EndDragHandler>(o);
}

GameObject* FindDragHandlerUp(GameObject* from) {
  for (GameObject* o = from; o != nullptr; o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr) {
    if (HasAnyDragHandler(*o)) return o;
  }
  return nullptr;
}

// Calls every handler of kind H on the object, over a snapshot taken first (a handler may add or destroy
// components); a handler that throws is logged. The snapshot lives on the stack for the usual few
// handlers, so a drag's frames allocate nothing.
template <class H, class F>
void Execute(GameObject* o, F&& call, bool evenInactive = false) {
  if (o == nullptr) return;
  using Target = std::pair<Ref<Component>, H*>;
  std::array<Target, 8> few;
  std::vector<Target> many;
  std::size_t count = 0;
  o->ForEachComponent<H>([&](H& h) {
    auto* c = dynamic_cast<Component*>(&h);
    if (c == nullptr) return;
    if (count < few.size()) {
      few[count] = {Ref<Component>(c), &h};
    } else {
      if (many.empty()) many.assign(few.begin(), few.end());
      many.emplace_back(Ref<Component>(c), &h);
    }
    ++count;
  });
  const std::span<Target> targets = many.empty() ? std::span<Target>(few.data(), count) : std::span<Target>(many);
  for (auto& [ref, h] : targets) {
    if (!ref) continue;
    if (!evenInactive && !ref->isActiveAndEnabled()) continue;
    Guarded([&] { return "A pointer event handler on '" + o->name() + "' failed"; }, [&] { call(*h); });
  }
}

}  // namespace

PointerEventData EventDispatcher::MakeEvent(const PointerState& pointer, GameObject* hit) const {
  PointerEventData e;
  e.position = pointer.position;
  e.delta = pointer.position - lastPosition_;
  e.pressPosition = pressPosition_;
  e.pointerCurrentRaycast = hit;
  e.pointerPressRaycast = pressRaycast_.get();
  e.pointerPress = press_.get();
  e.pointerDrag = drag_.get();
  e.dragging = dragging_;
  return e;
}

EventDispatcher::EventDispatcher() {
  constexpr std::size_t kDepth = 32;  // deeper than any of the game's screens
  entered_.reserve(kDepth);
  chain_.reserve(kDepth);
  kept_.reserve(kDepth);
  now_.reserve(kDepth);
}

void EventDispatcher::Process(const PointerState& pointer, const HitTest& hitTest) {
  pressedThisFrame_ = nullptr;
  pressBegan_ = false;
  if (!pressing_) lastPosition_ = pointer.position;  // a pointer that jumped while up has no delta
  const bool present = !pointer.touch || pointer.held || pointer.wentDown || pointer.wentUp;
  GameObject* hit = present && hitTest ? hitTest(pointer.position) : nullptr;
  hovered_ = hit;

  PointerEventData e = MakeEvent(pointer, hit);
  UpdateHover(hit, e);
  if (pointer.scroll != glm::vec2(0.0f) && hit != nullptr) {
    e.scrollDelta = pointer.scroll;
    Execute<ScrollHandler>(FindHandlerUp<ScrollHandler>(hit), [&](ScrollHandler& h) { h.OnScroll(e); });
    e.scrollDelta = glm::vec2(0.0f);
  }
  if (pointer.wentDown && pointer.wentUp && pointer.held) {
    // Released and pressed again between two frames: finish the old press, start the new one.
    if (pressing_) Release(hit, e);
    Press(hit, e);
  } else {
    if (pointer.wentDown) {
      if (pressing_) Release(hit, e);  // a release we never saw
      Press(hit, e);
    }
    if (pressing_) Move(e);
    if (pointer.wentUp && pressing_) Release(hit, e);
    if (!pointer.held && !pointer.wentUp && pressing_) Release(hit, e);  // the release got lost
  }
  lastPosition_ = pointer.position;
}

void EventDispatcher::UpdateHover(GameObject* hit, PointerEventData& e) {
  // The lists are the dispatcher's own, kept between frames: a frame allocates nothing once they have
  // grown to the depth of the UI.
  std::vector<GameObject*>& chain = chain_;
  chain.clear();
  for (GameObject* o = hit; o != nullptr; o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr)
    chain.push_back(o);
  // The same chain as last frame, every object of it still there (a pointer resting over a button): no
  // one leaves or enters, and the list of those that have the pointer stays as it is.
  if (chain.size() == entered_.size()) {
    bool same = true;
    for (std::size_t i = 0; same && i < chain.size(); ++i) same = entered_[i].get() == chain[i];
    if (same) return;
  }
  // Leave: objects that had the pointer and are no longer on the chain, leaf first.
  std::vector<Ref<GameObject>>& kept = kept_;
  kept.clear();
  for (Ref<GameObject>& ref : entered_) {
    GameObject* o = ref.get();
    if (o == nullptr) continue;
    if (std::find(chain.begin(), chain.end(), o) == chain.end()) {
      Execute<PointerExitHandler>(o, [&](PointerExitHandler& h) { h.OnPointerExit(e); }, true);
    } else {
      kept.push_back(ref);
    }
  }
  // Enter: objects on the chain that did not have the pointer yet, leaf first.
  std::vector<Ref<GameObject>>& now = now_;
  now.clear();
  for (GameObject* o : chain) {
    const bool had = std::any_of(kept.begin(), kept.end(), [o](const Ref<GameObject>& r) { return r.get() == o; });
    if (!had) Execute<PointerEnterHandler>(o, [&](PointerEnterHandler& h) { h.OnPointerEnter(e); });
    now.emplace_back(o);
  }
  entered_.swap(now);
}

void EventDispatcher::Press(GameObject* hit, PointerEventData& e) {
  pressing_ = true;
  dragging_ = false;
  eligibleForClick_ = true;
  pressPosition_ = e.position;
  lastPosition_ = e.position;
  pressRaycast_ = hit;
  GameObject* down = FindHandlerUp<PointerDownHandler>(hit);
  GameObject* click = FindHandlerUp<PointerClickHandler>(hit);
  click_ = click;
  press_ = down != nullptr ? down : click;
  drag_ = FindDragHandlerUp(hit);
  pressedThisFrame_ = press_ ? press_.get() : hit;
  pressBegan_ = true;
  e.pressPosition = pressPosition_;
  e.delta = glm::vec2(0.0f);
  e.pointerPressRaycast = hit;
  e.pointerPress = press_.get();
  e.pointerDrag = drag_.get();
  e.dragging = false;
  Execute<PointerDownHandler>(down, [&](PointerDownHandler& h) { h.OnPointerDown(e); });
}

void EventDispatcher::Move(PointerEventData& e) {
  GameObject* drag = drag_.get();
  if (drag == nullptr) return;
  const bool moved = e.delta != glm::vec2(0.0f);
  if (!dragging_) {
    if (glm::length(e.position - pressPosition_) < dragThreshold) return;
    dragging_ = true;
    eligibleForClick_ = false;
    e.dragging = true;
    Execute<BeginDragHandler>(drag, [&](BeginDragHandler& h) { h.OnBeginDrag(e); });
    if (press_.get() != nullptr && press_.get() != drag) {
      // The drag belongs to an ancestor (a scroll view): the pressed button lets go without a click.
      GameObject* pressed = press_.get();
      Execute<PointerUpHandler>(pressed, [&](PointerUpHandler& h) { h.OnPointerUp(e); });
      press_.reset();
      e.pointerPress = nullptr;
    }
    Execute<DragHandler>(drag, [&](DragHandler& h) { h.OnDrag(e); });
    return;
  }
  if (moved) Execute<DragHandler>(drag, [&](DragHandler& h) { h.OnDrag(e); });
}

void EventDispatcher::Release(GameObject* hit, PointerEventData& e) {
  GameObject* pressed = press_.get();
  Execute<PointerUpHandler>(pressed, [&](PointerUpHandler& h) { h.OnPointerUp(e); });
  if (pressed != nullptr && eligibleForClick_ && click_.get() == pressed && FindHandlerUp<PointerClickHandler>(hit) == pressed)
    Execute<PointerClickHandler>(pressed, [&](PointerClickHandler& h) { h.OnPointerClick(e); });
  if (dragging_) Execute<EndDragHandler>(drag_.get(), [&](EndDragHandler& h) { h.OnEndDrag(e); });
  pressing_ = false;
  dragging_ = false;
  eligibleForClick_ = false;
  press_.reset();
  pressRaycast_.reset();
  drag_.reset();
  click_.reset();
}

void EventDispatcher::Cancel(const PointerState& pointer) {
  PointerEventData e = MakeEvent(pointer, nullptr);
  if (pressing_) {
    eligibleForClick_ = false;
    Release(nullptr, e);
  }
  UpdateHover(nullptr, e);
  hovered_.reset();
}

}  // namespace engine::ui
