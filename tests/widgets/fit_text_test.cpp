// FitTextWidth: a one-line text keeps inside its width by getting smaller, never below its floor, and
// returns to its own size when it is short again.

#include "widgets/fit_text.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/ui_fixture.h"

namespace {

// Runs a one-line label through strings of different lengths and checks the font size that
// results. Each test starts with a size 48 label in a fixed box 600 wide, with a floor of 24, and
// Show puts in a string and reports the fitted size.
class FitTextTest : public UiTest {
 protected:
  FitTextTest() {
    text = &engine::ui::MakeLabel(*canvas, "Name", "", 48, engine::ui::theme::kText, engine::ui::TextAlign::MiddleLeft);
    text->wrap = false;
    engine::ui::RectOf(*text).SetFixed({0.5f, 0.5f}, {0.0f, 0.0f}, {600.0f, 80.0f});
    fit = &text->gameObject().AddComponent<widgets::FitTextWidth>();
    fit->minimumSize = 24.0f;
    Step();
  }
  // The size is read after a Step, so a test sees the result of a whole frame, not what SetText
  // alone leaves.
  float Show(const std::string& value) {
    text->SetText(value);
    Step();
    return text->fontSize;
  }

  engine::ui::Text* text = nullptr;
  widgets::FitTextWidth* fit = nullptr;
};

TEST_F(FitTextTest, ALongTextShrinksToItsWidthAndAShortOneGetsItsSizeBack) {
  EXPECT_EQ(Show("Neil"), 48.0f);
  for (const std::string& longer : {std::string(24, 'W'), std::string("宇宙飛行士宇宙飛行士宇宙飛行士"), std::string("Luna 🚀🌕 Zoë Ångström-Selenê 🚀")}) {
    const float size = Show(longer);
    EXPECT_LT(size, 48.0f) << longer;
    EXPECT_GE(size, 24.0f) << longer;
    EXPECT_LE(text->PreferredSize().x, 600.5f) << longer;
  }
  EXPECT_EQ(Show("Neil"), 48.0f);
}

TEST_F(FitTextTest, TheFloorHoldsAndTheTextThenOverflows) {
  // Fitting 200 letters into 600 would leave 3 units for each, so the floor stops the shrinking
  // first.
  const float size = Show(std::string(200, 'W'));
  EXPECT_EQ(size, 24.0f);
  EXPECT_GT(text->PreferredSize().x, 600.0f);
}

}  // namespace
