#pragma once
// Engine: owns the scenes and their objects, the clock, the delayed calls and routines, the services
// (physics world, renderer, tweens ...) and runs one frame at a time in this order:
//
//   input phase → physics steps due (each: FixedUpdate, then the physics-step phase: transforms into
//   the collision world, trigger contacts) → Update → delayed calls and routines due → tween phase →
//   LateUpdate → render phase → end of frame: destruction, background loads, scene activation.
//
// Work scheduled during a pass (new objects, new routines) takes part from the next pass on.
// Exactly one Engine is current at a time (Engine::Current); the static helpers (Time, Random, Find...)
// use it.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

namespace engine {

enum class Phase { Input, PhysicsStep, Tweens, Render, EndOfFrame };

// A per-engine subsystem reached through Engine::Service<T>(); T derives from EngineService and is
// constructible from Engine&. Made on first use, destroyed after
// every object, in reverse order of creation.
class EngineService {
 public:
  virtual ~EngineService() = default;
};

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  [[nodiscard]] static Engine& Current();
  [[nodiscard]] static bool HasCurrent();

  // ---- frames ----
  // Runs one frame of `realSeconds` of unscaled time.
  void Frame(float realSeconds);
  [[nodiscard]] Clock& clock() { return clock_; }
  [[nodiscard]] const Clock& clock() const { return clock_; }
  std::mt19937& random() { return random_; }

  // Adds work to a phase of every frame; returns an id for RemovePhaseHook.
  int AddPhaseHook(Phase phase, std::function<void()> hook);
  void RemovePhaseHook(int id);

  template <class T>
  T& Service() {
    const std::size_t slot = ServiceSlot<T>();
    if (slot < knownServices_.size() && knownServices_[slot] != nullptr) return static_cast<T&>(*knownServices_[slot]);
    auto it = services_.find(typeid(T));
    if (it != services_.end()) {
      RememberService(slot, it->second.get());
      return static_cast<T&>(*it->second);
    }
    auto made = std::make_unique<T>(*this);
    T& ref = *made;
    services_.emplace(typeid(T), std::move(made));
    serviceOrder_.push_back(typeid(T));
    RememberService(slot, &ref);
    return ref;
  }
  template <class T>
  [[nodiscard]] T* FindService() {
    const std::size_t slot = ServiceSlot<T>();
    if (slot < knownServices_.size() && knownServices_[slot] != nullptr) return static_cast<T*>(knownServices_[slot]);
    auto it = services_.find(typeid(T));
    if (it == services_.end()) return nullptr;
    RememberService(slot, it->second.get());
    return static_cast<T*>(it->second.get());
  }

  // ---- objects ----
  // A new object in the scene being built, else the current scene; at the top level without a parent.
  GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
  GameObject& Instantiate(const Prefab& prefab, GameObject* parent = nullptr);
  GameObject& Instantiate(const Prefab& prefab, const glm::vec3& position, const glm::quat& rotation,
                          GameObject* parent = nullptr);
  // Ends the object (with its children) or component at the end of this frame, or after `delay`
  // seconds of scaled time.
  void Destroy(GameObject& object, float delay = 0);
  void Destroy(Component& component);
  // A top-level object that survives scene loads.
  void DontDestroyOnLoad(GameObject& object);

  // Shown objects only, in creation order.
  [[nodiscard]] GameObject* Find(std::string_view name) const;
  [[nodiscard]] GameObject* FindWithTag(std::string_view tag) const;
  [[nodiscard]] std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  // Every object of the running scenes, shown or hidden (engine systems walk this).
  template <class F>
  void ForEachObject(F&& f) const {
    for (const auto& o : objects_)
      if (o && !o->pendingDestroy_ && o->scene_->live_) f(*o);
  }
  [[nodiscard]] size_t objectCount() const { return objects_.size(); }
  // How many objects were ever made: unlike the count, it changes with every object made, even in a frame
  // whose end takes another one away.
  [[nodiscard]] std::uint64_t objectsMade() const { return objectsMade_; }

