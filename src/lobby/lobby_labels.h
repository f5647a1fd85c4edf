#pragma once
// The lobby's label writing: numbers in plain decimal, "a/b" pairs, and a write that skips a label
// already showing the text (the physics step rewrites the same values fifty times a second).

#include <string>

#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace lobby {

// Writes `value` into the label when it is wired and shows something else.
inline void WriteLabel(const engine::Ref<engine::ui::Text>& label, const std::string& value) {
  if (label && label->text() != value) label->SetText(value);
}

// "3/5".
[[nodiscard]] inline std::string Fraction(int value, int maximum) {
  return std::to_string(value) + "/" + std::to_string(maximum);
}

}  // namespace lobby
