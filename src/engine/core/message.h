#pragma once
// Named operations: the per-class table behind delayed calls (Invoke) and messages (SendMessage).
//
// A behaviour lists the operations that may be called by name:
//
//   const engine::Operations& operations() const override {
//     static const engine::Operations table{
//         {"ChangeLaneEnd", engine::Op(&プレイヤー::ChangeLaneEnd)},
//         {"GameOver", engine::Op(&プレイヤー::GameOver)}};
//     return table;
//   }
//
// An operation takes no argument or one (bool, int, float, string, or a scene object). A message's
// argument is converted where that is lossless in meaning (int to float, float to int is refused).

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

class Behaviour;
class GameObject;

using MessageArg = std::variant<std::monostate, bool, int, float, std::string, GameObject*>;

// Calls an operation; returns false (after nothing happened) if the argument does not fit.
using OperationFn = std::function<bool(Behaviour&, const MessageArg&)>;

namespace detail {
template <class A>
bool ConvertArg(const MessageArg& arg, A& out) {
  using D = std::decay_t<A>;
  if (const D* exact = std::get_if<D>(&arg)) {
    out = *exact;
    return true;
  }
  if constexpr (std::is_same_v<D, float>) {
    if (const int* i = std::get_if<int>(&arg)) {
      out = static_cast<float>(*i);
      return true;
    }
  }
  return false;
}
}  // namespace detail

template <class B>
OperationFn Op(void (B::*method)()) {
  return [method](Behaviour& b, const MessageArg&) {
    (static_cast<B&>(b).*method)();
    return true;
  };
}

template <class B, class A>
OperationFn Op(void (B::*method)(A)) {
  return [method](Behaviour& b, const MessageArg& arg) {
    std::decay_t<A> value{};
    if (!detail::ConvertArg(arg, value)) return false;
    (static_cast<B&>(b).*method)(value);
    return true;
  };
}

class Operations {
 public:
  Operations() = default;
  Operations(std::initializer_list<std::pair<std::string, OperationFn>> entries) : entries_(entries) {}

  [[nodiscard]] const OperationFn* Find(std::string_view name) const {
    const auto* entry = FindEntry(name);
    return entry != nullptr ? &entry->second : nullptr;
  }
  // The entry itself: its name lives as long as the table (delayed calls keep a view of it).
  [[nodiscard]] const std::pair<std::string, OperationFn>* FindEntry(std::string_view name) const {
    for (const auto& entry : entries_)
      if (entry.first == name) return &entry;
    return nullptr;
  }

 private:
  std::vector<std::pair<std::string, OperationFn>> entries_;
};

}  // namespace engine
