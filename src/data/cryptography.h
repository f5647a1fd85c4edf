#pragma once
// Cryptography: turns a save record into encrypted text and back.
//
//   record → XML document (UTF-8, no byte-order mark) → Triple DES CBC, PKCS #7 → Base64
//
// The key is the MD5 digest of the password as 7-bit ASCII (any other character becomes '?'), used as
// a two-key Triple DES key (K3 = K1); the initialisation vector is the digest's first 8 bytes.
//
// Errors never reach the caller: Encrypt logs "Error while encrypting: Read ERRORS-file." and returns
// the empty string; Decrypt logs "Error while decrypting: Read ERRORS-file." and returns nothing. Each
// line is followed by a line feed and the reason. The password never appears in a log line.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/crypto/triple_des.h"
#include "platform/serial/record_fields.h"
#include "platform/serial/xml_record.h"

namespace data {

namespace cipher_detail {
void LogEncryptError(const char* reason);
void LogDecryptError(const char* reason);
[[noreturn]] void ThrowNothingDecrypted();
}  // namespace cipher_detail

class Cryptography {
 public:
  // The password of the parameterless constructor: the "defaultKey" setting of the configuration.
  [[nodiscard]] static const std::string& DEFAULT_KEY();

  Cryptography();
  explicit Cryptography(std::string key);

  [[nodiscard]] const std::string& Key() const { return key; }

  // The Base64 text of the record's encrypted XML document; "" after the error line on failure.
  template <platform::serial::DescribedRecord T>
  [[nodiscard]] std::string Encrypt(const T& toEncrypt) const {
    const std::optional<std::string> document = DocumentOf(toEncrypt);
    return document ? EncryptDocument(*document) : std::string();
  }

  // Encrypt in two halves, for a caller that leaves the cipher to another thread: the record's XML
  // document (nothing after the error line when the record cannot be written), then its text ("" after
  // the error line on failure), whose length EncryptedLength tells before it is made.
  template <platform::serial::DescribedRecord T>
  [[nodiscard]] std::optional<std::string> DocumentOf(const T& record) const {
    try {
      return platform::serial::WriteXmlRecord(record);
    } catch (const std::exception& error) {
      cipher_detail::LogEncryptError(error.what());
      return std::nullopt;
    }
  }
  [[nodiscard]] std::string EncryptDocument(std::string_view document) const;
  [[nodiscard]] static std::size_t EncryptedLength(std::size_t documentBytes);

  // The record, or nothing after the error line (bad Base64, wrong password, damaged cipher text,
  // malformed document, or a document of another record).
  template <platform::serial::DescribedRecord T>
  [[nodiscard]] std::optional<T> Decrypt(const std::string& toDecrypt) const {
    try {
      const std::string document = DecryptString(toDecrypt);
      if (document.empty()) cipher_detail::ThrowNothingDecrypted();
      return platform::serial::ReadXmlRecord<T>(document);
    } catch (const std::exception& error) {
      cipher_detail::LogDecryptError(error.what());
      return std::nullopt;
    }
  }

  // Text → Base64 of the cipher text. "" only if the cipher failed.
  [[nodiscard]] std::string EncryptString(std::string_view toEncrypt) const;
  // Base64 → plain text. Throws platform::serial::FormatError on text that is not Base64; gives "" when
  // the cipher text does not decrypt under the key.
  [[nodiscard]] std::string DecryptString(std::string_view toDecrypt) const;

  // The password's bytes as the key derivation sees them: one byte per character, '?' for non-ASCII.
  [[nodiscard]] static std::string AsciiBytes(std::string_view utf8);

  std::string key;

 private:
  // Empty on any failure, silently; the callers above report it.
  static std::vector<std::uint8_t> Encrypt(std::span<const std::uint8_t> input, const std::string& password);
  static std::vector<std::uint8_t> Decrypt(std::span<const std::uint8_t> input, const std::string& password);
};

}  // namespace data
