#pragma once
// MD5 digest (RFC 1321). The save files derive their cipher key from it; it is not used for security.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace platform::crypto {

using Md5Digest = std::array<std::uint8_t, 16>;

// Never fails for in-memory input; an OpenSSL failure (no provider) is our bug and aborts.
[[nodiscard]] Md5Digest Md5(std::span<const std::uint8_t> bytes);
[[nodiscard]] Md5Digest Md5(std::string_view bytes);

}  // namespace platform::crypto
