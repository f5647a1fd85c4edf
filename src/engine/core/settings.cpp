#include "engine/core/settings.h"

#include <filesystem>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/background_saves.h"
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

std::string LastGoodCopyPath(const std::string& path) { return path + ".good"; }

// The values of a settings file, or nothing with the reason.
std::optional<nlohmann::json> ReadSettingsFile(const std::string& path, std::string& reason) {
  try {
    nlohmann::json parsed = nlohmann::json::parse(ReadRegularFile(path, kMaxSettingsBytes), nullptr, false);
    if (!parsed.is_discarded() && parsed.is_object()) return parsed;
    reason = parsed.is_discarded() ? "not JSON" : "not a JSON object";
  } catch (const std::exception& error) {
    reason = error.what();
  }
  return std::nullopt;
}

}  // namespace

void Settings::Open(const std::string& path) {
  WaitForBackgroundSaves();  // a change still on its way is read as it will be
  Store& s = TheStore();
  s.path = path;
  s.values = nlohmann::json::object();
  std::error_code missing;
  const bool exists = std::filesystem::exists(path, missing);
  std::string reason;
  if (exists) {
    if (auto values = ReadSettingsFile(path, reason)) {
      s.values = std::move(*values);
      return;
    }
  }
  // The file is damaged (or gone while its copy is there): the values would otherwise all be lost,
  // the online identity and the ranking record's id with them.
  std::string what;
  if (exists) {
    const KeptAside kept = KeepAside(path);
    what = "Stored settings were damaged (" + reason + "); " +
           (kept.copy ? "the old file is kept as " + *kept.copy : "the old file could not be kept: " + kept.error);
  }
  std::string copyReason;
  if (std::filesystem::exists(LastGoodCopyPath(path), missing)) {
    if (auto values = ReadSettingsFile(LastGoodCopyPath(path), copyReason)) {
      s.values = std::move(*values);
      Log::Warning((exists ? what + "; " : "Stored settings were missing; ") + "the last good copy " +
                   LastGoodCopyPath(path) + " is used");
      return;
    }
  }
  if (exists) Log::Warning(what + "; they start empty");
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
  // The flushes to disk are the save writer's: a change in a frame costs that frame no wait for the disk.
  auto notSaved = [](const std::string& error) { Log::Warning("Stored settings were not saved: " + error); };
  if (auto error = SaveInBackground(s.path, text, notSaved)) {
    notSaved(*error);
    return false;
  }
  // The copy a damaged file falls back to: written after the file itself (the writer keeps the order of
  // saves), so one of the two is always whole and current.
  auto copyNotSaved = [](const std::string& error) {
    Log::Warning("The copy of the stored settings was not saved: " + error);
  };
  if (auto error = SaveInBackground(LastGoodCopyPath(s.path), text, copyNotSaved)) copyNotSaved(*error);
  return true;
}

}  // namespace engine
