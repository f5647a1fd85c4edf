// The present codes: the table of salted digests in the configuration, and what redeeming a typed
// code grants, says, logs and saves.

#include "lobby/present_codes.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "data/profile_fixture.h"
#include "engine/core/log.h"
#include "lobby/present_code_fixture.h"
#include "lobby/present_redemption.h"

namespace {

using lobby::PresentCodeTable;
using test_support::kTestPresentCodes;

// Checks the present codes from the table of digests to the player's reward. The table tests load
// the shipped configuration, override its section with the test salt and digests, and look codes
// up; a match gives the code's number and no match gives 0. The redeeming tests pass typed text
// through such a table into a profile store, and watch the balances, the messages, the saved files
// and the log. The order is load, override, then build, because FromConfig reads the section as it
// stands at that moment.
class PresentCodeTableTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Config::Load(engine::Paths::AssetsFolder() + "/config.json"); }
};

TEST_F(PresentCodeTableTest, EachCodeFindsItsOwnNumberAndNothingElseMatches) {
  test_support::UseTestPresentCodes();
  const PresentCodeTable table = PresentCodeTable::FromConfig();
  // Numbers are the index plus one, which leaves 0 free for "no match": the first code gives 1 and
  // the last gives 11.
  for (int i = 0; i < lobby::kPresentCodeCount; ++i)
    EXPECT_EQ(table.NumberOf(kTestPresentCodes[static_cast<std::size_t>(i)]), i + 1) << kTestPresentCodes[i];
  // Near misses: one character short, one too many, capitals, a space at either end. The last is
  // the exact text whose digest is stored; NumberOf puts the salt in front again, so it finds
  // nothing.
  for (const char* other : {"", "qatestaa100", "qatestaa10011", "QATESTAA1001", " qatestaa1001",
                            "qatestaa1001 ", "test-salt-7f3aqatestaa1001"})
    EXPECT_EQ(table.NumberOf(other), 0) << '"' << other << '"';
}

TEST_F(PresentCodeTableTest, TypedCapitalsAreLowerCasedButSpacesStay) {
  test_support::UseTestPresentCodes();
  const PresentCodeTable table = PresentCodeTable::FromConfig();
  EXPECT_EQ(table.NumberOf(lobby::LowerCased("QaTeSt1007")), 7);
  // Lower-casing does not trim, and a space is digested with the rest, so the result is a
  // different digest.
  EXPECT_EQ(table.NumberOf(lobby::LowerCased(" qat108")), 0);
  EXPECT_EQ(table.NumberOf(lobby::LowerCased("qat108 ")), 0);
  EXPECT_EQ(lobby::LowerCased("ÄBC xyz-09"), "Äbc xyz-09") << "only ASCII letters change";
}

TEST_F(PresentCodeTableTest, TheShippedTableIsWholeAndKnowsNoneOfTheTestCodes) {
  const PresentCodeTable table = PresentCodeTable::FromConfig();
  // Building the table is itself the check that the shipped section is whole, since FromConfig
  // throws on a missing, malformed or repeated entry.
  for (const std::string& code : kTestPresentCodes) EXPECT_EQ(table.NumberOf(code), 0) << code;
}

