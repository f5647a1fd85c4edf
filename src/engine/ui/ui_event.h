#pragma once
// UiEvent: the listeners of a control's event (a button's click, a slider's value changed).
//
//   button.onClick.AddListener([this] { GetGoButton(); });
//   button.onClick.AddListener(*this, [this] { GetGoButton(); });  // skipped once *this is destroyed
//
// Invoke calls the listeners in the order they were added: a listener may add or remove listeners,
// which takes effect from the next Invoke (the listeners of the moment of the call all hear it). A
// listener that throws is logged as an error and the others still run.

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
  void RemoveListener(int id) {
    if (!invoking_) {
      std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
      return;
    }
    for (Entry& e : entries_)
      if (e.id == id) e.removed = true;
    std::erase_if(added_, [id](const Entry& e) { return e.id == id; });
  }
  void RemoveAllListeners() {
    if (!invoking_) {
      entries_.clear();
      return;
    }
    for (Entry& e : entries_) e.removed = true;
    added_.clear();
  }
  [[nodiscard]] std::size_t listenerCount() const {
    std::size_t count = added_.size();
    for (const Entry& e : entries_) count += e.removed ? 0 : 1;
    return count;
  }

  // The listeners are called where they stand (a copy of them would take the heap at every tap): while
  // they run, additions wait in a list of their own and removals only mark, both settled at the end.
  void Invoke(Args... args) {
    if (invoking_) {
      InvokeSnapshot(args...);  // the event invoked again from one of its listeners
      return;
    }
    std::erase_if(entries_, [](const Entry& e) { return e.owned && !e.owner; });
    invoking_ = true;
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
      const Entry& e = entries_[i];
      if (e.owned && !e.owner) continue;
      Guarded("A UI event listener failed", [&] { e.listener(args...); });
    }
    invoking_ = false;
    std::erase_if(entries_, [](const Entry& e) { return e.removed; });
    for (Entry& e : added_) entries_.push_back(std::move(e));
    added_.clear();
  }

 private:
  struct Entry {
    int id;
    Listener listener;
    Ref<Component> owner;
    bool owned;
    bool removed = false;  // while an invoke runs: gone from the next one
  };
  int Add(Listener listener, Component* owner) {
    (invoking_ ? added_ : entries_).push_back({nextId_, std::move(listener), Ref<Component>(owner), owner != nullptr});
    return nextId_++;
  }
  // The listeners of this moment, over a copy (what was added or removed since the outer invoke began
  // counts here).
  void InvokeSnapshot(Args... args) {
    std::vector<Entry> snapshot;
    for (const Entry& e : entries_)
      if (!e.removed) snapshot.push_back(e);
    snapshot.insert(snapshot.end(), added_.begin(), added_.end());
    for (const Entry& e : snapshot) {
      if (e.owned && !e.owner) continue;
      Guarded("A UI event listener failed", [&] { e.listener(args...); });
    }
  }
  std::vector<Entry> entries_;
  std::vector<Entry> added_;  // during an invoke
  bool invoking_ = false;
  int nextId_ = 1;
};

}  // namespace engine::ui
