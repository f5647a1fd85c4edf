/*
 * Shrinks a label's font until its text fits the rectangle's width, taking the size found in Awake
 * as the ceiling and refitting in LateUpdate.
 */
#include "widgets/fit_text.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace widgets {

void FitTextWidth::Awake() {
  if (auto* text = gameObject().GetComponent<engine::ui::Text>()) largest_ = text->fontSize;
}

void FitTextWidth::LateUpdate() {
  auto* text = gameObject().GetComponent<engine::ui::Text>();
  auto* rect = gameObject().GetComponent<engine::ui::RectTransform>();
  if (text == nullptr || rect == nullptr || largest_ <= 0.0f) return;
  const float width = rect->size().x;
  // A change to fontSize or minimumSize alone does not start a new fit.
  if (text->text() == fitted_ && width == fittedWidth_) return;
  fitted_ = text->text();
  fittedWidth_ = width;
  // Starting from the largest size again lets a shorter text grow back.
  text->fontSize = largest_;
  // Glyph advances scale nearly, not exactly, with the size: shrink again while it still overflows.
  for (int pass = 0; pass < 3 && text->fontSize > minimumSize; ++pass) {
    const float natural = text->PreferredSize().x;
    if (natural <= width || natural <= 0.0f) break;
    // With width 300 and natural width 400, size 60 becomes 45.
    text->fontSize = std::max(minimumSize, text->fontSize * width / natural);
  }
}

}  // namespace widgets
