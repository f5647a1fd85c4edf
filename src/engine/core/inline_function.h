#pragma once
// InlineFunction: a move-only callable like std::function that keeps a callable of up to `Room` bytes
// (a lambda holding a few references, a value or two) inside itself, so making one takes no heap;
// a bigger one goes to the heap as std::function's would. For callbacks made again and again in
// steady frames (the tweens' steps and completions).
//
//   engine::InlineFunction<void(float)> apply = [ref, to](float t) { ... };
//   if (apply) apply(0.5f);
//
// An empty std::function or a null function pointer makes an empty InlineFunction.

#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <class Signature, std::size_t Room = 48>
class InlineFunction;

template <class R, class... Args, std::size_t Room>
class InlineFunction<R(Args...), Room> {
 public:
  static constexpr std::size_t kRoom = Room;  // a callable of up to this many bytes takes no heap

  InlineFunction() noexcept = default;
  InlineFunction(std::nullptr_t) noexcept {}  // NOLINT: as std::function's
  template <class F, class D = std::decay_t<F>,
            class = std::enable_if_t<!std::is_same_v<D, InlineFunction> && std::is_invocable_r_v<R, D&, Args...>>>
  InlineFunction(F&& f) {  // NOLINT: as std::function's
    if constexpr (std::is_constructible_v<bool, const D&>) {
      if (!static_cast<bool>(f)) return;
    }
    if constexpr (kFitsInside<D>) {
      ::new (static_cast<void*>(room_)) D(std::forward<F>(f));
      ops_ = &kInsideOps<D>;
    } else {
      ::new (static_cast<void*>(room_)) D*(new D(std::forward<F>(f)));
      ops_ = &kOutsideOps<D>;
    }
  }
  InlineFunction(InlineFunction&& other) noexcept { TakeFrom(other); }
  InlineFunction& operator=(InlineFunction&& other) noexcept {
    if (this != &other) {
      reset();
      TakeFrom(other);
    }
    return *this;
  }
  InlineFunction& operator=(std::nullptr_t) noexcept {
    reset();
    return *this;
  }
  InlineFunction(const InlineFunction&) = delete;
  InlineFunction& operator=(const InlineFunction&) = delete;
  ~InlineFunction() { reset(); }

  void reset() noexcept {
    if (ops_ != nullptr) ops_->destroy(room_);
    ops_ = nullptr;
  }
  explicit operator bool() const noexcept { return ops_ != nullptr; }
  R operator()(Args... args) const {
    if (ops_ == nullptr) throw std::bad_function_call();
    return ops_->invoke(room_, std::forward<Args>(args)...);
  }

 private:
  struct Ops {
    R (*invoke)(void* room, Args&&... args);
    void (*moveTo)(void* from, void* to) noexcept;  // and destroys `from`
    void (*destroy)(void* room) noexcept;
  };
  template <class D>
  static constexpr bool kFitsInside =
      sizeof(D) <= Room && alignof(D) <= alignof(std::max_align_t) && std::is_nothrow_move_constructible_v<D>;
  template <class D>
  static constexpr Ops kInsideOps{
      [](void* room, Args&&... args) -> R { return std::invoke(*static_cast<D*>(room), std::forward<Args>(args)...); },
      [](void* from, void* to) noexcept {
        ::new (to) D(std::move(*static_cast<D*>(from)));
        static_cast<D*>(from)->~D();
      },
      [](void* room) noexcept { static_cast<D*>(room)->~D(); }};
  template <class D>
  static constexpr Ops kOutsideOps{
      [](void* room, Args&&... args) -> R { return std::invoke(**static_cast<D**>(room), std::forward<Args>(args)...); },
      [](void* from, void* to) noexcept { ::new (to) D*(*static_cast<D**>(from)); },
      [](void* room) noexcept { delete *static_cast<D**>(room); }};

  void TakeFrom(InlineFunction& other) noexcept {
    if (other.ops_ == nullptr) return;
    other.ops_->moveTo(other.room_, room_);
    ops_ = other.ops_;
    other.ops_ = nullptr;
  }

  alignas(std::max_align_t) mutable unsigned char room_[Room];
  const Ops* ops_ = nullptr;
};

}  // namespace engine
