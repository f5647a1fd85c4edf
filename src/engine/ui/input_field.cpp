/*
 * Edits a UTF-8 string at a byte-offset caret and shows it through the linked text, placeholder
 * and caret objects. Update feeds typed characters and keys to the editing methods while the field
 * is focused; these change text_ and caret_ together, then Changed refreshes the visuals and tells
 * listeners. The caret must stay on a code point boundary, which the stepping helpers and the
 * cleaning of all incoming text keep true. Focus is shared with UiSystem, and text input is
 * started and stopped along with it.
 */
#include "engine/ui/input_field.h"

#include "engine/ui/rect_transform.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/input/input_system.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/utf8.h"

namespace engine::ui {
namespace {

// Typed text as it may enter a field: valid UTF-8, no control characters (but line feeds where they are
// kept), at most `room` characters.
std::string Clean(std::string_view typed, std::size_t room, bool keepLineBreaks) {
  std::string out;
  std::size_t count = 0;
  for (char32_t cp : DecodeUtf8(typed)) {
    if (cp == '\n' && keepLineBreaks) {
      // a line feed is a character like any other here
    } else if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0) || cp == 0x2028 || cp == 0x2029) {
      continue;
    }
    // Only kept characters count towards the room: with room 2, "a", a tab, "b", "c" gives "ab".
    if (count >= room) break;
    AppendUtf8(out, cp);
    ++count;
  }
  return out;
}

constexpr float kBlinkSeconds = 0.53f;
constexpr float kRepeatDelay = 0.45f;
constexpr float kRepeatEvery = 0.05f;

}  // namespace

void InputField::SetText(const std::string& text) {
  SetTextWithoutNotify(text);
  onValueChanged.Invoke(text_);
}

void InputField::SetTextWithoutNotify(const std::string& text) {
  const std::size_t limit = characterLimit > 0 ? static_cast<std::size_t>(characterLimit) : std::string::npos;
  text_ = Clean(text, limit, multiLine);
  // The old offset could lie past the end of the new text or inside one of its characters.
  caret_ = text_.size();
  RefreshTexts();
}

void InputField::RefreshTexts() {
  if (Text* t = textComponent.get()) t->SetText(text_);
  // Measures the text component, so it has to follow SetText above.
  if (multiLine) KeepLastLinesInView();
  if (Text* p = placeholder.get()) p->gameObject().SetActive(text_.empty());
  if (Graphic* c = caret.get()) c->gameObject().SetActive(focused_);
}

void InputField::KeepLastLinesInView() {
  Text* t = textComponent.get();
  if (t == nullptr) return;
  const glm::vec2 area = t->rectTransform().size();
  // Without a width there is nothing to wrap against, so the text stays at the top.
  const bool overflows = area.x > 0 && t->PreferredSize(area.x).y > area.y;
  t->alignment = overflows ? TextAlign::LowerLeft : TextAlign::UpperLeft;
}

void InputField::Changed(bool notify) {
  blink_ = 0.0f;
  RefreshTexts();
  if (notify) onValueChanged.Invoke(text_);
}

void InputField::Insert(std::string_view typed) {
  std::size_t room = std::string::npos;
  if (characterLimit > 0) {
    const std::size_t have = CountCodePoints(text_);
    const auto limit = static_cast<std::size_t>(characterLimit);
    // The subtraction is unsigned and would wrap if the limit was lowered below the current
    // length. With limit 10 and 8 characters, room is 2.
    room = have >= limit ? 0 : limit - have;
  }
  const std::string add = Clean(typed, room, multiLine);
  // Input that was dropped entirely is not a change, so listeners are not told.
  if (add.empty()) return;
  text_.insert(caret_, add);
  caret_ += add.size();
  Changed(true);
}

void InputField::Backspace() {
  if (caret_ == 0) return;
  const std::size_t start = PreviousCodePoint(text_, caret_);
  text_.erase(start, caret_ - start);
  caret_ = start;
  Changed(true);
}

