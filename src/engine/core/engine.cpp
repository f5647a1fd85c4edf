// The engine: its services and phases, the frame, objects and their lifecycle, scenes, delayed calls
// and routines. Sections (search for "[SECTION] <name>"):
//   Construction, services, phases   the engine's parts and the hooks systems add to the frame
//   The frame                        one frame in the order of docs/architecture.md, end of frame
//   Objects and their lifecycle      creating, templates, showing and hiding, destruction, Awake to OnDestroy
//   Scenes                           registered builders, loading now and in the background, activation
//   Delayed calls and routines       Invoke, InvokeRepeating, SendMessage, StartCoroutine and their stepping

#include "engine/core/engine.h"

#include <algorithm>
#include <bit>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "engine/core/guarded.h"
#include "engine/core/log.h"

namespace engine {
namespace {

Engine* g_current = nullptr;

// Unity-like: a fault in one behaviour's call is logged ("Update of Runner: ...") and the frame goes on.
template <class F>
void CallGuarded(const char* what, const Component& c, F&& f) {
  Guarded([&] { return std::string(what) + " of " + c.gameObject().name(); }, f);
}

// A template's builder that throws leaves what it made so far; the error names the template.
void BuildTemplate(const Prefab& prefab, GameObject& root) {
  Guarded([&] { return "Template " + prefab.name() + " failed"; }, [&] { prefab.Build(root); });
}

constexpr float kMaxFrameSeconds = 1.0f / 3.0f;

}  // namespace

// =====================================================================================================
// [SECTION] Construction, services, phases
// =====================================================================================================

Engine::Engine() : random_(5489u) {
  if (g_current) {
    std::fprintf(stderr, "engine: a second Engine was created while one is current\n");
    std::abort();
  }
  g_current = this;
  // Room for a busy moment's delayed calls from the start: a frame with more of them due than any
  // before it would otherwise grow these lists in the middle of a run.
  constexpr std::size_t kCallsRoom = 64;
  calls_.reserve(kCallsRoom);
  dueCalls_.reserve(kCallsRoom);
  // Likewise for the objects destroyed in one frame: the queue and the list being destroyed trade
  // storage every frame, so both need the room.
  constexpr std::size_t kDestroyRoom = 64;
  for (auto* list : {&destroyQueue_, &destroyingObjects_}) list->reserve(kDestroyRoom);
  for (auto* list : {&componentDestroyQueue_, &destroyingComponents_}) list->reserve(kDestroyRoom);
  destroyMarking_.reserve(kDestroyRoom);
  destroyOrder_.reserve(kDestroyRoom);
  survivors_ = &NewScene("DontDestroyOnLoad");
  survivors_->live_ = true;
  current_ = &NewScene("Untitled");
  current_->live_ = true;
}

Engine::~Engine() {
  loads_.clear();
  for (auto& scene : scenes_) DestroySceneObjects(*scene);
  for (RunningRoutine& r : routines_)
    if (r.handle) r.handle.destroy();
  routines_.clear();
  calls_.clear();
  // A service going may still look up the others (or itself): from the map, which knows which are left.
  knownServices_.clear();
  destroyingServices_ = true;
  for (auto it = serviceOrder_.rbegin(); it != serviceOrder_.rend(); ++it) services_.erase(*it);
  g_current = nullptr;
}

std::size_t Engine::NewServiceSlot() {
  static std::atomic<std::size_t> next{0};
  return next++;
}

void Engine::RememberService(std::size_t slot, EngineService* service) {
  // Not while the services go: those left are found in the map, and the gone ones must not be found.
  if (destroyingServices_) return;
  if (slot >= knownServices_.size()) knownServices_.resize(slot + 1, nullptr);
  knownServices_[slot] = service;
}

Engine& Engine::Current() {
  if (!g_current) {
    std::fprintf(stderr, "engine: no Engine exists\n");
    std::abort();
  }
  return *g_current;
}

bool Engine::HasCurrent() { return g_current != nullptr; }

int Engine::AddPhaseHook(Phase phase, std::function<void()> hook) {
  hooks_[static_cast<std::size_t>(phase)].push_back({nextHookId_, std::move(hook)});
  return nextHookId_++;
}

void Engine::RemovePhaseHook(int id) {
  for (std::vector<Hook>& phase : hooks_)
    for (Hook& h : phase)
      if (h.id == id) h.fn = nullptr;  // erased at the end of the frame: hooks may remove themselves
}

void Engine::RunPhase(Phase phase) {
  const std::vector<Hook>& hooks = hooks_[static_cast<std::size_t>(phase)];
  for (size_t i = 0; i < hooks.size(); ++i)
    if (hooks[i].fn) hooks[i].fn();
}

// =====================================================================================================
// [SECTION] The frame
// =====================================================================================================

void Engine::Frame(float realSeconds) {
  clock_.unscaledDeltaTime = realSeconds;
  clock_.unscaledTime += realSeconds;
  clock_.deltaTime = std::min(realSeconds, kMaxFrameSeconds) * clock_.timeScale;
  clock_.time += clock_.deltaTime;

  RunPhase(Phase::Input);

  fixedAccumulator_ += clock_.deltaTime;
  const double step = clock_.fixedDeltaTime;
  while (fixedAccumulator_ >= step - 1e-7) {
    fixedAccumulator_ -= step;
    RunFixedStep();
  }

  RunUpdates();
  RunCallsAndRoutines();
  RunPhase(Phase::Tweens);
  RunLateUpdates();
  RunPhase(Phase::Render);
  EndOfFrame();
}

void Engine::StartIfNeeded(Behaviour& b) {
  if (b.started_ || !b.isActiveAndEnabled()) return;
  b.started_ = true;
  CallGuarded("Start", b, [&] { b.Start(); });
}

void Engine::MayTakePart(const Component& c) {
  if (c.behaviourSlot_ < 0) return;
  const auto slot = static_cast<std::size_t>(c.behaviourSlot_);
  if (mayTakePart_.size() <= slot >> 6) {
    mayTakePart_.resize((slot >> 6) + 1, 0);
    // Room for the passes' marks too, so that a pass finding a lack later takes nothing from the heap.
    for (std::vector<std::uint64_t>& lacking : lacking_) lacking.resize(mayTakePart_.size(), 0);
  }
  mayTakePart_[slot >> 6] |= std::uint64_t{1} << (slot & 63);
  ++takePartMarks_;
}

void Engine::NoteLacking(std::size_t pass, std::size_t slot) {
  lacking_[pass][slot >> 6] |= std::uint64_t{1} << (slot & 63);
}

// The frame's passes over the behaviours that may take part, in slot order up to the count at the
// start of the pass. A slot whose behaviour is gone or no longer active and enabled is ruled out;
// `call` gets the others. A call may let a later behaviour take part in the same pass: the word being
// walked is read again after a call that set any bit, and kept as read otherwise.
template <std::size_t kPass, class Call>
void Engine::ForEachCandidate(Call call) {
  const std::vector<std::uint64_t>& lacking = lacking_[kPass];
  const auto candidates = [&](std::size_t w) { return mayTakePart_[w] & ~lacking[w]; };
  const std::size_t count = behaviours_.size();
  std::size_t word = 0;
  std::uint64_t bits = mayTakePart_.empty() ? 0 : candidates(0);
  for (;;) {
    while (bits == 0) {
      if (++word >= mayTakePart_.size() || (word << 6) >= count) return;
      bits = candidates(word);
    }
    const std::size_t i = (word << 6) + static_cast<std::size_t>(std::countr_zero(bits));
    if (i >= count) return;
    bits &= bits - 1;
    const std::uint64_t marks = takePartMarks_;
    Behaviour* b = behaviours_[i];
    if (!b || !b->isActiveAndEnabled()) {
      RuleOut(i);
    } else {
      call(*b);
      if ((b->lacks_ & kPassLacks[kPass]) != 0) NoteLacking(kPass, i);
    }
    if (takePartMarks_ != marks) {
      const std::size_t next = i + 1;
      const bool sameWord = (next >> 6) == word && word < mayTakePart_.size();
      bits = sameWord ? candidates(word) & (~std::uint64_t{0} << (next & 63)) : 0;
    }
  }
}

void Engine::RunFixedStep() {
  clock_.inFixedStep = true;
  ForEachCandidate<0>([this](Behaviour& b) {
    StartIfNeeded(b);
    if (b.isActiveAndEnabled()) CallGuarded("FixedUpdate", b, [&] { b.FixedUpdate(); });
  });
  RunPhase(Phase::PhysicsStep);
  clock_.inFixedStep = false;
}

void Engine::RunUpdates() {
  ForEachCandidate<1>([this](Behaviour& b) {
    StartIfNeeded(b);
    if (b.isActiveAndEnabled()) CallGuarded("Update", b, [&] { b.Update(); });
  });
}

void Engine::RunLateUpdates() {
  ForEachCandidate<2>([](Behaviour& b) {
    if (b.started_) CallGuarded("LateUpdate", b, [&] { b.LateUpdate(); });
  });
}

void Engine::EndOfFrame() {
  RunPhase(Phase::EndOfFrame);

  for (auto& d : delayedDestroys_)
    if (d.object && d.due <= clock_.time) Destroy(*d.object);
  std::erase_if(delayedDestroys_, [&](const DelayedDestroy& d) { return !d.object || d.due <= clock_.time; });

  // Destroying may queue more (OnDestroy of one object destroying another): drain until empty.
  // The queues trade storage with the lists being destroyed, so neither is made again each frame.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    destroyingComponents_.swap(componentDestroyQueue_);
    for (auto& c : destroyingComponents_)
      if (c) DestroyComponentNow(*c);
    destroyingComponents_.clear();
    destroyingObjects_.swap(destroyQueue_);
    for (auto& o : destroyingObjects_)
      if (o) DestroyNow(*o);
    destroyingObjects_.clear();
  }

