/*
 * Checks the Base64 encoder against known texts in both directions, and the decoder against text
 * it must refuse.
 */
#include "platform/crypto/base64.h"

#include <gtest/gtest.h>

namespace {

using platform::crypto::Base64Decode;
using platform::crypto::Base64Encode;

std::vector<std::uint8_t> Bytes(std::string_view text) {
  return {text.begin(), text.end()};
}

// RFC 4648, section 10.
TEST(Base64, MatchesTheRfcVectorsBothWays) {
  const std::pair<const char*, const char*> cases[] = {{"", ""},
                                                       {"f", "Zg=="},
                                                       {"fo", "Zm8="},
                                                       {"foo", "Zm9v"},
                                                       {"foob", "Zm9vYg=="},
                                                       {"fooba", "Zm9vYmE="},
                                                       {"foobar", "Zm9vYmFy"}};
  for (const auto& [plain, encoded] : cases) {
    EXPECT_EQ(Base64Encode(Bytes(plain)), encoded);
    // The decoder's result also tells failure, so the empty text must decode to an empty vector
    // and not to a refusal.
    EXPECT_EQ(Base64Decode(encoded), Bytes(plain)) << encoded;
  }
}

TEST(Base64, UsesTheStandardAlphabetWithoutLineBreaks) {
  // 300 bytes give 400 characters, long enough for an encoder that wraps its lines to show it.
  // Three bytes of 0xFB split into the six-bit values 62, 63, 47 and 59, which are "+/v7", so both
  // special characters of the alphabet occur.
  const std::vector<std::uint8_t> bytes(300, 0xFB);
  const std::string text = Base64Encode(bytes);
  EXPECT_EQ(text.find('\n'), std::string::npos);
  EXPECT_EQ(text.substr(0, 4), "+/v7");
  EXPECT_EQ(Base64Decode(text), bytes);
}

TEST(Base64, RefusesTextThatIsNotStrictBase64) {
  // Covers missing or misplaced padding, white space, text after the padding and the URL-safe
  // alphabet.
  for (const char* text :
       {"Zg=", "Zg", "Zg=a", "Z===", "====", "Zm9v\n", "Zm 9v", "Zm9*", "Zm9vYg==Zm9v", "-_8="})
    EXPECT_FALSE(Base64Decode(text)) << text;
}

}  // namespace
