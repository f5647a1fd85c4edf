/*
 * Hashes known messages with Md5 and compares the digests, written as lowercase hex, with
 * published values.
 */
#include "platform/crypto/md5.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

std::string Hex(const platform::crypto::Md5Digest& digest) {
  std::string out;
  // Two hex digits and the terminating zero that snprintf writes.
  char byte[3];
  for (auto b : digest) {
    std::snprintf(byte, sizeof byte, "%02x", b);
    out += byte;
  }
  return out;
}

struct Md5Case {
  const char* input;
  const char* digest;
};

// The test suite of RFC 1321, appendix A.5.
TEST(Md5, MatchesTheReferenceSuite) {
  // The lengths matter: the empty message is padding alone, and the 80 digits of the last row
  // exceed one 64-byte block.
  const Md5Case cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (const Md5Case& c : cases)
    EXPECT_EQ(Hex(platform::crypto::Md5(std::string(c.input))), c.digest) << c.input;
}

}  // namespace
