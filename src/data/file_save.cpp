#include "data/file_save.h"

#include <filesystem>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/safe_files.h"

namespace data::file_io {

void WriteBytes(const std::string& filePath, const std::string& bytes) {
  if (auto error = engine::WriteFileAtomically(filePath, bytes)) throw std::runtime_error(*error);
}

std::string ReadBytes(const std::string& filePath) { return engine::ReadRegularFile(filePath, kMaxFileBytes); }

bool Exists(const std::string& filePath) {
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
