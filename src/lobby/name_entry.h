#pragma once
// The name window's two controllers (the boot scene's first-launch question).
//
// namebutton, on the window's OK button: when its scene starts it takes the button on its own object
// and makes it unusable; every frame it removes every space (U+0020) and every full-width space
// (U+3000) from the label `text`, writes the result back, makes OK usable for a name of at least two
// UTF-16 code units, and writes the length to the log.
//
// WriteTextWinInput, on the window (tagged "WriteNameWin"): every frame `_name` = the text of
// `InputText`. The profile store reads `_name` when OK is pressed (DataManeger::OKinNameWin).
//
// Wired to the same label as the field that shows the typed text, the name that reaches the store has
// no spaces and OK can only be pressed for an acceptable name. For that to hold in every frame,
// WriteTextWinInput reads the label late in the frame (LateUpdate), after the field has taken the
// frame's typing and namebutton has cleaned it, so a space typed just before OK never slips through.

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace lobby {

// The name without any U+0020 or U+3000.
[[nodiscard]] std::string WithoutSpaces(std::string_view name);
// Length in UTF-16 code units: two for a character beyond U+FFFF, one for every other character
// (and for each malformed byte, which shows as U+FFFD).
[[nodiscard]] std::size_t Utf16Length(std::string_view utf8);
// OK is usable from this many UTF-16 code units.
inline constexpr std::size_t kShortestName = 2;

class namebutton : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Button> button;  // the button on the same object, taken at Start
  engine::Ref<engine::ui::Text> text;      // the typed name (wired in the scene)

  void Start() override;
  void Update() override;
};

class WriteTextWinInput : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Text> InputText;  // the typed name (wired in the scene)
  std::string _name;                        // the name as last read from InputText
  engine::Ref<engine::ui::Button> OKButton;  // the window's OK button (wired; not used here)

  void LateUpdate() override;
};

}  // namespace lobby
