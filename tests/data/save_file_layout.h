#pragma once
// The outer layer of a save file read by its offsets (the MS-NRBF string stream's header, the 7-bit
// length, the text, the end byte) rather than by the game's reader: for the tests that check our
// files with an independent implementation (the openssl command line).

#include <cstddef>
#include <optional>
#include <string>

namespace test_support {

// The Base64 text a save file holds; nothing when the bytes are not exactly that layout.
inline std::optional<std::string> Base64OfSaveFile(const std::string& file) {
  std::size_t at = 22, length = 0;
  if (file.size() < 24 || file[0] != '\0' || file[17] != '\x06') return std::nullopt;
  for (int shift = 0; shift < 35; shift += 7) {
    if (at >= file.size()) return std::nullopt;
    const auto b = static_cast<unsigned char>(file[at++]);
    length |= static_cast<std::size_t>(b & 0x7F) << shift;
    if ((b & 0x80) == 0) break;
  }
  if (file.size() != at + length + 1 || file.back() != '\x0B') return std::nullopt;
  return file.substr(at, length);
}

}  // namespace test_support
