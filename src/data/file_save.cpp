#include "data/file_save.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/settings.h"

namespace data::file_io {
namespace {

std::runtime_error SystemError(const std::string& what, const std::string& path) {
  return std::runtime_error(what + " " + path + ": " + std::strerror(errno));
}

}  // namespace

void WriteBytes(const std::string& filePath, const std::string& bytes) {
  if (auto error = engine::WriteFileAtomically(filePath, bytes)) throw std::runtime_error(*error);
}

std::string ReadBytes(const std::string& filePath) {
  const int fd = ::open(filePath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw SystemError("cannot open", filePath);
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    throw std::runtime_error("not a regular file: " + filePath);
  }
  std::string bytes;
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const auto error = SystemError("cannot read", filePath);
      ::close(fd);
      throw error;
    }
    if (n == 0) break;
    if (bytes.size() + static_cast<std::size_t>(n) > kMaxFileBytes) {
      ::close(fd);
      throw std::runtime_error("file larger than " + std::to_string(kMaxFileBytes) + " bytes: " + filePath);
    }
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return bytes;
}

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
