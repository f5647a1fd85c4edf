#pragma once
// NameEntryAutoplay: the autoplay bot's hand in the name window (--autoplay). On a first launch it
// taps the name field, types "Autoplay" into it and taps OK as soon as OK is usable, all through the
// engine's input as a player would (so a recorded session replays without it), and says so once on
// stdout; the loading screen then carries on into the lobby. It lives on the window,
// so a launch that skips the window (a name is kept) never sees it act.

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"

namespace lobby {

inline constexpr const char* kAutoplayName = "Autoplay";

class NameEntryAutoplay : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::InputField> field;
  engine::Ref<engine::ui::Button> ok;

  void Update() override;

 private:
  bool typed_ = false;
  bool pressed_ = false;
};

}  // namespace lobby
