#pragma once
// MS-NRBF (the .NET binary object stream) holding one string, the outer layer of every save file:
//
//   00 | root id 1 | header id -1 | major 1 | minor 0      SerializedStreamHeader (int32 little-endian)
//   06 | object id 1 | 7-bit length | UTF-8 bytes         BinaryObjectString
//   0B                                                    MessageEnd
//
// The writer produces exactly that. The reader accepts a stream of string records whose root is a
// string and ends in MessageEnd; every length is checked against the bytes actually there, so a
// truncated or hostile file throws FormatError rather than reading past its end. Bytes after
// MessageEnd are ignored, as .NET does.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform::serial {

[[nodiscard]] std::vector<std::uint8_t> WriteNrbfString(std::string_view text);
// The length of WriteNrbfString's stream for a text of `textBytes` UTF-8 bytes.
[[nodiscard]] std::size_t NrbfStringLength(std::size_t textBytes);

// Throws FormatError for anything but a well-formed stream whose root object is a string.
[[nodiscard]] std::string ReadNrbfString(std::span<const std::uint8_t> stream);

}  // namespace platform::serial
