#pragma once
// UiEvent: the listeners of a control's event (a button's click, a slider's value changed).
//
//   button.onClick.AddListener([this] { GetGoButton(); });
//   button.onClick.AddListener(*this, [this] { GetGoButton(); });  // skipped once *this is destroyed
//
// Invoke calls the listeners in the order they were added, over a snapshot: a listener may add or
// remove listeners, which takes effect from the next Invoke. A listener that throws is logged as an
// error and the others still run.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/guarded.h"
#include "engine/core/ref.h"

namespace engine::ui {

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  // Returns an id for RemoveListener.
  int AddListener(Listener listener) { return Add(std::move(listener), nullptr); }
  // The listener is skipped (and dropped) once `owner` has been destroyed.
  int AddListener(Component& owner, Listener listener) { return Add(std::move(listener), &owner); }
  void RemoveListener(int id) { std::erase_if(entries_, [id](const Entry& e) { return e.id == id; }); }
  void RemoveAllListeners() { entries_.clear(); }
  [[nodiscard]] std::size_t listenerCount() const { return entries_.size(); }

  void Invoke(Args... args) {
    std::erase_if(entries_, [](const Entry& e) { return e.owned && !e.owner; });
    const std::vector<Entry> snapshot = entries_;
    for (const Entry& e : snapshot) {
      if (e.owned && !e.owner) continue;
      Guarded("A UI event listener failed", [&] { e.listener(args...); });
    }
  }

 private:
  struct Entry {
    int id;
    Listener listener;
    Ref<Component> owner;
    bool owned;
  };
  int Add(Listener listener, Component* owner) {
    entries_.push_back({nextId_, std::move(listener), Ref<Component>(owner), owner != nullptr});
    return nextId_++;
  }
  std::vector<Entry> entries_;
  int nextId_ = 1;
};

}  // namespace engine::ui
