#pragma once
// Behaviour: a component with game logic. Besides the component lifecycle it gets
//   Start        once, before its first FixedUpdate or Update
//   FixedUpdate  every fixed physics step (0.02 s of scaled time)
//   Update       every frame
//   LateUpdate   every frame, after tweens
// but only while enabled and on a shown object.
//
// Delayed calls (Invoke, InvokeRepeating) name an operation of the behaviour's table (message.h); they
// run on scaled time, fire even while the behaviour is disabled, and end with its object.
// Routines (StartCoroutine) keep running while it is disabled and stop when its object is hidden or
// destroyed.

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/message.h"
#include "engine/core/routine.h"

namespace engine {

class Behaviour : public Component {
 public:
  virtual void Start() {}
  // A collider or character mover of this object touched a trigger volume, or this object's trigger
  // was entered; `other` is the object on the other side. Once per entry.
  virtual void OnTriggerEnter(GameObject& other) { (void)other; }

  // The table of operations callable by name; empty unless the class lists some.
  [[nodiscard]] virtual const Operations& operations() const;

  void Invoke(std::string_view operation, float delaySeconds);
  void InvokeRepeating(std::string_view operation, float delaySeconds, float repeatSeconds);
  [[nodiscard]] bool IsInvoking(std::string_view operation) const;

  // Runs the routine at once up to its first wait, then from the engine's frame loop.
  RoutineId StartCoroutine(Routine routine);
  void StopCoroutine(RoutineId id);
  void StopAllCoroutines();

  // Calls an operation of this behaviour by name now. False (and an error line) if it has none.
  bool CallOperation(std::string_view operation, const MessageArg& arg = {});

 private:
  friend class Engine;
  // The frame calls. A class without its own gets these, which note that it has none: the engine's
  // passes step over it from then on. They are private, so no override can call them and be taken
  // for a class without one.
  virtual void FixedUpdate() { lacks_ |= kLacksFixedUpdate; }
  virtual void Update() { lacks_ |= kLacksUpdate; }
  virtual void LateUpdate() { lacks_ |= kLacksLateUpdate; }
  static constexpr unsigned char kLacksFixedUpdate = 1, kLacksUpdate = 2, kLacksLateUpdate = 4;
  unsigned char lacks_ = 0;
  bool started_ = false;
};

}  // namespace engine
