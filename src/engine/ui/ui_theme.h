#pragma once
// The UI kit's colours and sizes: low-poly lunar night, one font family, large touch targets. The
// game's own colours (its currencies) sit on top in widgets/theme.h.

#include <glm/glm.hpp>

namespace engine::ui::theme {

inline constexpr glm::vec4 kPanel{0.075f, 0.094f, 0.145f, 0.94f};       // deep slate, nearly opaque
inline constexpr glm::vec4 kPanelRaised{0.13f, 0.16f, 0.23f, 1.0f};     // rows and fields on a panel
inline constexpr glm::vec4 kPanelEdge{0.36f, 0.44f, 0.60f, 0.55f};      // thin outline on panels
inline constexpr glm::vec4 kShadow{0.0f, 0.0f, 0.0f, 0.45f};
inline constexpr glm::vec4 kAccent{1.0f, 0.52f, 0.10f, 1.0f};          // safety orange: primary actions
inline constexpr glm::vec4 kSecondary{0.24f, 0.47f, 0.95f, 1.0f};      // blue: secondary actions
inline constexpr glm::vec4 kTrack{0.05f, 0.06f, 0.09f, 1.0f};           // slider and bar troughs
inline constexpr glm::vec4 kText{0.96f, 0.97f, 1.0f, 1.0f};
inline constexpr glm::vec4 kTextMuted{0.64f, 0.69f, 0.80f, 1.0f};
inline constexpr glm::vec4 kTextDark{0.08f, 0.06f, 0.04f, 1.0f};        // on orange and gold
inline constexpr glm::vec4 kDimmer{0.0f, 0.0f, 0.02f, 0.62f};
inline constexpr glm::vec4 kFocusRing{1.0f, 1.0f, 1.0f, 1.0f};          // the game controller's focus

inline constexpr float kRadius = 36.0f;       // corner radius of panels, canvas units
inline constexpr float kButtonRadius = 30.0f;
inline constexpr float kButtonHeight = 150.0f;  // at least 9 mm on a phone
inline constexpr float kTitleSize = 72.0f;
inline constexpr float kBodySize = 48.0f;
inline constexpr float kSmallSize = 38.0f;
inline constexpr float kFocusRingWidth = 12.0f;   // canvas units
inline constexpr float kFocusRingOutset = 16.0f;  // the ring's gap outside its button

}  // namespace engine::ui::theme
