#include "lobby/name_entry_autoplay.h"

#include <cstdio>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input_system.h"
#include "engine/ui/pointer_taps.h"

namespace lobby {

void NameEntryAutoplay::Update() {
  if (pressed_ || !field || !ok) return;
  // Each step lands in the next frame's input phase: a tap on the field, the name typed into it once
  // it is being edited, then a tap on OK once OK is usable.
  if (!field->isFocused() && !typed_) {
    engine::ui::TapOn(engine(), field->gameObject());
    return;
  }
  if (!typed_) {
    typed_ = true;
    engine().Service<engine::InputSystem>().script().TypeText(kAutoplayName);
    return;
  }
  if (!ok->interactable()) return;  // namebutton has not seen the name yet
  pressed_ = true;
  engine::ui::TapOn(engine(), ok->gameObject());
  const std::string line = std::string("boot: named the player ") + kAutoplayName;
  engine::Log::Info(line);
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

}  // namespace lobby