TEST_F(PresentCodeTableTest, ADamagedSectionStopsWithTheKeyNamed) {
  // The value replaces what is at the path, and the key is the text the error message has to
  // contain.
  struct Case {
    const char* what;
    const char* path;
    nlohmann::json value;
    const char* key;
  };
  nlohmann::json ten = test_support::TestPresentCodesSection()["sha256"];
  ten.erase(ten.end() - 1);
  nlohmann::json shortDigest = test_support::TestPresentCodesSection()["sha256"];
  // Valid hexadecimal digits but one short of the 64 in a SHA-256 digest, so only the length can
  // be refused. Messages count entries from one, so index 4 is reported as entry 5.
  shortDigest[4] = std::string(63, 'a');
  nlohmann::json notHex = test_support::TestPresentCodesSection()["sha256"];
  // The right length, but g is just past the hexadecimal letters.
  notHex[2] = std::string(64, 'g');
  nlohmann::json repeated = test_support::TestPresentCodesSection()["sha256"];
  // The later of the two equal digests is the one named: index 9, entry 10.
  repeated[9] = repeated[0];
  const std::vector<Case> cases = {
      {"no salt", "presentCodes.salt", "", "presentCodes.salt"},
      {"a number for a salt", "presentCodes.salt", 12, "presentCodes.salt"},
      {"ten digests", "presentCodes.sha256", ten, "presentCodes.sha256"},
      {"a short digest", "presentCodes.sha256", shortDigest, "entry 5"},
      {"not hexadecimal", "presentCodes.sha256", notHex, "entry 3"},
      {"a code twice", "presentCodes.sha256", repeated, "entry 10"},
      {"a text for the list", "presentCodes.sha256", "abc", "presentCodes.sha256"},
  };
  for (const Case& c : cases) {
    // Puts the good section back each round, so the damage of one case does not carry into the
    // next.
    test_support::UseTestPresentCodes();
    engine::Config::Override(c.path, c.value);
    try {
      (void)PresentCodeTable::FromConfig();
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const engine::ConfigError& e) {
      EXPECT_NE(std::string(e.what()).find(c.key), std::string::npos) << c.what << ": " << e.what();
    }
  }
}

// The digests the build's tool makes with the openssl command line are the ones the game computes.
TEST_F(PresentCodeTableTest, TheDigestToolAgreesWithTheGame) {
  const std::string source = std::getenv("RR_SOURCE_DIR") ? std::getenv("RR_SOURCE_DIR") : ".";
  std::string input;
  for (const std::string& code : kTestPresentCodes) input += code + "\n";
  // The expected section is made from the lower-case codes, so the comparison below holds only if
  // the tool changes this letter back.
  input[0] = 'Q';  // the tool lower-cases as the game does
  const std::string command = "printf '" + input + "' | '" + source + "/scripts/present-code-digests' " +
                              test_support::kTestPresentSalt;
  FILE* pipe = ::popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string out;
  char buffer[256];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
  // The output is read to its end before this wait, so the tool cannot block on a full pipe. Zero
  // means it exited normally with success.
  ASSERT_EQ(::pclose(pipe), 0) << out;
  // The tool prints the section as a bare member, so braces are added to make a complete JSON
  // object.
  const nlohmann::json section = nlohmann::json::parse("{" + out + "}");
  EXPECT_EQ(section["presentCodes"], test_support::TestPresentCodesSection());
}

// ---- redeeming ----

class PresentRedemption : public test_support::ProfileTest {
 protected:
  void SetUp() override {
    ProfileTest::SetUp();
    engine::Config::Load(engine::Paths::AssetsFolder() + "/config.json");
    test_support::UseTestPresentCodes();
    table.emplace(PresentCodeTable::FromConfig());
    store = &Start();
  }
  // Returns the number of the code granted, or 0 when nothing was granted. The messages gather in
  // said, and code receives the lower-cased text, also when it matches nothing.
  int Redeem(const std::string& typed) {
    return lobby::RedeemPresentCode(typed, *table, *store, [this](std::string m) { said.push_back(m); }, code);
  }

  // Empty until SetUp has the test codes in the configuration to build it from.
  std::optional<PresentCodeTable> table;
  data::DataManeger* store = nullptr;
  std::vector<std::string> said;
  std::string code;
};

