/*
 * Converts between bytes and Base64 text with OpenSSL's block functions, adding the slicing,
 * strict checks and padding handling that they leave to the caller.
 */
#include "platform/crypto/base64.h"

#include <openssl/evp.h>

#include <algorithm>
#include <climits>

namespace platform::crypto {
namespace {

bool IsAlphabet(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

}  // namespace

std::string Base64Encode(std::span<const std::uint8_t> bytes) {
  std::string text;
  if (bytes.empty()) return text;
  // EVP_EncodeBlock takes an int length, so long inputs go in slices of whole 3-byte groups.
  constexpr std::size_t kSlice = 3 * (1u << 20);
  // A slice is 3145728 bytes, a multiple of 3, so only the last one can produce padding.
  for (std::size_t offset = 0; offset < bytes.size(); offset += kSlice) {
    const std::size_t count = std::min(kSlice, bytes.size() - offset);
    const std::size_t start = text.size();
    // The extra byte holds the terminator EVP_EncodeBlock writes. For 4 bytes this reserves 8 + 1,
    // and the resize below drops the 1.
    text.resize(start + 4 * ((count + 2) / 3) + 1);
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data() + start),
                                        bytes.data() + offset, static_cast<int>(count));
    text.resize(start + static_cast<std::size_t>(written));
  }
  return text;
}

std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text) {
  if (text.size() % 4 != 0 || text.size() > static_cast<std::size_t>(INT_MAX)) return std::nullopt;
  std::size_t padding = 0;
  if (!text.empty() && text.back() == '=') padding = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;
  // Checked here because EVP_DecodeBlock itself tolerates whitespace around the text.
  for (std::size_t i = 0; i < text.size() - padding; ++i)
    if (!IsAlphabet(text[i])) return std::nullopt;
  std::vector<std::uint8_t> bytes(text.size() / 4 * 3);
  if (text.empty()) return bytes;
  const int written = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                      static_cast<int>(text.size()));
  if (written < 0 || static_cast<std::size_t>(written) != bytes.size()) return std::nullopt;
  // The decoder turns padding into zero bytes: "QQ==" yields 3 bytes, of which 2 are cut, leaving
  // "A".
  bytes.resize(bytes.size() - padding);
  return bytes;
}

}  // namespace platform::crypto
