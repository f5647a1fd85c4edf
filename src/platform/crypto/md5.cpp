/*
 * Computes MD5 digests with a single EVP_Digest call, the text overload forwarding its bytes to
 * the other; a failure ends the process, so callers have no error to handle.
 */
#include "platform/crypto/md5.h"

#include <openssl/evp.h>

#include <cstdlib>

namespace platform::crypto {

Md5Digest Md5(std::span<const std::uint8_t> bytes) {
  Md5Digest digest{};
  unsigned int length = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_md5(), nullptr) != 1 ||
      length != digest.size()) {
    std::abort();  // the default provider always has MD5
  }
  return digest;
}

Md5Digest Md5(std::string_view bytes) {
  return Md5(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

}  // namespace platform::crypto
