/*
 * Hashes bytes through OpenSSL's one-shot digest call and spells a digest out as text. The string
 * overload only views its characters as bytes, so both overloads give the same digest for the same
 * content.
 */
#include "platform/crypto/sha256.h"

#include <openssl/evp.h>

#include <cstdlib>

namespace platform::crypto {

Sha256Digest Sha256(std::span<const std::uint8_t> bytes) {
  Sha256Digest digest{};
  unsigned int length = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1 ||
      length != digest.size()) {
    std::abort();  // the default provider always has SHA-256
  }
  return digest;
}

Sha256Digest Sha256(std::string_view bytes) {
  return Sha256(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

std::string ToHex(const Sha256Digest& digest) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(digest.size() * 2);
  for (std::uint8_t b : digest) {
    // The high half comes first: 0x3A adds "3", then "a".
    hex += kDigits[b >> 4];
    hex += kDigits[b & 0x0F];
  }
  return hex;
}

}  // namespace platform::crypto
