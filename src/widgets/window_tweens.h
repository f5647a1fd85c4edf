#pragma once
// The game's window motions, as data for ui::OpenWindow / ui::CloseWindow (engine/ui/window.h): the
// scale windows open to 1 (the energy window to 0.7) in 0.3 s, ease-in-out back, and close to 0.2 in
// 0.2 s, ease-in-out quintic, staying at 0.2 while hidden; the shop panel drops in from above to 0 in
// 0.4 s, ease-out bounce, and leaves to 1000 in 0.3 s, ease-in-out quintic.

#include "engine/tween/easing.h"
#include "engine/ui/window.h"

namespace widgets {

inline constexpr float kWindowClosedScale = 0.2f;
inline constexpr float kSlideInHiddenY = 1000.0f;

inline constexpr engine::ui::WindowTween kOpenWindow{engine::ui::WindowMotion::Scale, 1.0f, 0.3f,
                                                     engine::Ease::InOutBack};
inline constexpr engine::ui::WindowTween kOpenSmallWindow{engine::ui::WindowMotion::Scale, 0.7f, 0.3f,
                                                          engine::Ease::InOutBack};
inline constexpr engine::ui::WindowTween kCloseWindow{engine::ui::WindowMotion::Scale, kWindowClosedScale, 0.2f,
                                                      engine::Ease::InOutQuint};
inline constexpr engine::ui::WindowTween kSlideIn{engine::ui::WindowMotion::SlideY, 0.0f, 0.4f,
                                                  engine::Ease::OutBounce};
inline constexpr engine::ui::WindowTween kSlideOut{engine::ui::WindowMotion::SlideY, kSlideInHiddenY, 0.3f,
                                                   engine::Ease::InOutQuint};

}  // namespace widgets
