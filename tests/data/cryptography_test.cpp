/*
 * Checks that save records survive being turned into an XML document, encrypted to Base64 text and
 * read back. A typed suite makes the round trip for each record type, and the other tests pin the
 * exact document, the predicted length and the conversion of the password to bytes. Failures must
 * leave a log line and an empty result, never a partly filled record. The log and the current
 * configuration are shared state, which the fixture resets before each test.
 */
#include "data/cryptography.h"

#include <gtest/gtest.h>

#include "data/config.h"
#include "data/save_records.h"
#include "engine/core/log.h"

namespace {

using data::Cryptography;

class CryptographyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    engine::Log::ClearCaptured();
    // Gives the default-constructed Cryptography in the last test a key to pick up.
    data::SetCurrentConfig({"tulipbed", "regolith-77", 10});
  }
  // Built together with the fixture, before SetUp runs, so its password is passed in directly
  // instead of coming from the configuration set there.
  const Cryptography crypto_{"tulipbed"};
};

// Instantiated once for each type in Records. As a template with a type parameter it makes the
// test body reach inherited members through this->.
template <class Record>
class RecordRoundTrip : public CryptographyTest {};

// Per record: one with empty lists and zeros, one with negative numbers and filled lists.
template <class Record>
std::vector<Record> Samples();
// The record type appears only in the return type, so callers have to spell it out as
// Samples<Record>(). The values include both ends of a 32-bit int.
template <>
std::vector<data::SaveData_Stars> Samples() {
  return {{}, {-1, 2147483647, -50, 53, -2147483648, -3, 5}};
}
// DeckSize is -1 beside a deck of three entries: it is stored as a number of its own and must not
// be worked out again from the list.
template <>
std::vector<data::SaveData_Items> Samples() {
  return {{}, {{3, 0, 3}, -1, {0, 3}, {-2, 40}}};
}
template <>
std::vector<data::SaveData_Settings> Samples() {
  return {{}, {"2026/12/23 3:01:35", -7, {1, 11, -4}}};
}
template <>
std::vector<data::SaveData_Score> Samples() {
  return {{}, {-5, 2147483647}};
}

using Records = ::testing::Types<data::SaveData_Stars, data::SaveData_Items, data::SaveData_Settings,
                                 data::SaveData_Score>;
// A type added to Records also needs its own specialisation of Samples, since the general template
// is declared without a body and the program would not link.
TYPED_TEST_SUITE(RecordRoundTrip, Records);

TYPED_TEST(RecordRoundTrip, DecryptGivesBackWhatWasEncrypted) {
  for (const TypeParam& record : Samples<TypeParam>()) {
    const std::string text = this->crypto_.Encrypt(record);
    ASSERT_FALSE(text.empty());
    // The room a save takes for the text before the text is made.
    EXPECT_EQ(data::Cryptography::EncryptedLength(this->crypto_.DocumentOf(record)->size()), text.size());
    // Decrypt returns an optional, so a failed decryption compares unequal to the record and fails
    // here.
    EXPECT_EQ(this->crypto_.template Decrypt<TypeParam>(text), record);
  }
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0);
}

TEST_F(CryptographyTest, PlainTextIsTheRecordsXmlDocument) {
  // Starts with a space and ends with the bracket that closes the root tag, so each expected
  // document is the declaration, the tag name, this text and then the elements.
  const std::string ns =
      R"( xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:xsd="http://www.w3.org/2001/XMLSchema">)";
  const std::string decl = R"(<?xml version="1.0" encoding="utf-8"?>)";
  const std::pair<std::string, std::string> cases[] = {
      {crypto_.Encrypt(data::SaveData_Stars(12, 3, 4, 74, -1, 3, 5)),
       decl + "<SaveData_Stars" + ns +
           "<Gold>12</Gold><Level>3</Level><XP>4</XP><MaxXP>74</MaxXP><Gem>-1</Gem><Energy>3</Energy>"
           "<MaxEnergy>5</MaxEnergy></SaveData_Stars>"},
      {crypto_.Encrypt(data::SaveData_Items({2}, 1, {2, 0}, {3, 1})),
       decl + "<SaveData_Items" + ns +
           "<Deck><int>2</int></Deck><DeckSize>1</DeckSize><Inventry><int>2</int><int>0</int></Inventry>"
           "<InventryCount><int>3</int><int>1</int></InventryCount></SaveData_Items>"},
      {crypto_.Encrypt(data::SaveData_Settings("2026/12/23 3:01:35", 2, {})),
       decl + "<SaveData_Settings" + ns +
           "<LastSaveTime>2026/12/23 3:01:35</LastSaveTime><Enfromlast>2</Enfromlast><DoneCode "
           "/></SaveData_Settings>"},
      {crypto_.Encrypt(data::SaveData_Score(0, 0)),
       decl + "<SaveData_Score" + ns +
           "<HighScore>0</HighScore><SeasonHighScore>0</SeasonHighScore></SaveData_Score>"},
  };
  // DecryptString returns the text without reading it into a record, so element order, spacing and
  // the short form of an empty list are compared character by character.
  for (const auto& [encrypted, document] : cases) EXPECT_EQ(crypto_.DecryptString(encrypted), document);
}

