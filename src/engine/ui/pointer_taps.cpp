#include "engine/ui/pointer_taps.h"

#include "engine/input/input_system.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

Finger::Finger(Engine& engine) : engine_(engine) {
  hook_ = engine_.AddPhaseHook(Phase::EndOfFrame, [this] {
    if (taps_.empty()) return;
    // The mouse's button, not a touch: a touch screen's pointer is only there while it presses, and
    // the same hand also turns the wheel over lists.
    ScriptedInputSource& script = engine_.Service<InputSystem>().script();
    script.PressPointer(taps_.front(), PointerDevice::Mouse);
    script.ReleasePointer(PointerDevice::Mouse);
    taps_.pop_front();
  });
}

Finger::~Finger() { engine_.RemovePhaseHook(hook_); }

void TapAt(Engine& engine, glm::vec2 pixels) { engine.Service<Finger>().Tap(pixels); }

void TapOn(Engine& engine, GameObject& element) {
  const RectTransform* rect = element.GetComponent<RectTransform>();
  if (rect == nullptr) return;
  const Rect r = rect->worldRect();
  TapAt(engine, {r.x + r.width * 0.5F, r.y + r.height * 0.5F});
}

}  // namespace engine::ui
