#pragma once
// The game's theme, one table of colours and sizes: the UI kit's own (engine/ui/ui_theme.h: panels,
// actions, text, the dimmer, radii, type sizes) and the game's currencies on top. Game code reads
// every colour and size through widgets::theme.

#include <glm/glm.hpp>

#include "engine/ui/ui_theme.h"

namespace widgets::theme {

using namespace engine::ui::theme;

inline constexpr glm::vec4 kGold{1.0f, 0.80f, 0.25f, 1.0f};  // coins
inline constexpr glm::vec4 kGem{0.45f, 0.90f, 1.0f, 1.0f};   // gems

}  // namespace widgets::theme