  // Lifecycle calls of objects made inside a batch wait until the batch ends (templates, builders).
  void BeginBatch() { ++batchDepth_; }
  void EndBatch();

  // ---- scenes ----
  void RegisterScene(const std::string& name, SceneBuilder builder);
  [[nodiscard]] bool HasScene(const std::string& name) const;
  // Builds the scene now and makes it current (used at start-up and by tests).
  bool LoadSceneNow(const std::string& name);
  // Replaces the current scene at the end of this frame.
  void LoadScene(const std::string& name);
  // Builds the scene a step per frame; activation when allowed. Null if no such scene.
  std::shared_ptr<SceneLoad> LoadSceneAsync(const std::string& name);
  [[nodiscard]] Scene* currentScene() const { return current_; }
  [[nodiscard]] const std::string& currentSceneName() const;

  // ---- delayed calls and routines (used by Behaviour) ----
  void ScheduleCall(Behaviour& target, std::string_view operation, float delay, float repeat);
  [[nodiscard]] bool IsScheduled(const Behaviour& target, std::string_view operation) const;
  RoutineId StartRoutine(Behaviour& owner, Routine routine);
  void StopRoutine(RoutineId id);
  void StopRoutinesOf(const Behaviour& owner);
  [[nodiscard]] size_t pendingCallCount() const { return calls_.size(); }
  [[nodiscard]] size_t routineCount() const { return routines_.size(); }

  // Quitting: the main loop checks this after every frame.
  void Quit() { quitRequested_ = true; }
  [[nodiscard]] bool quitRequested() const { return quitRequested_; }

 private:
  friend class GameObject;
  friend class Component;
  friend class Transform;

  struct PendingCall {
    Ref<Behaviour> target;
    const OperationFn* fn;
    std::string_view name;  // the table's own name of the operation: no copy per call
    double due;
    float repeat;  // 0: once
    GameObject* owner;
  };
  struct RunningRoutine {
    RoutineId id;
    Ref<Behaviour> owner;
    GameObject* object;
    Routine::Handle handle;
  };
  struct DelayedDestroy {
    Ref<GameObject> object;
    double due;
  };
  struct Hook {
    int id;
    std::function<void()> fn;
  };

  Scene& NewScene(const std::string& name);
  Scene& TargetScene();
  void RunPhase(Phase phase);
  void RunFixedStep();
  void RunUpdates();
  void RunLateUpdates();
  void RunCallsAndRoutines();
  bool RoutineReady(Routine::Handle h);
  void EndOfFrame();
  void DestroyNow(GameObject& object);
  void DestroyComponentNow(Component& component);
  void ActivateScene(Scene& scene);
  void DestroySceneObjects(Scene& scene);
  void Compact();

  // Lifecycle helpers.
  void OnAttached(Component& component);
  void TryAwake(Component& component);
  void Enable(Component& component);
  void Disable(Component& component);
  void ShownChanged(GameObject& root);  // recompute activeInHierarchy below root and notify
  void RefreshShown(GameObject& object, bool parentShown, std::vector<GameObject*>& changed);
  void KillRoutinesOnObject(const GameObject& object);
  void EndRoutine(RunningRoutine& r);
  void StartIfNeeded(Behaviour& b);

  Clock clock_;
  std::mt19937 random_;
  double fixedAccumulator_ = 0;