  // Background loads: one builder step per frame, activation once allowed.
  for (size_t i = 0; i < loads_.size(); ++i) {
    std::shared_ptr<SceneLoad> load = loads_[i];
    if (!load->build_.done()) {
      building_ = load->scene_;
      if (!Guarded([&] { return "Loading scene " + load->name_ + " failed"; }, [&] { load->build_.Step(); }))
        load->failed_ = true;
      building_ = nullptr;
      load->progress_ = std::min(0.9f, load->build_.progress() * 0.9f);
      if (load->build_.done()) load->progress_ = 0.9f;
    } else if (load->allowSceneActivation && !load->failed_) {
      ActivateScene(*load->scene_);
      load->progress_ = 1.0f;
      load->done_ = true;
    }
  }
  std::erase_if(loads_, [](const std::shared_ptr<SceneLoad>& l) { return l->done_ || l->failed_; });

  if (!pendingLoad_.empty()) {
    std::string name;
    name.swap(pendingLoad_);
    LoadSceneNow(name);
  }

  for (std::vector<Hook>& phase : hooks_) std::erase_if(phase, [](const Hook& h) { return !h.fn; });
  Compact();
  ++clock_.frameCount;
}

void Engine::Compact() {
  if (!needsCompact_) return;
  needsCompact_ = false;
  std::erase_if(objects_, [](const auto& o) { return !o; });
  for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->slot_ = i;
  std::erase(behaviours_, nullptr);
  mayTakePart_.assign((behaviours_.size() + 63) / 64, 0);
  ++takePartMarks_;
  for (std::vector<std::uint64_t>& lacking : lacking_) lacking.assign(mayTakePart_.size(), 0);
  for (size_t i = 0; i < behaviours_.size(); ++i) {
    behaviours_[i]->behaviourSlot_ = static_cast<int>(i);
    if (behaviours_[i]->isActiveAndEnabled()) MayTakePart(*behaviours_[i]);
    for (std::size_t pass = 0; pass < 3; ++pass)
      if ((behaviours_[i]->lacks_ & kPassLacks[pass]) != 0) NoteLacking(pass, i);
  }
}

