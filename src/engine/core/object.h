#pragma once
// Base of everything a safe reference can point at: scene objects and their components.
//
// Each object owns a small shared handle. References (Ref<T>) hold the handle, not the object, so when
// the object is destroyed the handle is cleared and every reference reads null from then on.

#include <memory>

namespace engine {

namespace detail {
class ObjectBase;
struct Handle {
  ObjectBase* object = nullptr;
};
}  // namespace detail

namespace detail {
class ObjectBase {
 public:
  ObjectBase() : handle_(std::make_shared<Handle>(Handle{this})) {}
  virtual ~ObjectBase() { handle_->object = nullptr; }
  ObjectBase(const ObjectBase&) = delete;
  ObjectBase& operator=(const ObjectBase&) = delete;

  [[nodiscard]] const std::shared_ptr<Handle>& handle() const { return handle_; }

 private:
  std::shared_ptr<Handle> handle_;
};
}  // namespace detail

}  // namespace engine
