#pragma once
// Reading one save record from its file, telling apart the three outcomes the load treats differently:
// no file (a first start or a lost file), a file that exists but cannot be read, decrypted or parsed
// (its error line is already logged), and a record.

#include <optional>
#include <string>

#include "data/cryptography.h"
#include "data/file_save.h"

namespace data {

enum class SaveFileState { Missing, Damaged, Read };

template <class Record>
struct SaveFileRead {
  SaveFileState state = SaveFileState::Missing;
  std::optional<Record> record;  // set exactly when state is Read
};

template <class Record>
[[nodiscard]] SaveFileRead<Record> ReadSaveRecord(const FileSave& fileSave, const Cryptography& cryptography,
                                                  const std::string& path) {
  if (!file_io::Exists(path)) return {};
  const std::optional<std::string> text = fileSave.ReadFromFile<std::string>(path);
  if (!text) return {SaveFileState::Damaged, std::nullopt};
  std::optional<Record> record = cryptography.Decrypt<Record>(*text);
  if (!record) return {SaveFileState::Damaged, std::nullopt};
  return {SaveFileState::Read, std::move(record)};
}

}  // namespace data
