#pragma once
// Base64, RFC 4648 standard alphabet with "=" padding and no line breaks.
//
// Decoding is strict: the text's length must be a multiple of 4, only alphabet characters may appear,
// and "=" only as the last one or two characters. Anything else returns nothing.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform::crypto {

[[nodiscard]] std::string Base64Encode(std::span<const std::uint8_t> bytes);
[[nodiscard]] std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text);

}  // namespace platform::crypto
