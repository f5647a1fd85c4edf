#pragma once
// FileSave: stores one object per file, in the form its fileFormat names.
//
//   Binary  the MS-NRBF stream of a string (the save files' outer layer); strings only
//   Xml     the XmlSerializer document of a record (or <string>) as UTF-8 text
//   Json    the engine's JSON text of a record (or a JSON string)
//
// Writing replaces the file atomically: the bytes go to a temporary file in the same folder, are
// flushed, and the temporary file is renamed over the old one, so a crash or a full disk mid-save
// leaves the previous file whole. The flush and the rename run on the save writer's thread, in order
// (engine/core/background_saves.h), so a save costs the caller the write of the bytes only
// (WriteToFileLater: not even the making of them, only the room they take). A failed
// write logs "Error while saving: Read ERRORS-file." with the reason and returns false (a failure of the
// flush or the rename, rare, is logged by the writer when it happens); nothing in memory changes and
// the next save tries again. Reading waits for the saves still on their way.
//
// Reading a missing file gives nothing and logs nothing. An existing file that cannot be read or is not
// in the form logs "Error while loading: Read ERRORS-file." with the reason and gives nothing; the file
// is left untouched for the caller to keep (see damaged_file.h).

#include <functional>
#include <optional>
#include <string>
#include <type_traits>

#include "data/file_format.h"
#include "platform/serial/json_record.h"
#include "platform/serial/nrbf_string.h"
#include "platform/serial/record_fields.h"
#include "platform/serial/xml_record.h"

namespace data {

template <class T>
concept Storable = std::is_same_v<T, std::string> || platform::serial::DescribedRecord<T>;

// The untyped file work behind the templates; each throws std::runtime_error with the reason.
namespace file_io {
void WriteBytes(const std::string& filePath, const std::string& bytes);
// The bytes made on the save writer's thread; `length` is the room they take.
void WriteBytesLater(const std::string& filePath, std::size_t length, std::function<std::string()> make);
[[nodiscard]] std::string ReadBytes(const std::string& filePath);  // at most kMaxFileBytes
[[nodiscard]] bool Exists(const std::string& filePath);
void LogSaveError(const char* reason);
void LogLoadError(const char* reason);
[[noreturn]] void ThrowBinaryHoldsStringsOnly();
inline constexpr std::size_t kMaxFileBytes = 16u << 20;  // records are a few hundred bytes
}  // namespace file_io

class FileSave {
 public:
  template <class T>
  using SaveAction = std::function<bool(const std::string& filePath, const T& toSave)>;
  template <class T>
  using LoadAction = std::function<std::optional<T>(const std::string& filePath)>;

  explicit FileSave(FileFormat fileFormat) : fileFormat(fileFormat) {}

  // True when the whole file was written.
  template <Storable T>
  bool WriteToFile(const std::string& filePath, const T& toSave) const {
    SaveAction<T> action;
    switch (fileFormat) {
      case FileFormat::Binary:
        action = [this](const std::string& p, const T& v) { return WriteBinary(p, v); };
        break;
      case FileFormat::Xml:
        action = [this](const std::string& p, const T& v) { return WriteXml(p, v); };
        break;
      case FileFormat::Json:
        action = [this](const std::string& p, const T& v) { return WriteJson(p, v); };
        break;
    }
    if (!action) {
      file_io::LogSaveError("unknown file format");
      return false;
    }
    return action(filePath, toSave);
  }

  // The same for a string that is costly to make (an encryption): `make` makes it on the save writer's
  // thread (engine/core/background_saves.h) from what it captured, a copy taken now. `length`, the
  // string's length in bytes, sets the Binary form's file size, and that room is taken at once, so what
  // can fail at once (no room, no folder, something other than a file at the path) still fails here,
  // with the same error line. A `make` that throws leaves the file as it was, and the writer logs the
  // save error line. The other forms' size depends on their escaping: they make the string now.
  bool WriteToFileLater(const std::string& filePath, std::size_t length, std::function<std::string()> make) const;