// =====================================================================================================
// [SECTION] Objects and their lifecycle
// =====================================================================================================

Scene& Engine::NewScene(const std::string& name) {
  scenes_.push_back(std::make_unique<Scene>(name, nextSceneId_++));
  return *scenes_.back();
}

Scene& Engine::TargetScene() { return building_ ? *building_ : *current_; }

GameObject& Engine::CreateObject(std::string name, GameObject* parent) {
  Scene& scene = parent ? parent->scene() : TargetScene();
  objects_.push_back(std::make_unique<GameObject>(*this, scene, std::move(name)));
  ++objectsMade_;
  GameObject& object = *objects_.back();
  object.slot_ = objects_.size() - 1;
  if (parent) {
    object.transform_.parent_ = &parent->transform_;
    parent->transform_.children_.push_back(&object.transform_);
    object.activeInHierarchy_ = parent->activeInHierarchy_;
  }
  return object;
}

GameObject& Engine::Instantiate(const Prefab& prefab, GameObject* parent) {
  BeginBatch();
  GameObject& root = CreateObject(prefab.name(), parent);
  BuildTemplate(prefab, root);
  EndBatch();
  return root;
}

GameObject& Engine::Instantiate(const Prefab& prefab, const glm::vec3& position, const glm::quat& rotation,
                                GameObject* parent) {
  BeginBatch();
  GameObject& root = CreateObject(prefab.name(), parent);
  BuildTemplate(prefab, root);
  root.transform().SetPosition(position);
  root.transform().SetRotation(rotation);
  EndBatch();
  return root;
}

