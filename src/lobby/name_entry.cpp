/*
 * Cleans the typed name in its label every frame, gates the OK button on the cleaned length, and
 * copies the label's text into `_name` in the later LateUpdate pass.
 */
#include "lobby/name_entry.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/utf8.h"

namespace lobby {

namespace {

constexpr std::string_view kSpace = " ";
constexpr std::string_view kIdeographicSpace = "\u3000";

std::string WithoutEvery(std::string text, std::string_view what) {
  // The search resumes at the erased position, because the text behind it has moved there: in "a
  // b" both spaces are found at index 1.
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at))
    text.erase(at, what.size());
  return text;
}

}  // namespace

std::string WithoutSpaces(std::string_view name) {
  return WithoutEvery(WithoutEvery(std::string(name), kSpace), kIdeographicSpace);
}

std::size_t Utf16Length(std::string_view utf8) {
  std::size_t units = 0;
  // "A" followed by U+1F600 counts 1 + 2 = 3.
  for (char32_t c : engine::ui::DecodeUtf8(utf8)) units += c > 0xFFFF ? 2 : 1;
  return units;
}

void namebutton::Start() {
  button = gameObject().GetComponent<engine::ui::Button>();
  if (button) button->SetInteractable(false);
}

void namebutton::Update() {
  engine::ui::Text* label = text.get();
  if (label == nullptr) return;
  if (std::string cleaned = WithoutSpaces(label->text()); cleaned != label->text()) label->SetText(std::move(cleaned));
  const std::size_t length = Utf16Length(label->text());
  if (button) button->SetInteractable(length >= kShortestName);
  engine::Log::Info(std::to_string(length));
}

void WriteTextWinInput::LateUpdate() {
  if (InputText) _name = InputText->text();
}

}  // namespace lobby
