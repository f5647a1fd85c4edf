// The save files against an independent implementation: the openssl command line. What we write must
// decrypt there, and what it encrypts must load in the game, with the key and vector derived there too.

#include <gtest/gtest.h>

#include <cstdlib>

#include "data/save_records.h"
#include "engine/core/background_saves.h"
#include "platform/serial/nrbf_string.h"
#include "profile_fixture.h"
#include "save_file_layout.h"

namespace {

using test_support::ReadFile;
using test_support::WriteFile;

// SetUp derives the key and vector once for both directions. The openssl steps pass their data
// through files in work_, which lies inside the profile's data folder, so the base TearDown
// removes them with the saves.
class OpensslInteropTest : public test_support::ProfileTest {
 protected:
  void SetUp() override {
    // Must come first: it sets folder_ and empties it.
    ProfileTest::SetUp();
    work_ = folder_ / "openssl";
    std::filesystem::create_directories(work_);
    // The password TestConfig gives the game, with no line end, because the digest covers each
    // byte of the file.
    WriteFile(work_ / "password", "tulipbed");
    // -r puts the digest ahead of the file name, so the first 32 characters are the hex digits.
    Run("openssl dgst -md5 -r -out " + Q("digest") + " " + Q("password"));
    const std::string digest = ReadFile(work_ / "digest");
    ASSERT_GE(digest.size(), 32u);
    // MD5 yields 16 bytes, 32 hex digits, which is the length a two-key triple DES key needs; the
    // vector is the first 8 bytes, 16 digits, of the same digest.
    key_ = digest.substr(0, 32);
    iv_ = key_.substr(0, 16);
  }

  [[nodiscard]] std::string Q(const char* name) const { return "'" + (work_ / name).string() + "'"; }
  // ASSERT_EQ leaves only Run on failure, so the caller carries on with whatever files exist.
  void Run(const std::string& command) const {
    ASSERT_EQ(std::system((command + " 2>" + Q("stderr")).c_str()), 0) << command << "\n"
                                                                       << ReadFile(work_ / "stderr");
  }
  // The Base64 text of a save file, taken out by the layout's offsets rather than by our reader.
  [[nodiscard]] static std::string Base64Of(const std::string& file) {
    const auto text = test_support::Base64OfSaveFile(file);
    EXPECT_TRUE(text) << "not the save file layout";
    return text.value_or("");
  }
  // Encrypts a document with openssl and stores it as the game would, in a save file of the data folder.
  void EncryptWithOpenssl(const std::string& document, std::string_view saveFile) {
    WriteFile(work_ / "plain", document);
    Run("openssl enc -des-ede-cbc -K " + key_ + " -iv " + iv_ + " -in " + Q("plain") + " -out " +
        Q("cipher"));
    // -A keeps the Base64 on one line; a line end after it is trimmed below before the text is
    // wrapped.
    Run("openssl base64 -A -in " + Q("cipher") + " -out " + Q("base64"));
    std::string text = ReadFile(work_ / "base64");
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    const auto stream = platform::serial::WriteNrbfString(text);
    WriteFile(File(saveFile), std::string(stream.begin(), stream.end()));
  }

  std::filesystem::path work_;
  std::string key_, iv_;
};

// Ends with the > that closes the root's start tag, so callers open the element and leave it
// unclosed before this.
constexpr const char* kNamespaces =
    R"( xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:xsd="http://www.w3.org/2001/XMLSchema">)";

TEST_F(OpensslInteropTest, FilesWeWriteDecryptWithOpensslEnc) {
  data::DataManeger& store = Start();
  store.AddCoin(1234);
  // Taking 2 gems from 0 is saved as -2; raising negatives to 0 happens on load.
  store.AddGem(-2);
  store.SaveStarsData();
  engine::WaitForBackgroundSaves();  // read behind the game's back

  WriteFile(work_ / "base64", Base64Of(ReadFile(File(data::kStarsFile))));
  Run("openssl base64 -d -A -in " + Q("base64") + " -out " + Q("cipher"));
  Run("openssl enc -d -des-ede-cbc -K " + key_ + " -iv " + iv_ + " -in " + Q("cipher") + " -out " +
      Q("plain"));
  // The comparison is exact, so element order and the lack of white space count too.
  EXPECT_EQ(ReadFile(work_ / "plain"),
            std::string(R"(<?xml version="1.0" encoding="utf-8"?><SaveData_Stars)") + kNamespaces +
                "<Gold>1234</Gold><Level>0</Level><XP>0</XP><MaxXP>50</MaxXP><Gem>-2</Gem>"
                "<Energy>3</Energy><MaxEnergy>5</MaxEnergy></SaveData_Stars>");
}

TEST_F(OpensslInteropTest, RecordsEncryptedByOpensslLoadInTheGame) {
  const std::string decl = R"(<?xml version="1.0" encoding="utf-8"?>)";
  // The values differ from a new player's, so falling back to a fresh record would fail the
  // checks.
  EncryptWithOpenssl(
      decl + "<SaveData_Stars" + kNamespaces +
          "<Gold>777</Gold><Level>4</Level><XP>9</XP><MaxXP>93</MaxXP><Gem>15</Gem><Energy>2</Energy>"
          "<MaxEnergy>6</MaxEnergy></SaveData_Stars>",
      data::kStarsFile);
  EncryptWithOpenssl(
      decl + "<SaveData_Items" + kNamespaces +
          "<Deck><int>2</int></Deck><DeckSize>3</DeckSize><Inventry><int>2</int><int>0</int></Inventry>"
          "<InventryCount><int>4</int><int>1</int></InventryCount></SaveData_Items>",
      data::kItemsFile);
  EncryptWithOpenssl(decl + "<SaveData_Score" + kNamespaces +
                         "<HighScore>900</HighScore><SeasonHighScore>-1</SeasonHighScore></SaveData_Score>",
                     data::kScoreFile);

  data::DataManeger& store = Start();
  EXPECT_FALSE(engine::Log::Contains("SaveData was broken!"));
  EXPECT_EQ(store.GetCoin(), 777);
  EXPECT_EQ(store.GetLevel(), 4);
  EXPECT_EQ(store.GetGem(), 15);
  EXPECT_EQ(store.GetMaxEnergy(), 6);
  EXPECT_EQ(store.DeckSize, 3);
  EXPECT_EQ(store.Deck, std::vector<items::ItemRef>{Item(2)});
  // The file holds no deck counts: item 2's 4 comes from its place in InventryCount.
  EXPECT_EQ(store.DeckItemsCount, std::vector<int>{4});
  EXPECT_EQ(store.Inventry, (std::vector<items::ItemRef>{Item(2), Item(0)}));
  EXPECT_EQ(store.HighScore, 900);
  EXPECT_EQ(store.SeasonHighScore, -1);
  EXPECT_TRUE(engine::Log::Contains("HighScore:900 SeasonHighScore:-1"));
}

}  // namespace