void Engine::EndBatch() {
  if (--batchDepth_ > 0) return;
  std::vector<Component*> waiting;
  waiting.swap(awaitingBatch_);
  for (Component* c : waiting) TryAwake(*c);
}

void Engine::OnAttached(Component& component) {
  if (auto* b = dynamic_cast<Behaviour*>(&component)) {
    b->behaviourSlot_ = static_cast<int>(behaviours_.size());
    behaviours_.push_back(b);
    MayTakePart(*b);
  }
  if (batchDepth_ > 0) {
    awaitingBatch_.push_back(&component);
  } else {
    TryAwake(component);
  }
}

void Engine::TryAwake(Component& c) {
  if (c.awoken_ || c.destroyed_) return;
  GameObject& o = c.gameObject();
  if (!o.activeInHierarchy_ || !o.scene_->live_ || batchDepth_ > 0 || o.pendingDestroy_) return;
  c.awoken_ = true;
  MayTakePart(c);
  CallGuarded("Awake", c, [&] { c.Awake(); });
  Enable(c);
}

void Engine::Enable(Component& c) {
  MayTakePart(c);
  if (c.enableNotified_ || !c.enabled_ || !c.awoken_ || c.destroyed_ || !c.gameObject().activeInHierarchy_)
    return;
  c.enableNotified_ = true;
  CallGuarded("OnEnable", c, [&] { c.OnEnable(); });
}

void Engine::Disable(Component& c) {
  if (!c.enableNotified_) return;
  c.enableNotified_ = false;
  CallGuarded("OnDisable", c, [&] { c.OnDisable(); });
}

void Engine::RefreshShown(GameObject& object, bool parentShown, std::vector<GameObject*>& changed) {
  const bool shown = parentShown && object.activeSelf_;
  if (shown != object.activeInHierarchy_) {
    object.activeInHierarchy_ = shown;
    changed.push_back(&object);
    if (shown)
      for (const auto& c : object.components_) MayTakePart(*c);
  }
  for (Transform* child : object.transform_.children_) RefreshShown(child->gameObject(), shown, changed);
}

void Engine::ShownChanged(GameObject& root) {
  const Transform* parent = root.transform_.parent_;
  std::vector<GameObject*>& changed = shownChanged_;
  const size_t base = changed.size();
  RefreshShown(root, parent ? parent->gameObject().activeInHierarchy_ : true, changed);
  const size_t end = changed.size();
  for (size_t n = base; n < end; ++n) {
    GameObject* o = changed[n];
    // A callback below may hide or show again; follow the object's state as it is now.
    const size_t count = o->components_.size();
    for (size_t i = 0; i < count; ++i) {
      Component& c = *o->components_[i];
      if (o->activeInHierarchy_) {
        if (!c.awoken_) {
          TryAwake(c);
        } else {
          Enable(c);
        }
      } else {
        Disable(c);
      }
    }
    if (!o->activeInHierarchy_) KillRoutinesOnObject(*o);
  }
  changed.resize(base);
}

