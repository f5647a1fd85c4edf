/*
 * Runs two-key Triple DES over a whole in-memory buffer through OpenSSL's EVP interface.
 * Encryption and decryption share one routine that differs only by a direction flag, and
 * decryption first turns away lengths that cannot be ciphertext. A refusal or OpenSSL failure
 * comes back as an empty optional.
 */
#include "platform/crypto/triple_des.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <climits>
#include <memory>

namespace platform::crypto {
namespace {

struct CipherContextFree {
  void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};

// One pass through the cipher; `encrypt` selects the direction. OpenSSL adds or checks the padding.
std::optional<std::vector<std::uint8_t>> Transform(std::span<const std::uint8_t> input,
                                                   const TripleDesKey& key, const TripleDesIv& iv,
                                                   bool encrypt) {
  // EVP_CipherUpdate takes its length as an int. Keeping one block below INT_MAX lets the padded
  // total fit in an int too.
  if (input.size() > static_cast<std::size_t>(INT_MAX) - kTripleDesBlock) return std::nullopt;
  std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree> context(EVP_CIPHER_CTX_new());
  if (!context) return std::nullopt;
  if (EVP_CipherInit_ex(context.get(), EVP_des_ede_cbc(), nullptr, key.data(), iv.data(), encrypt ? 1 : 0) !=
      1)
    return std::nullopt;
  // Padding adds one to eight bytes, so one spare block is enough: 13 bytes encrypt to 16, and 16
  // encrypt to 24.
  std::vector<std::uint8_t> output(input.size() + kTripleDesBlock);
  int written = 0;
  if (!input.empty() && EVP_CipherUpdate(context.get(), output.data(), &written, input.data(),
                                         static_cast<int>(input.size())) != 1)
    return std::nullopt;
  int finalWritten = 0;
  // Writes behind what the update produced. When decrypting, this is the step that finds bad
  // padding.
  if (EVP_CipherFinal_ex(context.get(), output.data() + written, &finalWritten) != 1) return std::nullopt;
  output.resize(static_cast<std::size_t>(written + finalWritten));
  return output;
}

}  // namespace

void PrepareCrypto() { (void)OPENSSL_init_crypto(OPENSSL_INIT_LOAD_CONFIG, nullptr); }

std::optional<std::vector<std::uint8_t>> TripleDesEncrypt(std::span<const std::uint8_t> plain,
                                                          const TripleDesKey& key, const TripleDesIv& iv) {
  return Transform(plain, key, iv, true);
}

std::optional<std::vector<std::uint8_t>> TripleDesDecrypt(std::span<const std::uint8_t> cipher,
                                                          const TripleDesKey& key, const TripleDesIv& iv) {
  if (cipher.empty() || cipher.size() % kTripleDesBlock != 0) return std::nullopt;
  return Transform(cipher, key, iv, false);
}

}  // namespace platform::crypto
