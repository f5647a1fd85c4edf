#pragma once
// Scenes: registered builders that make a scene's objects. A builder is a coroutine that reports its
// progress as it works, so a background load shows real progress:
//
//   engine::SceneBuild BuildLobby(engine::Engine& e) {
//     ... make the first half of the objects ...
//     co_yield 0.5f;          // half done; a background load gives the frame back here
//     ... the rest ...
//   }
//
// Loading in the background reports 0 to 0.9 while the builder works and holds at 0.9 until
// activation is allowed; activation then replaces the current scene, sparing the survivors.

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace engine {

class Engine;

class SceneBuild {
 public:
  struct promise_type {
    float progress = 0;
    std::exception_ptr error;
    SceneBuild get_return_object() {
      return SceneBuild(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    std::suspend_always yield_value(float p) noexcept {
      progress = p;
      return {};
    }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  SceneBuild() = default;
  explicit SceneBuild(Handle h) : handle_(h) {}
  SceneBuild(SceneBuild&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  SceneBuild& operator=(SceneBuild&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~SceneBuild() {
    if (handle_) handle_.destroy();
  }

  // Runs the builder to its next report; false once it has finished.
  bool Step() {
    if (!handle_ || handle_.done()) return false;
    handle_.resume();
    if (handle_.promise().error) std::rethrow_exception(handle_.promise().error);
    return !handle_.done();
  }
  [[nodiscard]] float progress() const { return handle_ ? handle_.promise().progress : 1.0f; }
  [[nodiscard]] bool done() const { return !handle_ || handle_.done(); }

 private:
  Handle handle_;
};

using SceneBuilder = std::function<SceneBuild(Engine&)>;

// A scene of objects; the engine owns it. Objects of a scene that is still being built get no calls
// and are not found until the scene is activated.
class Scene {
 public:
  Scene(std::string name, int id) : name_(std::move(name)), id_(id) {}
  [[nodiscard]] const std::string& name() const { return name_; }
  [[nodiscard]] int id() const { return id_; }
  [[nodiscard]] bool live() const { return live_; }

 private:
  friend class Engine;
  std::string name_;
  int id_;
  bool live_ = false;
};

// The handle of a background load.
class SceneLoad {
 public:
  [[nodiscard]] float progress() const { return progress_; }
  [[nodiscard]] bool isDone() const { return done_; }
  [[nodiscard]] const std::string& sceneName() const { return name_; }
  bool allowSceneActivation = false;

 private:
  friend class Engine;
  std::string name_;
  float progress_ = 0;
  bool done_ = false;
  bool failed_ = false;
  SceneBuild build_;
  Scene* scene_ = nullptr;
};

}  // namespace engine
