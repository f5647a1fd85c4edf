#pragma once
// What the profile tests share: a fresh data folder, the configuration, a small catalogue, a clock the
// test moves, and an engine to wake the store in.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "data/config.h"
#include "data/cryptography.h"
#include "data/data_manager.h"
#include "data/profile_store_object.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "items/items.h"
#include "platform/serial/nrbf_string.h"

namespace test_support {

class FakeClock final : public data::WallClock {
 public:
  explicit FakeClock(data::WallTime start) : now_(start) {}
  [[nodiscard]] data::WallTime Now() const override { return now_; }
  void Set(data::WallTime t) { now_ = t; }
  void Advance(std::chrono::seconds d) { now_ += d; }

 private:
  data::WallTime now_;
};

// 2026-12-23 12:00:00 local time, a whole second.
inline data::WallTime Noon() {
  std::tm local{};
  local.tm_year = 126;
  local.tm_mon = 11;
  local.tm_mday = 23;
  local.tm_hour = 12;
  local.tm_isdst = -1;
  return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

inline data::GameConfig TestConfig() {
  return {"tulipbed", "regolith-77", 10};
}

inline items::ItemRef MakeItem(const std::string& name, int ability, int rarity) {
  return std::make_shared<const items::Items>(ability,
                                              items::ItemPicture{"magnet", {1, 2, 3}, {4, 5, 6}, {7, 8, 9}},
                                              items::ItemPicture{"circle", {9, 9, 9}, {0, 0, 0}, {1, 1, 1}},
                                              rarity, name, name + " text", 100 * (rarity + 1), 1.5f, 8.0f);
}

inline std::string ReadFile(const std::filesystem::path& path) {
  // In one read: a 50 MB file character by character takes long under the sanitizers.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
  if (size < 0) return {};
  std::string bytes(static_cast<std::size_t>(size), '\0');
  in.seekg(0);
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return bytes;
}

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

class ProfileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    engine::Log::ClearCaptured();
    // A parameterised test's name has a slash ("Case/Param"): one folder, not one inside another that
    // removing it would leave behind.
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '-');
    folder_ = std::filesystem::temp_directory_path() / ("rr-profile-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove_all(folder_);
    ASSERT_TRUE(engine::Paths::SetDataFolder(folder_.string()));
    data::SetCurrentConfig(TestConfig());
    catalogue_ =
        items::ItemDataBase({MakeItem("Magnet", 1, 0), MakeItem("Doubler", 2, 2), MakeItem("Drill", 7, 4)});
    clock_ = std::make_shared<FakeClock>(Noon());
  }
  void TearDown() override {
    engine_.reset();
    std::filesystem::remove_all(folder_);
  }

  // A new process start: a fresh engine and store over the same data folder, woken at once.
  data::DataManeger& Start() {
    engine_.reset();
    engine_ = std::make_unique<engine::Engine>();
    engine_->BeginBatch();
    data::DataManeger& store = data::CreateProfileStore(*engine_, catalogue_);
    store.SetWallClock(clock_);
    engine_->EndBatch();
    return store;
  }

 public:
  // Puts a record in a save file exactly as the game writes it.
  template <class Record>
  void Store(const Record& record, std::string_view file, const char* password = "tulipbed") {
    StoreText(data::Cryptography(password).Encrypt(record), file);
  }
  void StoreText(const std::string& text, std::string_view file) {
    const auto stream = platform::serial::WriteNrbfString(text);
    WriteFile(File(file), std::string(stream.begin(), stream.end()));
  }

  [[nodiscard]] std::filesystem::path File(std::string_view name) const {
    return folder_ / std::string(name.substr(1));
  }
  [[nodiscard]] const items::ItemRef& Item(int id) const { return catalogue_.GetItemLists()[id]; }

 protected:
  std::filesystem::path folder_;
  items::ItemDataBase catalogue_;
  std::shared_ptr<FakeClock> clock_;
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace test_support
