#include "data/cryptography.h"

#include <optional>
#include <stdexcept>
#include <utility>

#include "data/config.h"
#include "engine/core/log.h"
#include "platform/crypto/base64.h"
#include "platform/crypto/md5.h"
#include "platform/serial/format_error.h"

namespace data {
namespace cipher_detail {

void LogEncryptError(const char* reason) {
  engine::Log::Error(std::string("Error while encrypting: Read ERRORS-file.\n") + reason);
}
void LogDecryptError(const char* reason) {
  engine::Log::Error(std::string("Error while decrypting: Read ERRORS-file.\n") + reason);
}
void ThrowNothingDecrypted() {
  throw std::runtime_error(
      "the text does not decrypt under the save password (wrong password or damaged data)");
}

}  // namespace cipher_detail

namespace {

struct KeyAndIv {
  platform::crypto::TripleDesKey key;
  platform::crypto::TripleDesIv iv;
};

KeyAndIv Derive(const std::string& password) {
  // The profile saves its records one after the other under one password: derive it once per thread.
  thread_local std::optional<std::pair<std::string, KeyAndIv>> last;
  if (last && last->first == password) return last->second;
  // Key and vector come from the same digest: K1 || K2 with K3 = K1, and the vector is K1.
  const platform::crypto::Md5Digest digest = platform::crypto::Md5(Cryptography::AsciiBytes(password));
  KeyAndIv out{};
  std::copy(digest.begin(), digest.end(), out.key.begin());
  std::copy(digest.begin(), digest.begin() + 8, out.iv.begin());
  last.emplace(password, out);
  return out;
}

std::span<const std::uint8_t> Bytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

const std::string& Cryptography::DEFAULT_KEY() {
  return CurrentConfig().defaultKey;
}

// Made on the main thread; the profile's ciphers run on the save writer's.
Cryptography::Cryptography() : key(DEFAULT_KEY()) { platform::crypto::PrepareCrypto(); }
Cryptography::Cryptography(std::string key) : key(std::move(key)) { platform::crypto::PrepareCrypto(); }

std::string Cryptography::AsciiBytes(std::string_view utf8) {
  // One byte per UTF-16 unit, as the ASCII encoder sees the text: a character beyond the Basic
  // Multilingual Plane is two units and so two '?'. A byte that starts no valid sequence is one '?'.
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    std::size_t length = lead < 0x80           ? 1
                         : (lead >> 5) == 0x6  ? 2
                         : (lead >> 4) == 0xE  ? 3
                         : (lead >> 3) == 0x1E ? 4
                                               : 0;
    bool valid = length > 0 && i + length <= utf8.size();
    for (std::size_t k = 1; valid && k < length; ++k)
      valid = (static_cast<unsigned char>(utf8[i + k]) >> 6) == 0x2;
    if (!valid) {
      out += '?';
      ++i;
      continue;
    }
    if (length == 1)
      out += static_cast<char>(lead);
    else
      out.append(length == 4 ? 2 : 1, '?');
    i += length;
  }
  return out;
}

std::vector<std::uint8_t> Cryptography::Encrypt(std::span<const std::uint8_t> input,
                                                const std::string& password) {
  const KeyAndIv k = Derive(password);
  return platform::crypto::TripleDesEncrypt(input, k.key, k.iv).value_or(std::vector<std::uint8_t>{});
}

std::vector<std::uint8_t> Cryptography::Decrypt(std::span<const std::uint8_t> input,
                                                const std::string& password) {
  const KeyAndIv k = Derive(password);
  return platform::crypto::TripleDesDecrypt(input, k.key, k.iv).value_or(std::vector<std::uint8_t>{});
}

std::string Cryptography::EncryptString(std::string_view toEncrypt) const {
  return platform::crypto::Base64Encode(Encrypt(Bytes(toEncrypt), key));
}

std::string Cryptography::EncryptDocument(std::string_view document) const {
  try {
    std::string text = EncryptString(document);
    if (text.empty()) throw std::runtime_error("the Triple DES cipher failed");
    return text;
  } catch (const std::exception& error) {
    cipher_detail::LogEncryptError(error.what());
    return {};
  }
}

std::size_t Cryptography::EncryptedLength(std::size_t documentBytes) {
  // PKCS #7 always pads, to the next whole block; Base64 gives four characters for every three bytes.
  const std::size_t cipherBytes = (documentBytes / platform::crypto::kTripleDesBlock + 1) * platform::crypto::kTripleDesBlock;
  return 4 * ((cipherBytes + 2) / 3);
}

std::string Cryptography::DecryptString(std::string_view toDecrypt) const {
  const auto cipher = platform::crypto::Base64Decode(toDecrypt);
  if (!cipher) throw platform::serial::FormatError("the text is not Base64");
  const std::vector<std::uint8_t> plain = Decrypt(*cipher, key);
  return std::string(plain.begin(), plain.end());
}

}  // namespace data
