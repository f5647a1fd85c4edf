#pragma once
// GameObject: a scene object. Name, tag, own shown flag (active self), a transform with parent and
// ordered children, and the components it owns. It is shown in the hierarchy (activeInHierarchy) only
// when it and all its parents are shown. Objects are owned by their scene; create them with
// Engine::CreateObject or Instantiate, end them with Destroy (at the end of the frame).

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/component.h"
#include "engine/core/message.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace engine {

class Engine;
class Scene;

class GameObject : public detail::ObjectBase {
 public:
  GameObject(Engine& engine, Scene& scene, std::string name);
  ~GameObject() override;

  [[nodiscard]] const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  [[nodiscard]] const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  [[nodiscard]] bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  [[nodiscard]] int layer() const { return layer_; }
  void SetLayer(int layer) {
    if (layer == layer_) return;
    layer_ = layer;
    transform_.TellWatchers();
  }

  [[nodiscard]] bool activeSelf() const { return activeSelf_; }
  [[nodiscard]] bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  [[nodiscard]] Transform& transform() { return transform_; }
  [[nodiscard]] const Transform& transform() const { return transform_; }
  [[nodiscard]] Engine& engine() const { return *engine_; }
  [[nodiscard]] Scene& scene() const { return *scene_; }
  // Destroy has been called on it (or an ancestor) and it goes at the end of the frame.
  [[nodiscard]] bool pendingDestroy() const { return pendingDestroy_; }

  // Adds a component; its Awake and OnEnable run at once if the object is shown in a running scene,
  // after the whole template when made by Instantiate, or at its first showing otherwise.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    Attach(std::move(component));
    return ref;
  }

  // Answers are remembered (a few types per object, until a component is added or destroyed): the
  // UI asks every element for its canvas, mask and layout every frame, and a type test that fails is
  // the slow kind.
  // Changes whenever a component is added or destroyed: a system that keeps pointers to an object's
  // components compares it to know they still stand.
  [[nodiscard]] std::uint32_t componentsVersion() const { return componentsVersion_; }

  template <class T>
  [[nodiscard]] T* GetComponent() const {
    const std::type_info* type = &typeid(T);
    for (const Lookup& l : lookups_)
      if (l.type == type && l.version == componentsVersion_) return static_cast<T*>(l.found);
    T* found = nullptr;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) {
        found = t;
        break;
      }
    Lookup& slot = lookups_[nextLookup_++ % lookups_.size()];
    slot = {type, componentsVersion_, found};
    return found;
  }
  template <class T>
  [[nodiscard]] std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
    return out;
  }
  // Calls f(T&) for each live component of type T, in order, without the copy GetComponents makes (for
  // systems that walk objects every frame). The list is read afresh at every step, so f may add components.
  template <class T, class F>
  void ForEachComponent(F&& f) const {
    for (size_t i = 0; i < components_.size(); ++i)
      if (auto* t = dynamic_cast<T*>(components_[i].get()); t && !components_[i]->destroyed_) f(*t);
  }
  // The same for a walk that comes by every frame (the UI's): which components are of type T is
  // remembered until the object's components change, sparing the type tests. One type is remembered per
  // object (asking for another forgets it); f must not add components to this object.
  template <class T, class F>
  void ForEachComponentKept(F&& f) const {
    const std::type_info* type = &typeid(T);
    if (kept_.type != type || kept_.version != componentsVersion_) {
      kept_ = Kept{type, componentsVersion_};
      for (const auto& c : components_) {
        auto* t = dynamic_cast<T*>(c.get());
        if (t == nullptr || c->destroyed_) continue;
        if (kept_.count == kept_.found.size()) {
          kept_.type = nullptr;  // more than fit: not kept, read the list each time
          break;
        }
        kept_.found[kept_.count++] = {t, c.get()};
      }
      if (kept_.type == nullptr) {
        ForEachComponent<T>(f);
        return;
      }
    }
    for (std::size_t i = 0; i < kept_.count; ++i)
      if (!kept_.found[i].second->destroyed_) f(*static_cast<T*>(kept_.found[i].first));
  }
  // Depth first, this object first. Hidden objects are skipped unless includeHidden.
  template <class T>
  [[nodiscard]] T* GetComponentInChildren(bool includeHidden = false) const {
    if (!includeHidden && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.children())
      if (T* t = child->gameObject().GetComponentInChildren<T>(includeHidden)) return t;
    return nullptr;
  }
  template <class T>
  [[nodiscard]] std::vector<T*> GetComponentsInChildren(bool includeHidden = false) const {
    std::vector<T*> out;
    CollectInChildren(out, includeHidden);
    return out;
  }
  template <class T>
  [[nodiscard]] T* GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
      if (T* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
  }

  [[nodiscard]] const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Calls the named operation on every behaviour of this object that has it (disabled ones too).
  // Logs an error if none has it.
  void SendMessage(std::string_view operation, const MessageArg& arg = {});

 private:
  friend class Engine;
  friend class Transform;
  void Attach(std::unique_ptr<Component> component);
  void ParentChanged();
  // The list of live components changed: remembered lookups no longer hold.
  void ComponentsChanged() { ++componentsVersion_; }
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeHidden) const {
    if (!includeHidden && !activeInHierarchy_) return;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (Transform* child : transform_.children())
      child->gameObject().CollectInChildren(out, includeHidden);
  }

  Engine* engine_;
  Scene* scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool pendingDestroy_ = false;
  size_t slot_ = 0;  // index in the engine's object list
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  struct Lookup {
    const std::type_info* type = nullptr;
    std::uint32_t version = 0;
    void* found = nullptr;  // the T* of that type, or null for none
  };
  std::uint32_t componentsVersion_ = 1;  // lookups start out stale (version 0)
  mutable std::array<Lookup, 6> lookups_{};
  mutable std::uint32_t nextLookup_ = 0;
  struct Kept {
    const std::type_info* type = nullptr;
    std::uint32_t version = 0;
    std::size_t count = 0;
    std::array<std::pair<void*, const Component*>, 4> found{};  // the T* and its component
  };
  mutable Kept kept_;
};

// Here, where a game object is complete, so that the frame's passes (which ask it of every behaviour)
// inline it.
inline bool Component::isActiveAndEnabled() const {
  return enabled_ && awoken_ && !destroyed_ && owner_->activeInHierarchy();
}

}  // namespace engine
