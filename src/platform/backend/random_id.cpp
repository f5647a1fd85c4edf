/*
 * Builds random text identifiers from std::random_device, with one device per thread so that no
 * lock is needed. RandomUuid spreads four words over 16 bytes; RandomObjectId takes one word per
 * character.
 */
#include "platform/backend/random_id.h"

#include <array>
#include <cstdint>
#include <random>

namespace platform::backend {
namespace {

std::uint32_t RandomWord() {
  thread_local std::random_device device;
  return device();
}

}  // namespace

std::string RandomUuid() {
  std::array<std::uint8_t, 16> bytes{};
  for (std::size_t i = 0; i < bytes.size(); i += 4) {
    const std::uint32_t word = RandomWord();
    for (std::size_t j = 0; j < 4; ++j) bytes[i + j] = static_cast<std::uint8_t>(word >> (8 * j));
  }
  // Keeps the low four bits and sets the high ones to 4, so 0xAB becomes 0x4B.
  bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
  bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
    text += kHex[bytes[i] >> 4];
    text += kHex[bytes[i] & 0x0F];
  }
  return text;
}

std::string RandomObjectId() {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::string id;
  // 62 is the alphabet's length without its closing zero, so the index stays inside the letters
  // and digits.
  for (int i = 0; i < 10; ++i) id += kAlphabet[RandomWord() % 62];
  return id;
}

}  // namespace platform::backend
