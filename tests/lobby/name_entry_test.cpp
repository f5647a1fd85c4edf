// The name window's controllers: what the OK button allows, what reaches the profile store, and what
// the name field takes.

#include "lobby/name_entry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/ui/ui_fixture.h"
#include "engine/ui/utf8.h"
#include "platform/backend/backend_object.h"
#include "platform/backend/record_rules.h"

namespace {

using engine::ui::InputField;

std::string Repeat(const std::string& piece, std::size_t times) {
  std::string out;
  for (std::size_t i = 0; i < times; ++i) out += piece;
  return out;
}

class NameEntryTest : public UiTest {
 protected:
  // The window as the boot scene wires it: the field first, then OK with namebutton on the field's label.
  NameEntryTest() {
    window = &engine::ui::MakeGroup(*canvas, "WriteNameWin");
    input = &window->AddComponent<lobby::WriteTextWinInput>();
    field = &engine::ui::MakeInputField(*window, "NameInput", "Your name");
    field->characterLimit = static_cast<int>(platform::backend::kMaxNameLength);
    ok = &engine::ui::MakeButton(*window, "OKButton", "OK");
    cleaner = &ok->gameObject().AddComponent<lobby::namebutton>();
    cleaner->text = field->textComponent;
    input->InputText = field->textComponent;
    Step();
  }
  // Types as a keyboard would, one frame per piece.
  void Type(const std::string& text) {
    field->ActivateInputField();
    pointer().TypeText(text);
    Step();
  }

  engine::GameObject* window = nullptr;
  lobby::WriteTextWinInput* input = nullptr;
  InputField* field = nullptr;
  engine::ui::Button* ok = nullptr;
  lobby::namebutton* cleaner = nullptr;
};

TEST(NameCleaning, SpacesAndFullWidthSpacesGoAndLengthsCountUtf16Units) {
  struct Case {
    std::string typed;
    std::string cleaned;
    std::size_t units;
  };
  const Case cases[] = {
      {"a b", "ab", 2},
      {"a   ", "a", 1},
      {"   ", "", 0},
      {"\u3000a\u3000b\u3000", "ab", 2},
      {"\u3000 \u3000a", "a", 1},
      {"Zoë Å", "ZoëÅ", 4},
      {"宇宙 飛行士", "宇宙飛行士", 5},
      {"🚀", "🚀", 2},  // beyond U+FFFF: two units, enough for OK
      {"a\xFF", "a\xFF", 2},  // a malformed byte shows as U+FFFD: one unit
  };
  for (const Case& c : cases) {
    EXPECT_EQ(lobby::WithoutSpaces(c.typed), c.cleaned) << c.typed;
    EXPECT_EQ(lobby::Utf16Length(c.cleaned), c.units) << c.typed;
  }
}

TEST_F(NameEntryTest, OkIsUsableFromTwoUnitsOnceTheSpacesAreGone) {
  EXPECT_FALSE(ok->interactable()) << "unusable before anything is typed";
  struct Case {
    std::string typed;  // the whole text typed into an empty field
    std::string name;
    bool usable;
  };
  const Case cases[] = {
      {"a b", "ab", true},          {"a   ", "a", false},  {"\u3000a\u3000b", "ab", true},
      {"a\u3000\u3000", "a", false}, {"🚀", "🚀", true},     {"月", "月", false},
      {"", "", false},
  };
  for (const Case& c : cases) {
    field->SetText("");
    Step();
    if (!c.typed.empty()) Type(c.typed);
    Step();
    EXPECT_EQ(field->textComponent->text(), c.name) << c.typed;
    EXPECT_EQ(input->_name, c.name) << c.typed;
    EXPECT_EQ(ok->interactable(), c.usable) << c.typed;
  }
  const auto lines = engine::Log::Captured();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const engine::LogLine& l) { return l.text == "2"; }))
      << "the length goes to the log";
}

TEST_F(NameEntryTest, ASpaceTypedJustBeforeOkNeverReachesTheName) {
  Type("Ab");
  Type(" ");  // the last frame before OK
  EXPECT_EQ(input->_name, "Ab");
  Type("\u3000");
  EXPECT_EQ(input->_name, "Ab");
}

TEST_F(NameEntryTest, TheFieldTakesAsManyCharactersAsTheBackEndAcceptsAndNoControlCharacters) {
  const std::size_t limit = platform::backend::kMaxNameLength;
  // At the limit and one past it, in letters, CJK and emoji (counted as the player sees them).
  for (const std::string piece : {"x", "月", "🚀"}) {
    field->SetText("");
    Type(Repeat(piece, limit + 1));
    EXPECT_EQ(input->_name, Repeat(piece, limit)) << piece;
    EXPECT_EQ(engine::ui::CountCodePoints(input->_name), limit) << piece;
    platform::backend::BackendObject record("WorldRanking");
    record.Set("Score", std::int64_t{1});
    record.Set("Name", input->_name);
    EXPECT_FALSE(platform::backend::CheckRecord(record)) << "the back end refuses what the field let through: " << piece;
    record.Set("Name", input->_name + piece);
    EXPECT_TRUE(platform::backend::CheckRecord(record)) << "the limits differ: one more is accepted too: " << piece;
  }
  field->SetText("");
  Type("A\tb\x01\n\r\x7F\xC2\x85" "c\u2028d");
  EXPECT_EQ(input->_name, "Abcd");
}

}  // namespace
