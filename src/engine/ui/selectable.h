#pragma once
// Selectable: what buttons, sliders and input fields share: the usable flag and the look of each state.
//
// States: normal; highlighted while a mouse hovers; pressed while held down on it; disabled while not
// interactable. The look is laid over every graphic of the control's hierarchy (its background, its
// label, its knob): pressed darkens, disabled greys out and fades, so an unusable control reads as
// such at a glance. Game code sets colours freely; the state look multiplies them.

#include <glm/glm.hpp>

#include "engine/core/behaviour.h"
#include "engine/ui/pointer_events.h"

namespace engine::ui {

class Graphic;

struct StateLook {
  glm::vec4 tint{1.0f};
  float greyOut = 0.0f;
};

struct SelectableLooks {
  StateLook normal{};
  StateLook highlighted{glm::vec4(1.08f, 1.08f, 1.08f, 1.0f), 0.0f};
  StateLook pressed{glm::vec4(0.72f, 0.72f, 0.72f, 1.0f), 0.0f};
  StateLook disabled{glm::vec4(0.62f, 0.62f, 0.66f, 0.55f), 1.0f};
};

class Selectable : public Behaviour,
                   public PointerEnterHandler,
                   public PointerExitHandler,
                   public PointerDownHandler,
                   public PointerUpHandler {
 public:
  enum class State { Normal, Highlighted, Pressed, Disabled };

  SelectableLooks looks;

  // The usable flag. An unusable control ignores the pointer and shows the disabled look.
  [[nodiscard]] bool interactable() const { return interactable_; }
  void SetInteractable(bool on);

  [[nodiscard]] State state() const;
  [[nodiscard]] bool isPressed() const { return pressed_ && interactable_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnPointerEnter(const PointerEventData& event) override;
  void OnPointerExit(const PointerEventData& event) override;
  void OnPointerDown(const PointerEventData& event) override;
  void OnPointerUp(const PointerEventData& event) override;

 // Lays the current state's look over the graphics of this control's hierarchy (also done before
  // every draw, so graphics added later follow).
  void ApplyLook();

 private:
  static void ApplyLookTo(GameObject& object, const StateLook& look);
  bool interactable_ = true;
  bool hovered_ = false;
  bool pressed_ = false;
};

}  // namespace engine::ui