TEST_F(CryptographyTest, FailuresLogTheDecryptErrorAndGiveNoRecord) {
  const std::string stars = crypto_.Encrypt(data::SaveData_Stars(1, 1, 1, 1, 1, 1, 1));
  std::string flipped = stars;
  // Swaps one character for a different letter of the Base64 alphabet. The text still decodes and
  // keeps its length, so the failure comes from the changed cipher text and not from the decoding.
  flipped[5] = flipped[5] == 'A' ? 'B' : 'A';
  // The cases fail at different stages: "another record" has the right password and decrypts
  // properly, but its document holds a different record type.
  const std::pair<const char*, std::string> cases[] = {
      {"another password", Cryptography("tulipbee").Encrypt(data::SaveData_Stars(1, 1, 1, 1, 1, 1, 1))},
      {"another record", crypto_.Encrypt(data::SaveData_Score(1, 2))},
      {"damaged cipher text", flipped},
      {"not Base64", "not base64!"},
      {"empty text", ""},
  };
  for (const auto& [what, text] : cases) {
    // Emptied for each case, or the message logged by the first one would satisfy the check for
    // all the later ones.
    engine::Log::ClearCaptured();
    EXPECT_EQ(crypto_.Decrypt<data::SaveData_Stars>(text), std::nullopt) << what;
    EXPECT_TRUE(engine::Log::Contains("Error while decrypting: Read ERRORS-file.\n")) << what;
    EXPECT_FALSE(engine::Log::Contains("tulipbed")) << "the password never reaches the log";
  }
}

TEST_F(CryptographyTest, AnUnwritableRecordLogsTheEncryptErrorAndGivesNothing) {
  // The bell is a control character that XML 1.0 cannot hold, so the document cannot be written.
  // Encrypt reports this with an empty string and DocumentOf with nullopt, and both log the same
  // line.
  EXPECT_EQ(crypto_.Encrypt(data::SaveData_Settings("bell\x07", 0, {})), "");
  EXPECT_TRUE(engine::Log::Contains("Error while encrypting: Read ERRORS-file.\n"));
  engine::Log::ClearCaptured();
  EXPECT_EQ(crypto_.DocumentOf(data::SaveData_Settings("bell\x07", 0, {})), std::nullopt);
  EXPECT_TRUE(engine::Log::Contains("Error while encrypting: Read ERRORS-file.\n"));
}

TEST_F(CryptographyTest, EncryptedLengthCountsThePaddingBlockAndTheBase64) {
  // Many of these lengths lie on and beside multiples of 8, where the number of padded blocks
  // changes; zero covers an empty text.
  for (std::size_t length : {0u, 1u, 7u, 8u, 9u, 15u, 16u, 17u, 23u, 24u, 400u, 1001u}) {
    const std::string text = crypto_.EncryptString(std::string(length, 'x'));
    EXPECT_EQ(data::Cryptography::EncryptedLength(length), text.size()) << length;
  }
}

TEST_F(CryptographyTest, PasswordIsTakenAsSevenBitAscii) {
  // The marks are counted in UTF-16 units, not bytes: é takes two bytes in UTF-8 and becomes one
  // mark, while the emoji is a surrogate pair and becomes two. A malformed byte gives one.
  const std::pair<const char*, const char*> cases[] = {{"tulipbed", "tulipbed"},
                                                       {"café", "caf?"},
                                                       {"月見", "??"},
                                                       {"a😀b", "a??b"},
                                                       {"\xFF"
                                                        "x",
                                                        "?x"},
                                                       {"", ""}};
  for (const auto& [password, bytes] : cases)
    EXPECT_EQ(Cryptography::AsciiBytes(password), bytes) << password;
  // So two passwords that differ only outside ASCII make the same key.
  EXPECT_EQ(Cryptography("café").Decrypt<data::SaveData_Score>(
                Cryptography("cafè").Encrypt(data::SaveData_Score(4, 5))),
            data::SaveData_Score(4, 5));
}

TEST_F(CryptographyTest, DefaultKeyIsTheConfiguredOne) {
  // The expected key is the second value given to SetCurrentConfig in SetUp, 11 characters long,
  // and not the password that crypto_ uses.
  EXPECT_EQ(Cryptography().Key(), "regolith-77");
  EXPECT_EQ(Cryptography::DEFAULT_KEY().size(), 11u);
}

}  // namespace
