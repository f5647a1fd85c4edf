// Small rules of the lobby's ranking and feedback windows: where the player's own entry is in the
// fetched list, and which feedback texts are worth sending.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lobby/feedback_text.h"
#include "lobby/ranking_places.h"

namespace {

TEST(OwnPosition, IsTheFirstEntryWithThePlayersNameAndScore) {
  const std::vector<std::string> names = {"Kai", "Mio", "Kai", "Mio", "Kai"};
  const std::vector<int> scores = {900, 800, 800, 800, 100};
  struct Case {
    std::string name;
    int score;
    int position;
  };
  const Case cases[] = {
      {"Kai", 900, 0},  {"Mio", 800, 1}, {"Kai", 800, 2}, {"Kai", 100, 4},
      {"Kai", 850, -1},  // a new best the list does not hold yet
      {"Ren", 800, -1}, {"kai", 900, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(lobby::OwnPosition(names, scores, c.name, c.score), c.position) << c.name << " " << c.score;
  EXPECT_EQ(lobby::OwnPosition({}, {}, "Kai", 0), -1);
  EXPECT_EQ(lobby::OwnPosition({"Kai", "Mio"}, {5}, "Mio", 5), -1) << "unequal lists end at the shorter";
}

TEST(HasWords, OnlyWhiteSpaceIsNotWorthSending) {
  for (const char* empty : {"", " ", "   \t\n\r ", "\xE3\x80\x80\xE3\x80\x80" /* ideographic spaces */,
                            "\xC2\xA0 \xE2\x80\x83\xEF\xBB\xBF"})
    EXPECT_FALSE(lobby::HasWords(empty)) << '"' << empty << '"';
  for (const char* words : {"a", "  x  ", "\xE3\x80\x80月\xE3\x80\x80", "\n\n.", "🌑", "\xFF"})
    EXPECT_TRUE(lobby::HasWords(words)) << '"' << words << '"';
}

}  // namespace
