// Names as the game shows them: whatever storage or the server held, no control characters.

#include "data/display_name.h"

#include <gtest/gtest.h>

#include "engine/core/settings.h"
#include "profile_fixture.h"

namespace {

TEST(CleanName, RemovesControlCharactersAndKeepsEverythingElse) {
  const std::pair<std::string, std::string> cases[] = {
      {"Moon\nRabbit", "MoonRabbit"},
      {std::string("a\0b", 3), "ab"},
      {"\t\r\x1B[31mred\x7F", "[31mred"},
      {"c1\xC2\x85next", "c1next"},                     // U+0085, next line
      {"line\xE2\x80\xA8sep\xE2\x80\xA9", "linesep"},   // U+2028, U+2029
      {"月の兎 🚀", "月の兎 🚀"},
      {"Zoë \xE2\x80\xA6", "Zoë \xE2\x80\xA6"},         // an ellipsis stays
      {"broken \xFF\xC2", "broken \xFF\xC2"},           // malformed bytes are the label's to show
  };
  for (const auto& [name, clean] : cases) EXPECT_EQ(data::CleanName(name), clean) << name;
}

class StoredNameTest : public test_support::ProfileTest {};

// Before, a stored name with a line feed spilled into the next label.
TEST_F(StoredNameTest, ANameReadFromStoredSettingsIsCleaned) {
  engine::Settings::SetString("_user_name_", "Moon\nRabbit\x07");
  EXPECT_EQ(Start().username, "MoonRabbit");
  engine::Settings::Close();
}

}  // namespace