void Engine::Destroy(GameObject& object, float delay) {
  if (delay > 0) {
    delayedDestroys_.push_back({Ref<GameObject>(object), clock_.time + delay});
    return;
  }
  if (object.pendingDestroy_) return;
  std::vector<GameObject*>& stack = destroyMarking_;
  stack.assign(1, &object);
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    o->pendingDestroy_ = true;
    for (Transform* child : o->transform_.children_) stack.push_back(&child->gameObject());
  }
  destroyQueue_.emplace_back(object);
}

void Engine::Destroy(Component& component) { componentDestroyQueue_.emplace_back(component); }

void Engine::DontDestroyOnLoad(GameObject& object) {
  if (object.transform_.parent_) {
    Log::Warning("DontDestroyOnLoad only works for top-level objects: " + object.name());
    return;
  }
  std::vector<GameObject*> stack{&object};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    o->scene_ = survivors_;
    for (Transform* child : o->transform_.children_) stack.push_back(&child->gameObject());
  }
}

void Engine::DestroyComponentNow(Component& c) {
  if (c.destroyed_) return;
  Disable(c);
  if (auto* b = dynamic_cast<Behaviour*>(&c)) StopRoutinesOf(*b);
  if (c.awoken_) CallGuarded("OnDestroy", c, [&] { c.OnDestroy(); });
  c.destroyed_ = true;
  c.gameObject().ComponentsChanged();
  if (c.behaviourSlot_ >= 0) {
    behaviours_[static_cast<size_t>(c.behaviourSlot_)] = nullptr;
    needsCompact_ = true;
  }
  auto& list = c.gameObject().components_;
  std::erase_if(list, [&](const auto& p) { return p.get() == &c; });
}

void Engine::DestroyNow(GameObject& root) {
  // Pre-order: parents before children. The kept list serves the outermost call (an OnDestroy may
  // bring a nested one); the walk's stack is done before any OnDisable or OnDestroy runs.
  std::vector<GameObject*> nested;
  std::vector<GameObject*>& order = destroyNowDepth_++ == 0 ? destroyOrder_ : nested;
  std::vector<GameObject*>& stack = destroyMarking_;
  stack.assign(1, &root);
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    order.push_back(o);
    for (auto it = o->transform_.children_.rbegin(); it != o->transform_.children_.rend(); ++it)
      stack.push_back(&(*it)->gameObject());
  }
  for (GameObject* o : order)
    for (auto& c : o->components_) Disable(*c);
  for (GameObject* o : order) {
    KillRoutinesOnObject(*o);
    for (auto& c : o->components_) {
      if (c->awoken_ && !c->destroyed_) CallGuarded("OnDestroy", *c, [&] { c->OnDestroy(); });
      c->destroyed_ = true;
      o->ComponentsChanged();
      if (c->behaviourSlot_ >= 0) behaviours_[static_cast<size_t>(c->behaviourSlot_)] = nullptr;
    }
  }
  root.transform_.DetachFromParent();
  for (auto it = order.rbegin(); it != order.rend(); ++it) objects_[(*it)->slot_].reset();
  order.clear();
  --destroyNowDepth_;
  needsCompact_ = true;
}

void Engine::DestroySceneObjects(Scene& scene) {
  for (size_t i = 0; i < objects_.size(); ++i) {
    GameObject* o = objects_[i].get();
    if (o && o->scene_ == &scene && !o->transform_.parent_) DestroyNow(*o);
  }
}

GameObject* Engine::Find(std::string_view name) const {
  for (const auto& o : objects_)
    if (o && o->activeInHierarchy_ && !o->pendingDestroy_ && o->scene_->live_ && o->name_ == name) return o.get();
  return nullptr;
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
  for (const auto& o : objects_)
    if (o && o->activeInHierarchy_ && !o->pendingDestroy_ && o->scene_->live_ && o->tag_ == tag) return o.get();
  return nullptr;
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (const auto& o : objects_)
    if (o && o->activeInHierarchy_ && !o->pendingDestroy_ && o->scene_->live_ && o->tag_ == tag)
      out.push_back(o.get());
  return out;
}

// =====================================================================================================
// [SECTION] Scenes
// =====================================================================================================

void Engine::RegisterScene(const std::string& name, SceneBuilder builder) { builders_[name] = std::move(builder); }

bool Engine::HasScene(const std::string& name) const { return builders_.count(name) > 0; }

const std::string& Engine::currentSceneName() const { return current_->name(); }

