#pragma once
// Two-key Triple DES (encrypt-decrypt-encrypt, K3 = K1) in CBC mode with PKCS #7 padding.
//
// The 16-byte key is K1 || K2. Encryption of any input succeeds (an empty input gives one block of
// padding); decryption fails on a length that is not a whole number of blocks, on bad padding, or on
// a wrong key (which shows as bad padding almost always). Failures return nothing; the caller decides
// what to log.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace platform::crypto {

using TripleDesKey = std::array<std::uint8_t, 16>;
using TripleDesIv = std::array<std::uint8_t, 8>;

inline constexpr std::size_t kTripleDesBlock = 8;

// OpenSSL sets itself up at its first use, and the thread of that first use keeps state of its own that
// is never freed. Call this on the main thread before cipher work goes to another one (the save writer).
void PrepareCrypto();

[[nodiscard]] std::optional<std::vector<std::uint8_t>> TripleDesEncrypt(std::span<const std::uint8_t> plain,
                                                                        const TripleDesKey& key,
                                                                        const TripleDesIv& iv);
[[nodiscard]] std::optional<std::vector<std::uint8_t>> TripleDesDecrypt(std::span<const std::uint8_t> cipher,
                                                                        const TripleDesKey& key,
                                                                        const TripleDesIv& iv);

}  // namespace platform::crypto
