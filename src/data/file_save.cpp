/*
 * Does the file work behind FileSave. A save can fail at two moments: at once, as a returned error
 * that is thrown here and caught in the FileSave methods, or later, when the background writer
 * reports through the `failed` callback, by which time the caller has already been told true.
 */
#include "data/file_save.h"

#include <filesystem>
#include <stdexcept>
#include <utility>

#include "engine/core/background_saves.h"
#include "engine/core/log.h"
#include "engine/core/safe_files.h"

namespace data::file_io {

void WriteBytes(const std::string& filePath, const std::string& bytes) {
  auto failed = [](const std::string& reason) { LogSaveError(reason.c_str()); };
  if (auto error = engine::SaveInBackground(filePath, bytes, failed)) throw std::runtime_error(*error);
}

void WriteBytesLater(const std::string& filePath, std::size_t length, std::function<std::string()> make) {
  auto failed = [](const std::string& reason) { LogSaveError(reason.c_str()); };
  if (auto error = engine::SaveInBackground(filePath, length, std::move(make), failed))
    throw std::runtime_error(*error);
}

std::string ReadBytes(const std::string& filePath) {
  engine::WaitForBackgroundSaves();  // a save still on its way must be read as it will be
  return engine::ReadRegularFile(filePath, kMaxFileBytes);
}

bool Exists(const std::string& filePath) {
  engine::WaitForBackgroundSaves();
  // The error_code form does not throw; a path that cannot be checked counts as missing, so
  // ReadFromFile gives its default or nothing without a log line.
  std::error_code error;
  return std::filesystem::exists(filePath, error);
}

void LogSaveError(const char* reason) {
  engine::Log::Error(std::string("Error while saving: Read ERRORS-file.\n") + reason);
}

void LogLoadError(const char* reason) {
  engine::Log::Error(std::string("Error while loading: Read ERRORS-file.\n") + reason);
}

void ThrowBinaryHoldsStringsOnly() {
  throw std::runtime_error("the Binary form holds a string only, not a record");
}

}  // namespace data::file_io

namespace data {

bool FileSave::WriteToFileLater(const std::string& filePath, std::size_t length,
                                std::function<std::string()> make) const {
  try {
    // The other forms run make on the caller's thread; a throw from it ends in the catch below.
    if (fileFormat != FileFormat::Binary) return WriteToFile(filePath, make());
    auto stream = [make = std::move(make)] {
      const auto bytes = platform::serial::WriteNrbfString(make());
      return std::string(bytes.begin(), bytes.end());
    };
    // The room to take is that of the finished stream, not of the bare string, so `length` must
    // match what make returns.
    file_io::WriteBytesLater(filePath, platform::serial::NrbfStringLength(length), std::move(stream));
    return true;
  } catch (const std::exception& error) {
    file_io::LogSaveError(error.what());
    return false;
  }
}

}  // namespace data
