#pragma once
// InputField: one line of text the player types (a name, a present code, feedback).
//
//   ui::InputField& name = ui::MakeInputField(window, "NameInput", "Your name");
//   name.characterLimit = 10;
//   name.onEndEdit.AddListener([this](const std::string& text) { ... });
//
// A tap starts editing: the caret blinks at the end, the platform's text input (the on-screen
// keyboard on a phone) is requested. Typed text is inserted at the caret; Backspace and Delete remove
// one whole character (code point), never half of one; Left, Right, Home and End move the caret; held
// Backspace repeats. Return, Escape, or a press anywhere else ends editing (onEndEdit). Typed control
// characters are dropped and malformed UTF-8 is replaced, so the text is always valid UTF-8 of at most
// characterLimit code points (0: no limit). onValueChanged runs on every change of the text.
//
// A multi-line field (multiLine, e.g. feedback) keeps line breaks: Return inserts one instead of ending
// the edit (Escape, Back or a press elsewhere still end it); its text wraps from the top left, and once
// it is taller than the field the last lines stay in view, where the caret usually is.

#include <string>

#include "engine/core/ref.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_event.h"

namespace engine::ui {

class InputField : public Selectable, public PointerClickHandler {
 public:
  Ref<Text> textComponent;  // shows the text
  Ref<Text> placeholder;    // shown while the text is empty
  Ref<Graphic> caret;       // the caret graphic, placed by the field (an InputCaret)
  int characterLimit = 0;   // code points; 0 for none
  bool multiLine = false;   // see above; set before text is typed (MakeMultiLineInputField sets it)
  UiEvent<const std::string&> onValueChanged;
  UiEvent<const std::string&> onEndEdit;

  [[nodiscard]] const std::string& text() const { return text_; }
  // Replaces the text (cleaned and cut to the limit as typed text is) and tells onValueChanged.
  void SetText(const std::string& text);
  void SetTextWithoutNotify(const std::string& text);

  [[nodiscard]] bool isFocused() const { return focused_; }
  [[nodiscard]] std::size_t caretPosition() const { return caret_; }  // byte offset in text()
  // Starts editing (as a tap does): asks for text input and shows the caret.
  void ActivateInputField();
  // Ends editing; tells onEndEdit. Nothing when not editing.
  void DeactivateInputField();

  // Edits as typed text would: inserts at the caret (for tests and the autoplay bot too).
  void Insert(std::string_view utf8);
  void Backspace();
  void DeleteForward();
  void MoveCaret(int codePoints);
  // Whether the caret is drawn this frame (editing and in the visible half of its blink).
  [[nodiscard]] bool caretVisible() const;

  void OnPointerClick(const PointerEventData& event) override;
  void Update() override;
  void OnDisable() override;

 private:
  void Changed(bool notify);
  void RefreshTexts();
  void KeepLastLinesInView();
  std::string text_;
  std::size_t caret_ = 0;
  bool focused_ = false;
  float blink_ = 0.0f;
  float repeat_ = 0.0f;
};

// The caret of an input field: a thin bar drawn where the field's caret stands.
class InputCaret : public Graphic {
 public:
  InputCaret() { raycastTarget = false; }
  Ref<InputField> field;
  void Populate(const GraphicDraw& draw) override;
};

}  // namespace engine::ui
