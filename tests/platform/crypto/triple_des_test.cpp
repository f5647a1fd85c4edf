#include "platform/crypto/triple_des.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

using platform::crypto::TripleDesDecrypt;
using platform::crypto::TripleDesEncrypt;
using platform::crypto::TripleDesIv;
using platform::crypto::TripleDesKey;

constexpr TripleDesKey kKey = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF,
                               0xFE, 0xDC, 0xBA, 0x98, 0x76, 0x54, 0x32, 0x10};
constexpr TripleDesIv kIv = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};

std::vector<std::uint8_t> Bytes(std::size_t n) {
  std::vector<std::uint8_t> bytes(n);
  std::iota(bytes.begin(), bytes.end(), std::uint8_t{7});
  return bytes;
}

// PKCS #7 always pads, so a whole block of input gets a whole block of padding.
TEST(TripleDes, PadsToTheNextWholeBlockAndRoundTrips) {
  for (std::size_t n : {0u, 1u, 7u, 8u, 9u, 15u, 16u, 17u, 200u}) {
    const auto plain = Bytes(n);
    const auto cipher = TripleDesEncrypt(plain, kKey, kIv);
    ASSERT_TRUE(cipher) << n;
    EXPECT_EQ(cipher->size(), (n / 8 + 1) * 8) << n;
    EXPECT_EQ(TripleDesDecrypt(*cipher, kKey, kIv), plain) << n;
  }
}

// With K1 = K2 the encrypt-decrypt-encrypt chain collapses to single DES: a known-answer check that
// the mode really is EDE with K3 = K1 (FIPS 81's DES vector "Now is the time for all ").
TEST(TripleDes, EqualHalvesGiveSingleDes) {
  const TripleDesKey key = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF,
                            0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};
  const TripleDesIv iv = {0x12, 0x34, 0x56, 0x78, 0x90, 0xAB, 0xCD, 0xEF};
  const std::string text = "Now is the time for all ";
  const auto cipher =
      TripleDesEncrypt(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), key, iv);
  ASSERT_TRUE(cipher);
  const std::vector<std::uint8_t> expected = {0xE5, 0xC7, 0xCD, 0xDE, 0x87, 0x2B, 0xF2, 0x7C,
                                              0x43, 0xE9, 0x34, 0x00, 0x8C, 0x38, 0x9C, 0x0F,
                                              0x68, 0x37, 0x88, 0x49, 0x9A, 0x7C, 0x05, 0xF6};
  EXPECT_EQ(std::vector<std::uint8_t>(cipher->begin(), cipher->begin() + 24), expected);
}

TEST(TripleDes, RefusesCipherTextThatCannotBeOurs) {
  const auto cipher = *TripleDesEncrypt(Bytes(20), kKey, kIv);
  TripleDesKey otherKey = kKey;
  otherKey[3] ^= 0x10;
  EXPECT_FALSE(TripleDesDecrypt(cipher, otherKey, kIv)) << "wrong key: the padding check fails";
  EXPECT_FALSE(TripleDesDecrypt({}, kKey, kIv)) << "empty";
  EXPECT_FALSE(TripleDesDecrypt(std::span(cipher).first(cipher.size() - 1), kKey, kIv)) << "not whole blocks";
  EXPECT_FALSE(TripleDesDecrypt(std::span(cipher).first(7), kKey, kIv)) << "less than a block";
}

}  // namespace
