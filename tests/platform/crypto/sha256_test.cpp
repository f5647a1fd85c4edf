#include "platform/crypto/sha256.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Sha256Case {
  std::string input;
  const char* digest;
};

// The examples of FIPS 180-4 (one block, two blocks, the empty message) and a million "a".
TEST(Sha256, MatchesTheStandardsExamples) {
  const Sha256Case cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {std::string(1'000'000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  for (const Sha256Case& c : cases)
    EXPECT_EQ(platform::crypto::ToHex(platform::crypto::Sha256(c.input)), c.digest) << c.input.substr(0, 60);
}

TEST(Sha256, EveryByteCounts) {
  // A digest of text with a zero byte inside must not stop at it.
  const std::string withZero("ab\0c", 4);
  EXPECT_NE(platform::crypto::Sha256(withZero), platform::crypto::Sha256(std::string_view("ab")));
}

}  // namespace