bool Engine::LoadSceneNow(const std::string& name) {
  auto it = builders_.find(name);
  if (it == builders_.end()) {
    Log::Error("Scene '" + name + "' is not registered");
    return false;
  }
  Scene& scene = NewScene(name);
  Scene* outer = building_;
  building_ = &scene;
  const bool ok = Guarded([&] { return "Loading scene " + name + " failed"; }, [&] {
    SceneBuild build = it->second(*this);
    while (build.Step()) {
    }
  });
  building_ = outer;
  if (!ok) {
    DestroySceneObjects(scene);
    return false;
  }
  ActivateScene(scene);
  return true;
}

void Engine::LoadScene(const std::string& name) { pendingLoad_ = name; }

std::shared_ptr<SceneLoad> Engine::LoadSceneAsync(const std::string& name) {
  auto it = builders_.find(name);
  if (it == builders_.end()) {
    Log::Error("Scene '" + name + "' is not registered");
    return nullptr;
  }
  auto load = std::make_shared<SceneLoad>();
  load->name_ = name;
  load->scene_ = &NewScene(name);
  building_ = load->scene_;
  load->build_ = it->second(*this);  // the builder's body starts at its first step, at the frame's end
  building_ = nullptr;
  loads_.push_back(load);
  return load;
}

void Engine::ActivateScene(Scene& scene) {
  Scene* old = current_;
  if (old && old != &scene) DestroySceneObjects(*old);
  current_ = &scene;
  scene.live_ = true;
  std::erase_if(scenes_, [&](const auto& s) { return s.get() == old && old != &scene; });
  const size_t count = objects_.size();
  for (size_t i = 0; i < count; ++i) {
    GameObject* o = objects_[i].get();
    if (!o || o->scene_ != &scene) continue;
    const size_t components = o->components_.size();
    for (size_t k = 0; k < components; ++k) TryAwake(*o->components_[k]);
  }
}

// =====================================================================================================
// [SECTION] Delayed calls and routines
// =====================================================================================================

void Engine::ScheduleCall(Behaviour& target, std::string_view operation, float delay, float repeat) {
  const auto* entry = target.operations().FindEntry(operation);
  if (!entry) {
    Log::Error("Trying to Invoke method: " + target.gameObject().name() + "." + std::string(operation) +
               " couldn't be called.");
    return;
  }
  calls_.push_back({Ref<Behaviour>(target), &entry->second, entry->first, clock_.time + std::max(0.0f, delay),
                    std::max(0.0f, repeat), &target.gameObject()});
}

bool Engine::IsScheduled(const Behaviour& target, std::string_view operation) const {
  for (const PendingCall& c : calls_)
    if (c.target.get() == &target && c.name == operation) return true;
  return false;
}

RoutineId Engine::StartRoutine(Behaviour& owner, Routine routine) {
  if (!routine.valid()) return 0;
  if (!owner.gameObject().activeInHierarchy()) {
    Log::Error("Coroutine couldn't be started because the game object '" + owner.gameObject().name() +
               "' is inactive!");
    return 0;
  }
  const RoutineId id = nextRoutineId_++;
  Routine::Handle h = routine.release();
  routines_.push_back({id, Ref<Behaviour>(owner), &owner.gameObject(), h});
  // Runs at once up to its first wait.
  ++routineDepth_;
  h.resume();
  --routineDepth_;
  if (h.promise().error) {
    Guarded([&] { return "Routine of " + owner.gameObject().name(); },
                    [&] { std::rethrow_exception(h.promise().error); });
  }
  if (h.done() || h.promise().error) {
    for (RunningRoutine& r : routines_)
      if (r.id == id) EndRoutine(r);
  }
  return id;
}

// A routine may stop itself or others while it runs: then its frame is freed after the current
// resume returns, at the end of the routine pass; otherwise at once.
void Engine::EndRoutine(RunningRoutine& r) {
  r.owner.reset();
  if (routineDepth_ == 0 && r.handle) {
    r.handle.destroy();
    r.handle = {};
  }
}

void Engine::StopRoutine(RoutineId id) {
  for (RunningRoutine& r : routines_)
    if (r.id == id) EndRoutine(r);
}