void InputField::DeleteForward() {
  if (caret_ >= text_.size()) return;
  const std::size_t end = NextCodePoint(text_, caret_);
  text_.erase(caret_, end - caret_);
  Changed(true);
}

void InputField::MoveCaret(int codePoints) {
  for (; codePoints < 0 && caret_ > 0; ++codePoints) caret_ = PreviousCodePoint(text_, caret_);
  for (; codePoints > 0 && caret_ < text_.size(); --codePoints) caret_ = NextCodePoint(text_, caret_);
  // Restarting the blink keeps the caret visible while it moves.
  blink_ = 0.0f;
}

void InputField::ActivateInputField() {
  if (focused_ || !interactable() || !isActiveAndEnabled()) return;
  focused_ = true;
  caret_ = text_.size();
  blink_ = 0.0f;
  engine().Service<UiSystem>().SetFocusedField(this);
  engine().Service<InputSystem>().input().StartTextInput();
  RefreshTexts();
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before any outside call, so a nested call to this method returns at once and onEndEdit
  // runs once per edit.
  focused_ = false;
  // Another field may hold the focus by now, and it must not lose it here.
  if (auto* ui = engine().FindService<UiSystem>(); ui != nullptr && ui->focusedField() == this) ui->SetFocusedField(nullptr);
  if (auto* in = engine().FindService<InputSystem>()) in->input().StopTextInput();
  RefreshTexts();
  // Comes last, so listeners find the field already out of editing and may activate it again.
  onEndEdit.Invoke(text_);
}

bool InputField::caretVisible() const { return focused_ && blink_ < kBlinkSeconds; }

void InputField::OnPointerClick(const PointerEventData&) { ActivateInputField(); }

void InputField::OnDisable() {
  // A field hidden or disabled in mid-edit still releases text input and reports its text.
  DeactivateInputField();
  Selectable::OnDisable();
}

void InputField::Update() {
  if (!focused_) return;
  if (!interactable()) {
    DeactivateInputField();
    return;
  }
  const float dt = Time::unscaledDeltaTime();
  blink_ += dt;
  // A full cycle is 1.06 seconds, with the caret shown for the first 0.53.
  if (blink_ >= 2.0f * kBlinkSeconds) blink_ = 0.0f;

  const Input& in = engine().Service<InputSystem>().input();
  if (!in.inputString().empty()) Insert(in.inputString());
  if (in.GetKeyDown(Key::Backspace)) {
    Backspace();
    // The press deletes at once, the first repeat waits 0.45 seconds and later ones 0.05, with at
    // most one deletion a frame.
    repeat_ = kRepeatDelay;
  } else if (in.GetKey(Key::Backspace)) {
    repeat_ -= dt;
    if (repeat_ <= 0.0f) {
      Backspace();
      repeat_ = kRepeatEvery;
    }
  }
  if (in.GetKeyDown(Key::Delete)) DeleteForward();
  if (in.GetKeyDown(Key::LeftArrow)) MoveCaret(-1);
  if (in.GetKeyDown(Key::RightArrow)) MoveCaret(1);
  // About a million steps, more than a field is expected to hold; MoveCaret stops at the end of
  // the text.
  if (in.GetKeyDown(Key::Home)) MoveCaret(-1 << 20);
  if (in.GetKeyDown(Key::End)) MoveCaret(1 << 20);
  // Handled after the typed text, so characters arriving in the same frame are in the text that
  // onEndEdit reports.
  if (in.GetKeyDown(Key::Return) && multiLine) {
    Insert("\n");
  } else if (in.GetKeyDown(Key::Return) || in.GetKeyDown(Key::Escape) || in.GetKeyDown(Key::Back)) {
    DeactivateInputField();
  }
}

void InputCaret::Populate(const GraphicDraw& draw) {
  InputField* f = field.get();
  if (f == nullptr || !f->caretVisible()) return;
  Text* t = f->textComponent.get();
  if (t == nullptr) return;
  const Rect r = t->CaretRect(f->caretPosition());
  draw.out->AddRect(r, DrawColor(), nullptr);
}

}  // namespace engine::ui