  // Nothing when the file does not exist (silently) or cannot be read (after the error line).
  template <Storable T>
  [[nodiscard]] std::optional<T> ReadFromFile(const std::string& filePath) const {
    if (!file_io::Exists(filePath)) return std::nullopt;
    return ReadFile<T>(filePath);
  }

  // `defaultValue` when the file does not exist; otherwise as above.
  template <Storable T>
  [[nodiscard]] std::optional<T> ReadFromFile(const std::string& filePath, T defaultValue) const {
    if (!file_io::Exists(filePath)) return defaultValue;
    return ReadFile<T>(filePath);
  }

  FileFormat fileFormat;

 private:
  template <Storable T>
  [[nodiscard]] std::optional<T> ReadFile(const std::string& filePath) const {
    LoadAction<T> action;
    switch (fileFormat) {
      case FileFormat::Binary:
        action = [this](const std::string& p) { return ReadBinary<T>(p); };
        break;
      case FileFormat::Xml:
        action = [this](const std::string& p) { return ReadXml<T>(p); };
        break;
      case FileFormat::Json:
        action = [this](const std::string& p) { return ReadJson<T>(p); };
        break;
    }
    if (!action) {
      file_io::LogLoadError("unknown file format");
      return std::nullopt;
    }
    return action(filePath);
  }

  // Each worker turns the object into bytes (or back) and catches every error where it occurs.
  template <class Encode>
  static bool Write(const std::string& filePath, Encode&& encode) {
    try {
      file_io::WriteBytes(filePath, encode());
      return true;
    } catch (const std::exception& error) {
      file_io::LogSaveError(error.what());
      return false;
    }
  }
  template <class T, class Decode>
  static std::optional<T> Read(const std::string& filePath, Decode&& decode) {
    try {
      return decode(file_io::ReadBytes(filePath));
    } catch (const std::exception& error) {
      file_io::LogLoadError(error.what());
      return std::nullopt;
    }
  }

  template <Storable T>
  bool WriteBinary(const std::string& filePath, const T& toSave) const {
    return Write(filePath, [&]() -> std::string {
      if constexpr (std::is_same_v<T, std::string>) {
        const auto stream = platform::serial::WriteNrbfString(toSave);
        return std::string(stream.begin(), stream.end());
      } else {
        file_io::ThrowBinaryHoldsStringsOnly();
      }
    });
  }
  template <Storable T>
  bool WriteXml(const std::string& filePath, const T& toSave) const {
    return Write(filePath, [&] {
      if constexpr (std::is_same_v<T, std::string>)
        return platform::serial::WriteXmlString(toSave);
      else
        return platform::serial::WriteXmlRecord(toSave);
    });
  }
  template <Storable T>
  bool WriteJson(const std::string& filePath, const T& toSave) const {
    return Write(filePath, [&] {
      if constexpr (std::is_same_v<T, std::string>)
        return platform::serial::WriteJsonString(toSave);
      else
        return platform::serial::WriteJsonRecord(toSave);
    });
  }
  template <Storable T>
  std::optional<T> ReadBinary(const std::string& filePath) const {
    return Read<T>(filePath, [](const std::string& bytes) -> T {
      if constexpr (std::is_same_v<T, std::string>)
        return platform::serial::ReadNrbfString(
            std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
      else
        file_io::ThrowBinaryHoldsStringsOnly();
    });
  }
  template <Storable T>
  std::optional<T> ReadXml(const std::string& filePath) const {
    return Read<T>(filePath, [](const std::string& text) -> T {
      if constexpr (std::is_same_v<T, std::string>)
        return platform::serial::ReadXmlString(text);
      else
        return platform::serial::ReadXmlRecord<T>(text);
    });
  }
  template <Storable T>
  std::optional<T> ReadJson(const std::string& filePath) const {
    return Read<T>(filePath, [](const std::string& text) -> T {
      if constexpr (std::is_same_v<T, std::string>)
        return platform::serial::ReadJsonString(text);
      else
        return platform::serial::ReadJsonRecord<T>(text);
    });
  }
};

}  // namespace data
