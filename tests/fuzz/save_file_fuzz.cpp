// Fuzzes the read path of a save file: MS-NRBF string → Base64 → Triple DES → XML record.
//
// The first byte picks where the input enters, so that every layer sees inputs of its own shape:
//   0  the bytes of a save file, read through every layer
//   1  a Base64 text, decrypted and parsed
//   2  a plain XML document, encrypted with the save password and then read back like a file
//   3  a plain XML document, parsed as each record
// Reading must never crash, leak or throw anything but the readers' own FormatError.

#include <cstddef>
#include <cstdint>
#include <string>

#include "data/cryptography.h"
#include "data/save_records.h"
#include "engine/core/log.h"
#include "platform/serial/format_error.h"
#include "platform/serial/nrbf_string.h"
#include "platform/serial/xml_record.h"

namespace {

const data::Cryptography& Crypto() {
  static const data::Cryptography crypto("tulipbed");
  return crypto;
}

void DecryptAsEveryRecord(const std::string& text) {
  (void)Crypto().Decrypt<data::SaveData_Items>(text);
  (void)Crypto().Decrypt<data::SaveData_Stars>(text);
  (void)Crypto().Decrypt<data::SaveData_Settings>(text);
  (void)Crypto().Decrypt<data::SaveData_Score>(text);
}

void ReadFileBytes(const std::uint8_t* bytes, std::size_t size) {
  std::string text;
  try {
    text = platform::serial::ReadNrbfString({bytes, size});
  } catch (const platform::serial::FormatError&) {
    return;
  }
  DecryptAsEveryRecord(text);
}

template <class Record>
void ParseAndRewrite(const std::string& document) {
  try {
    const Record record = platform::serial::ReadXmlRecord<Record>(document);
    // What was read must write and read back to the same record.
    if (!(platform::serial::ReadXmlRecord<Record>(platform::serial::WriteXmlRecord(record)) == record))
      __builtin_trap();
  } catch (const platform::serial::FormatError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetEcho(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t mode = data[0] % 4;
  const std::uint8_t* payload = data + 1;
  const std::size_t length = size - 1;
  const std::string text(reinterpret_cast<const char*>(payload), length);
  switch (mode) {
    case 0:
      ReadFileBytes(payload, length);
      break;
    case 1:
      DecryptAsEveryRecord(text);
      break;
    case 2: {
      const auto file = platform::serial::WriteNrbfString(Crypto().EncryptString(text));
      ReadFileBytes(file.data(), file.size());
      break;
    }
    case 3:
      ParseAndRewrite<data::SaveData_Items>(text);
      ParseAndRewrite<data::SaveData_Stars>(text);
      ParseAndRewrite<data::SaveData_Settings>(text);
      ParseAndRewrite<data::SaveData_Score>(text);
      break;
  }
  engine::Log::ClearCaptured();
  return 0;
}
