#include "lobby/name_entry_autoplay.h"

#include <cstdio>

#include "engine/core/log.h"

namespace lobby {

void NameEntryAutoplay::Update() {
  if (pressed_ || !field || !ok) return;
  if (!typed_) {
    typed_ = true;
    field->ActivateInputField();
    field->Insert(kAutoplayName);
    return;
  }
  if (!ok->interactable()) return;  // namebutton has not seen the name yet
  field->DeactivateInputField();
  pressed_ = true;
  ok->Press();
  const std::string line = std::string("boot: named the player ") + kAutoplayName;
  engine::Log::Info(line);
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

}  // namespace lobby
