#pragma once
// Ref<T>: a safe reference to a scene object or component. It reads as null once the target has been
// destroyed (at the end of the frame in which Destroy was called), so game code can always ask
// "does the coin object still exist?" without keeping a dangling pointer.

#include <memory>

#include "engine/core/object.h"

namespace engine {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor): reads like a pointer
  Ref(T* target) : handle_(target ? target->handle() : nullptr) {}  // NOLINT
  Ref(T& target) : handle_(target.handle()) {}                      // NOLINT

  template <class U>
    requires std::is_base_of_v<T, U>
  Ref(const Ref<U>& other) : Ref(other.get()) {}  // NOLINT

  [[nodiscard]] T* get() const {
    if (!handle_ || !handle_->object) return nullptr;
    return static_cast<T*>(handle_->object);
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }
  void reset() { handle_.reset(); }

 private:
  std::shared_ptr<detail::Handle> handle_;
};

}  // namespace engine
