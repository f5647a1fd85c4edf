#pragma once
// The game's theme, one table of colours and sizes: the UI kit's own (engine/ui/ui_theme.h: panels,
// actions, text, the dimmer, radii, type sizes) and the game's currencies on top. Game code reads
// every colour and size through widgets::theme.

#include <glm/glm.hpp>

#include "engine/ui/ui_theme.h"

namespace widgets::theme {

using namespace engine::ui::theme;

inline constexpr glm::vec4 kGold{1.0f, 0.80f, 0.25f, 1.0f};     // coins
inline constexpr glm::vec4 kGem{0.45f, 0.90f, 1.0f, 1.0f};      // gems
inline constexpr glm::vec4 kScore{0.55f, 0.85f, 1.0f, 1.0f};    // the run's score
inline constexpr glm::vec4 kEnergy{0.55f, 0.95f, 0.45f, 1.0f};  // energy
inline constexpr glm::vec4 kChip{0.05f, 0.06f, 0.10f, 0.72f};   // counters over the 3D scene
inline constexpr glm::vec4 kGlow{1.0f, 0.78f, 0.3f, 0.45f};     // behind rare items

inline constexpr float kChipRadius = 44.0f;
inline constexpr float kCardRadius = 48.0f;

}  // namespace widgets::theme
