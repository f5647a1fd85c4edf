#pragma once
// Easing curves: each maps progress 0..1 to an eased value that starts at 0 and ends at 1
// (back and elastic curves overshoot in between).

namespace engine {

enum class Ease {
  Default,  // the library's own curve: ease-out quadratic
  Linear,
  OutQuad,
  OutQuint,
  InOutQuint,
  OutBack,
  InOutBack,
  InBack,
  InOutElastic,
  OutBounce,
  OutCirc,
};

[[nodiscard]] float Evaluate(Ease ease, float t);

}  // namespace engine