TEST_F(PresentRedemption, EveryRowGrantsItsRewardOnceAndSaysSo) {
  struct Row {
    int gems, coins;
    const char* message;
  };
  const Row rows[] = {
      {30, 0, "You received 30 gems!!"},       {0, 1000, "You received 1000 coins!!"},
      {0, 1000, "You received 1000 coins!!"},  {0, 1000, "You received 1000 coins!!"},
      {30, 0, "You received 30 gems!!"},       {0, 2000, "You received 2000 coins!!"},
      {0, 10000, "You received 10000 coins!!"}, {20, 0, "You received 20 gems!!"},
      {99999, 0, "You received 99999 gems!!"}, {99999, 0, "You received 99999 gems!!"},
      {20, 1000, "You received 1000 coins and 20 jems!!"},
  };
  for (int number = 1; number <= 11; ++number) {
    const Row& row = rows[number - 1];
    // The profile carries over from row to row, so each reward is measured as a difference: after
    // code 5 the gems stand at 60, though that row grants 30.
    const int gems = store->GetGem(), coins = store->GetCoin();
    said.clear();
    EXPECT_EQ(Redeem(kTestPresentCodes[static_cast<std::size_t>(number - 1)]), number);
    EXPECT_EQ(store->GetGem() - gems, row.gems) << "code " << number;
    EXPECT_EQ(store->GetCoin() - coins, row.coins) << "code " << number;
    EXPECT_EQ(said, std::vector<std::string>{row.message}) << "code " << number;
    EXPECT_TRUE(engine::Log::Contains("CodeNo;" + std::to_string(number)));
  }
  EXPECT_EQ(store->DoneCode, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
}

TEST_F(PresentRedemption, ACodeInCapitalsIsRedeemedWithASpaceItIsNot) {
  EXPECT_EQ(Redeem(" qatek1011"), 0);
  EXPECT_EQ(code, " qatek1011");
  EXPECT_EQ(Redeem("QATEK1011"), 11);
  EXPECT_EQ(code, "qatek1011");
  EXPECT_EQ(said, (std::vector<std::string>{"Code not found", "You received 1000 coins and 20 jems!!"}));
  EXPECT_EQ(store->GetGem(), 20);
  EXPECT_EQ(store->GetCoin(), 1000);
}

TEST_F(PresentRedemption, TheSameCodeTwiceGrantsOnceAlsoAfterARestart) {
  EXPECT_EQ(Redeem("qatestccc"), 3);
  // A used code returns 0 just as an unknown one does; only the message tells them apart.
  EXPECT_EQ(Redeem("qatestccc"), 0);
  EXPECT_EQ(said.back(), "The code you have already entered");
  EXPECT_EQ(store->GetCoin(), 1000);

  store = &Start();  // the reward and the used code were both saved at once
  EXPECT_EQ(store->GetCoin(), 1000);
  said.clear();
  EXPECT_EQ(Redeem("qatestccc"), 0);
  EXPECT_EQ(said, std::vector<std::string>{"The code you have already entered"});
  EXPECT_EQ(store->GetCoin(), 1000);
  EXPECT_EQ(store->DoneCode, std::vector<int>{3});
}

TEST_F(PresentRedemption, AnUnknownCodeGrantsAndSavesNothing) {
  // Both files are read before the gems are added in memory, so any save during the redemption
  // would show as a difference.
  const std::string stars = test_support::ReadFile(File("/SaveDataS.bin"));
  const std::string settings = test_support::ReadFile(File("/SaveDataSe.bin"));
  store->AddGem(4);  // in memory only: a save would write it
  EXPECT_EQ(Redeem("freegems9999"), 0);
  EXPECT_EQ(said, std::vector<std::string>{"Code not found"});
  EXPECT_EQ(store->GetGem(), 4);
  EXPECT_TRUE(store->DoneCode.empty());
  EXPECT_EQ(test_support::ReadFile(File("/SaveDataS.bin")), stars);
  EXPECT_EQ(test_support::ReadFile(File("/SaveDataSe.bin")), settings);
}

TEST_F(PresentRedemption, TheLogShowsTheCodesDigestNeverItsText) {
  Redeem("QATEST1007");
  // The log carries the first 16 hexadecimal digits of the digest of the lower-cased code, enough
  // to compare with the table.
  EXPECT_TRUE(engine::Log::Contains("EnterCode;" + table->DigestOf("qatest1007").substr(0, 16)));
  EXPECT_TRUE(engine::Log::Contains("CodeNo;7"));
  EXPECT_FALSE(engine::Log::Contains("qatest1007"));
  EXPECT_FALSE(engine::Log::Contains("QATEST1007"));
}

}  // namespace