  std::vector<std::unique_ptr<Scene>> scenes_;
  Scene* survivors_ = nullptr;
  Scene* current_ = nullptr;
  Scene* building_ = nullptr;
  int nextSceneId_ = 0;
  std::unordered_map<std::string, SceneBuilder> builders_;
  std::vector<std::shared_ptr<SceneLoad>> loads_;
  std::string pendingLoad_;

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Behaviour*> behaviours_;
  // One bit per slot of behaviours_: set for every behaviour that may take part in the frame's passes
  // (a superset: set whenever one is added, awoken, enabled or shown; cleared when a pass finds it out),
  // so the passes step over the many hidden ones (pooled track objects, closed windows) without a look.
  std::vector<std::uint64_t> mayTakePart_;
  std::uint64_t takePartMarks_ = 0;  // counts the changes to mayTakePart_ other than ruling out
  void MayTakePart(const Component& c);
  // Per pass (FixedUpdate, Update, LateUpdate: 0, 1, 2), a bit per slot of behaviours_ whose class has
  // no call of the pass's own (known after its first call): the pass steps over it without a look.
  std::array<std::vector<std::uint64_t>, 3> lacking_;
  // The flag a behaviour sets on itself when it has no call of the pass's own, by pass.
  static constexpr unsigned char kPassLacks[3] = {Behaviour::kLacksFixedUpdate, Behaviour::kLacksUpdate,
                                                  Behaviour::kLacksLateUpdate};
  void NoteLacking(std::size_t pass, std::size_t slot);
  template <std::size_t kPass, class Call>
  void ForEachCandidate(Call call);
  void RuleOut(std::size_t slot) { mayTakePart_[slot >> 6] &= ~(std::uint64_t{1} << (slot & 63)); }
  bool needsCompact_ = false;
  std::uint64_t objectsMade_ = 0;
  std::vector<Component*> awaitingBatch_;
  int batchDepth_ = 0;
  std::vector<Ref<GameObject>> destroyQueue_;
  std::vector<Ref<Component>> componentDestroyQueue_;
  std::vector<Ref<GameObject>> destroyingObjects_;        // the queue's contents while they are destroyed
  std::vector<Ref<Component>> destroyingComponents_;
  std::vector<GameObject*> destroyMarking_;               // Destroy's and DestroyNow's walk down the children
  std::vector<GameObject*> destroyOrder_;                 // DestroyNow's objects, parents first
  int destroyNowDepth_ = 0;
  std::vector<DelayedDestroy> delayedDestroys_;

  std::vector<PendingCall> calls_;
  std::vector<PendingCall> dueCalls_;      // the calls of this frame's pass, kept for its storage
  std::vector<GameObject*> shownChanged_;  // a stack: a shown-change callback may show or hide others
  std::vector<RunningRoutine> routines_;
  RoutineId nextRoutineId_ = 1;
  int routineDepth_ = 0;  // > 0 while a routine runs

  // Each phase's hooks, in the order added: a phase walks only its own.
  static constexpr std::size_t kPhases = static_cast<std::size_t>(Phase::EndOfFrame) + 1;
  std::array<std::vector<Hook>, kPhases> hooks_;
  int nextHookId_ = 1;
  std::unordered_map<std::type_index, std::unique_ptr<EngineService>> services_;
  std::vector<std::type_index> serviceOrder_;
  // Services some frames reach hundreds of times: by a number per service type, so that a lookup is an
  // index instead of hashing and comparing the type's name. Emptied before the services go.
  template <class T>
  static std::size_t ServiceSlot() {
    static const std::size_t slot = NewServiceSlot();
    return slot;
  }
  static std::size_t NewServiceSlot();
  void RememberService(std::size_t slot, EngineService* service);
  std::vector<EngineService*> knownServices_;
  bool destroyingServices_ = false;
  bool quitRequested_ = false;
};

// Shorthands on the current engine, as game code reads best.
GameObject* Find(std::string_view name);
GameObject* FindWithTag(std::string_view tag);
std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
GameObject& Instantiate(const Prefab& prefab, const glm::vec3& position, const glm::quat& rotation,
                        GameObject* parent = nullptr);
GameObject& Instantiate(const Prefab& prefab, GameObject* parent = nullptr);
void Destroy(GameObject& object, float delay = 0);
void DontDestroyOnLoad(GameObject& object);

}  // namespace engine
