#include "engine/core/settings.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace engine {
namespace {

struct Store {
  std::string path;  // empty: memory only
  nlohmann::json values = nlohmann::json::object();
};

Store& TheStore() {
  static Store store;
  return store;
}

}  // namespace

std::optional<std::string> WriteFileAtomically(const std::string& path, const std::string& bytes) {
  const std::string temp = path + ".tmp";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return "cannot create " + temp + ": " + std::strerror(errno);
  size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      const std::string error = std::strerror(errno);
      ::close(fd);
      ::unlink(temp.c_str());
      return "cannot write " + temp + ": " + error;
    }
    written += static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    const std::string error = std::strerror(errno);
    ::unlink(temp.c_str());
    return "cannot flush " + temp + ": " + error;
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    const std::string error = std::strerror(errno);
    ::unlink(temp.c_str());
    return "cannot replace " + path + ": " + error;
  }
  return std::nullopt;
}

void Settings::Open(const std::string& path) {
  Store& s = TheStore();
  s.path = path;
  s.values = nlohmann::json::object();
  std::ifstream in(path, std::ios::binary);
  if (!in) return;  // first start
  std::stringstream text;
  text << in.rdbuf();
  nlohmann::json parsed = nlohmann::json::parse(text.str(), nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) {
    std::error_code ec;
    std::filesystem::copy_file(path, path + ".bad", std::filesystem::copy_options::overwrite_existing, ec);
    Log::Warning("Stored settings were damaged and start empty; the old file is kept as " + path + ".bad");
    return;
  }
  s.values = std::move(parsed);
}

void Settings::Close() {
  TheStore().path.clear();
  TheStore().values = nlohmann::json::object();
}

bool Settings::HasKey(const std::string& key) { return TheStore().values.contains(key); }

std::string Settings::GetString(const std::string& key, const std::string& fallback) {
  const auto& v = TheStore().values;
  auto it = v.find(key);
  return it != v.end() && it->is_string() ? it->get<std::string>() : fallback;
}

int Settings::GetInt(const std::string& key, int fallback) {
  const auto& v = TheStore().values;
  auto it = v.find(key);
  return it != v.end() && it->is_number_integer() ? it->get<int>() : fallback;
}

void Settings::SetString(const std::string& key, const std::string& value) {
  TheStore().values[key] = value;
  Save();
}

void Settings::SetInt(const std::string& key, int value) {
  TheStore().values[key] = value;
  Save();
}

void Settings::DeleteKey(const std::string& key) {
  TheStore().values.erase(key);
  Save();
}

bool Settings::Save() {
  Store& s = TheStore();
  if (s.path.empty()) return true;
  // Replacement of invalid UTF-8 keeps a bad name from making the whole file unwritable.
  const std::string text = s.values.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
  if (auto error = WriteFileAtomically(s.path, text)) {
    Log::Warning("Stored settings were not saved: " + *error);
    return false;
  }
  return true;
}

}  // namespace engine
