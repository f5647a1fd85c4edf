#pragma once
// SHA-256 digest (FIPS 180-4). The game keeps secrets it must recognise but never show (the present
// codes) as salted SHA-256 digests.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace platform::crypto {

using Sha256Digest = std::array<std::uint8_t, 32>;

// Never fails for in-memory input; an OpenSSL failure (no provider) is our bug and aborts.
[[nodiscard]] Sha256Digest Sha256(std::span<const std::uint8_t> bytes);
[[nodiscard]] Sha256Digest Sha256(std::string_view bytes);

// The 64 lower-case hexadecimal digits of a digest, as `openssl dgst -sha256` prints them.
[[nodiscard]] std::string ToHex(const Sha256Digest& digest);

}  // namespace platform::crypto
