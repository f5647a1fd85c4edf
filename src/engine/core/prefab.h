#pragma once
// Templates (prefabs): named builder functions that make a fresh hierarchy. The engine creates the
// root object, named after the template, and the builder fills it with components and children.
// Fields of scene objects hold a Prefab the way they hold any other reference wired in the scene.

#include <functional>
#include <memory>
#include <string>

namespace engine {

class GameObject;

class Prefab {
 public:
  using Builder = std::function<void(GameObject& root)>;

  Prefab() = default;
  Prefab(std::string name, Builder builder)
      : def_(std::make_shared<const Def>(Def{std::move(name), std::move(builder)})) {}

  [[nodiscard]] bool valid() const { return static_cast<bool>(def_); }
  explicit operator bool() const { return valid(); }
  [[nodiscard]] const std::string& name() const { return def_->name; }
  void Build(GameObject& root) const { def_->builder(root); }

 private:
  struct Def {
    std::string name;
    Builder builder;
  };
  std::shared_ptr<const Def> def_;
};

}  // namespace engine
