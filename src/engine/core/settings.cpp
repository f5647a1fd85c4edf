#include "engine/core/settings.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace engine {
namespace {

struct Store {
  std::string path;  // empty: memory only
  nlohmann::json values = nlohmann::json::object();
};

// Settings are a handful of short values; anything near this is not a settings file.
constexpr std::size_t kMaxSettingsBytes = 1u << 20;

Store& TheStore() {
  static Store store;
  return store;
}

}  // namespace

void Settings::Open(const std::string& path) {
  Store& s = TheStore();
  s.path = path;
  s.values = nlohmann::json::object();
  std::error_code missing;
  if (!std::filesystem::exists(path, missing)) return;  // first start
  std::string reason;
  try {
    nlohmann::json parsed = nlohmann::json::parse(ReadRegularFile(path, kMaxSettingsBytes), nullptr, false);
    if (!parsed.is_discarded() && parsed.is_object()) {
      s.values = std::move(parsed);
      return;
    }
    reason = "not a JSON object";
  } catch (const std::exception& error) {
    reason = error.what();
  }
  const KeptAside kept = KeepAside(path);
  Log::Warning("Stored settings were damaged (" + reason + ") and start empty; " +
               (kept.copy ? "the old file is kept as " + *kept.copy
                          : "the old file could not be kept: " + kept.error));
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