void Engine::StopRoutinesOf(const Behaviour& owner) {
  for (RunningRoutine& r : routines_)
    if (r.owner.get() == &owner) EndRoutine(r);
}

void Engine::KillRoutinesOnObject(const GameObject& object) {
  for (RunningRoutine& r : routines_)
    if (r.object == &object) EndRoutine(r);
}

bool Engine::RoutineReady(Routine::Handle h) {
  auto& p = h.promise();
  switch (p.wait) {
    case Routine::WaitKind::None: return true;
    case Routine::WaitKind::Seconds: return clock_.time >= p.until;
    case Routine::WaitKind::RealSeconds: return clock_.unscaledTime >= p.until;
    case Routine::WaitKind::Frame: return clock_.frameCount > p.frame;
    case Routine::WaitKind::Until: return !p.condition || p.condition();
    case Routine::WaitKind::Child: {
      Routine::Handle child = p.child;
      if (!child.done() && RoutineReady(child)) {
        child.promise().wait = Routine::WaitKind::None;
        child.resume();
      }
      return child.done();
    }
  }
  return true;
}

void Engine::RunCallsAndRoutines() {
  // Delayed calls due now, earliest first. A call may schedule others; they wait for a later pass.
  std::vector<PendingCall>& due = dueCalls_;
  due.clear();
  for (PendingCall& c : calls_)
    if (c.due <= clock_.time) due.push_back(std::move(c));
  if (!due.empty()) {
    std::erase_if(calls_, [&](const PendingCall& c) { return c.due <= clock_.time; });
    // Earliest first, ties in scheduling order. An insertion sort: stable without the buffer
    // std::stable_sort takes, and a frame rarely has more than a couple of calls due.
    for (size_t i = 1; i < due.size(); ++i)
      for (size_t k = i; k > 0 && due[k].due < due[k - 1].due; --k) std::swap(due[k], due[k - 1]);
    for (PendingCall& c : due) {
      Behaviour* target = c.target.get();
      if (!target || target->gameObject().pendingDestroy()) continue;
      CallGuarded("Invoke", *target, [&] { (*c.fn)(*target, {}); });
      if (c.repeat > 0 && c.target) {
        c.due += c.repeat;
        calls_.push_back(std::move(c));
      }
    }
    due.clear();
  }
  std::erase_if(calls_, [](const PendingCall& c) { return !c.target; });

  const size_t count = routines_.size();
  for (size_t i = 0; i < count; ++i) {
    Routine::Handle h = routines_[i].handle;
    if (!h || !routines_[i].owner) continue;
    ++routineDepth_;
    const bool ready = !h.done() && RoutineReady(h);  // may resume awaited inner routines
    --routineDepth_;
    if (!ready || !routines_[i].owner) continue;
    h.promise().wait = Routine::WaitKind::None;
    ++routineDepth_;
    h.resume();
    --routineDepth_;
    if (h.promise().error) {
      Guarded([&] { return "Routine of " + routines_[i].object->name(); },
                      [&] { std::rethrow_exception(h.promise().error); });
      routines_[i].owner.reset();
    }
  }
  // End finished and stopped routines here, where none of them is running.
  for (RunningRoutine& r : routines_) {
    if (r.handle && (r.handle.done() || !r.owner)) {
      r.handle.destroy();
      r.handle = {};
    }
  }
  std::erase_if(routines_, [](const RunningRoutine& r) { return !r.handle; });
}

// ---- shorthands ----
GameObject* Find(std::string_view name) { return Engine::Current().Find(name); }
GameObject* FindWithTag(std::string_view tag) { return Engine::Current().FindWithTag(tag); }
std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) {
  return Engine::Current().FindGameObjectsWithTag(tag);
}
GameObject& Instantiate(const Prefab& prefab, const glm::vec3& position, const glm::quat& rotation,
                        GameObject* parent) {
  return Engine::Current().Instantiate(prefab, position, rotation, parent);
}
GameObject& Instantiate(const Prefab& prefab, GameObject* parent) {
  return Engine::Current().Instantiate(prefab, parent);
}
void Destroy(GameObject& object, float delay) { Engine::Current().Destroy(object, delay); }
void DontDestroyOnLoad(GameObject& object) { Engine::Current().DontDestroyOnLoad(object); }

}  // namespace engine
