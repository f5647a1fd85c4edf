/*
 * Carries out the parts of game objects, components and behaviours that need the engine's full
 * definition. Changes to shown or enabled state are stored here first and then passed to the
 * engine, which works out what follows from them. Delayed calls and routines are forwarded to it
 * too, while named operations are looked up in the behaviour's own table and run at once.
 */
#include "engine/core/game_object.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

GameObject::GameObject(Engine& engine, Scene& scene, std::string name)
    : engine_(&engine), scene_(&scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  engine_->ShownChanged(*this);
}

void GameObject::ParentChanged() { engine_->ShownChanged(*this); }

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  // Owner and version come before OnAttached, which may run Awake: that code reaches the engine
  // through owner_, and a remembered failed lookup would hide the new component.
  c.owner_ = this;
  components_.push_back(std::move(component));
  ComponentsChanged();
  engine_->OnAttached(c);
}

void GameObject::SendMessage(std::string_view operation, const MessageArg& arg) {
  bool received = false;
  bool refused = false;
  // Snapshot: an operation may add components to this object.
  const size_t count = components_.size();
  for (size_t i = 0; i < count; ++i) {
    auto* b = dynamic_cast<Behaviour*>(components_[i].get());
    if (!b || b->destroyed_) continue;
    if (const OperationFn* fn = b->operations().Find(operation)) {
      received = true;
      // No short circuit: with two receivers, the second is still called after the first refuses,
      // and one line is logged.
      refused |= !(*fn)(*b, arg);
    }
  }
  if (!received) Log::Error("SendMessage " + std::string(operation) + " has no receiver on " + name_ + "!");
  if (refused) Log::Error("SendMessage " + std::string(operation) + " on " + name_ + ": the argument does not fit");
}

// owner_ is set by Attach, after construction, so a component's constructor must not call these.
Transform& Component::transform() const { return owner_->transform(); }
Engine& Component::engine() const { return owner_->engine(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  Engine& e = owner_->engine();
  if (enabled) {
    e.Enable(*this);
  } else {
    e.Disable(*this);
  }
}

const Operations& Behaviour::operations() const {
  static const Operations none;
  return none;
}

void Behaviour::Invoke(std::string_view operation, float delaySeconds) {
  // A repeat of 0 means once, so InvokeRepeating with 0 does the same.
  engine().ScheduleCall(*this, operation, delaySeconds, 0);
}

void Behaviour::InvokeRepeating(std::string_view operation, float delaySeconds, float repeatSeconds) {
  engine().ScheduleCall(*this, operation, delaySeconds, repeatSeconds);
}

bool Behaviour::IsInvoking(std::string_view operation) const { return engine().IsScheduled(*this, operation); }

RoutineId Behaviour::StartCoroutine(Routine routine) { return engine().StartRoutine(*this, std::move(routine)); }
void Behaviour::StopCoroutine(RoutineId id) { engine().StopRoutine(id); }
void Behaviour::StopAllCoroutines() { engine().StopRoutinesOf(*this); }

// Unlike SendMessage, this asks one behaviour only; false means either no such operation or an
// unfit argument, and the log tells which.
bool Behaviour::CallOperation(std::string_view operation, const MessageArg& arg) {
  const OperationFn* fn = operations().Find(operation);
  if (!fn) {
    Log::Error("Operation " + std::string(operation) + " not found on " + gameObject().name());
    return false;
  }
  if (!(*fn)(*this, arg)) {
    Log::Error("Operation " + std::string(operation) + " on " + gameObject().name() + ": the argument does not fit");
    return false;
  }
  return true;
}

}  // namespace engine
