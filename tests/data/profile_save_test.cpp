// The profile's saves leave the cipher to the save writer's thread, yet keep what a save on the caller
// gave: each file holds the profile as it was at the call, and what cannot be saved fails at once.

#include <gtest/gtest.h>
#include <functional>
#include <future>

#include "data/save_records.h"
#include "engine/core/background_saves.h"
#include "engine/core/file_size_limit.h"
#include "engine/core/safe_files.h"
#include "profile_fixture.h"

namespace {

using test_support::ReadFile;

class ProfileSaveTest : public test_support::ProfileTest {
 protected:
  // Holds the writer on a save of its own until the returned promise is kept, so that what the test
  // does meanwhile happens before the writer reaches the saves made after this call.
  std::promise<void> HoldTheWriter() {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    const auto error = engine::SaveInBackground((folder_ / "held").string(), 1, [released] {
      released.wait();
      return std::string("h");
    }, nullptr);
    EXPECT_FALSE(error.has_value());
    return release;
  }
  [[nodiscard]] int LeftoverTemporaryFiles() const {
    int n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder_))
      n += entry.path().filename().string().find(".tmp.") != std::string::npos;
    return n;
  }
};

TEST_F(ProfileSaveTest, EachFileHoldsTheProfileAsItWasWhenItWasSaved) {
  data::DataManeger& store = Start();
  engine::WaitForBackgroundSaves();
  std::promise<void> release = HoldTheWriter();
  store.AddCoin(40);
  store.HighScore = 900;
  store.DoneCode = {3};
  store.SaveStarsData();
  store.SaveScoreData();
  store.SaveSettingsData();
  // Changed after the calls, before the writer has made a single byte of them.
  store.AddCoin(60);
  store.HighScore = 5000;
  store.DoneCode = {3, 4};
  release.set_value();

  data::DataManeger& again = Start();
  EXPECT_EQ(again.GetCoin(), 40);
  EXPECT_EQ(again.HighScore, 900);
  EXPECT_EQ(again.DoneCode, (std::vector<int>{3}));
  EXPECT_EQ(LeftoverTemporaryFiles(), 0);
}

using test_support::FileSizeLimit;

TEST_F(ProfileSaveTest, WhatCannotBeSavedFailsAtOnceWithTheSaveErrorAndKeepsTheOldFile) {
  const struct {
    const char* what;
    std::function<void(const std::filesystem::path& file)> prepare;
    bool forWantOfRoom;
  } cases[] = {
      {"a full disk", [](const std::filesystem::path&) {}, true},
      {"a folder at the file's path",
       [](const std::filesystem::path& file) {
         std::filesystem::remove(file);
         std::filesystem::create_directories(file / "inside");
       },
       false},
      {"no data folder", [this](const std::filesystem::path&) { std::filesystem::remove_all(folder_); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    data::DataManeger& store = Start();
    store.AddCoin(7);
    store.SaveStarsData();
    engine::WaitForBackgroundSaves();
    const std::filesystem::path file = File(data::kStarsFile);
    c.prepare(file);
    const std::string before = std::filesystem::is_regular_file(file) ? ReadFile(file) : "";
    const unsigned failedForRoom = engine::WritesFailedForRoom();
    engine::Log::ClearCaptured();
    store.AddCoin(1);
    {
      const FileSizeLimit limit(c.forWantOfRoom ? 10 : RLIM_INFINITY);
      store.SaveStarsData();
      // Told on return, before the writer has had a chance to do anything.
      EXPECT_TRUE(engine::Log::Contains("Error while saving: Read ERRORS-file.\n"));
      EXPECT_FALSE(engine::Log::Contains("Saved StarsData!"));
    }
    engine::WaitForBackgroundSaves();
    EXPECT_EQ(engine::WritesFailedForRoom() - failedForRoom, c.forWantOfRoom ? 1u : 0u);
    if (!before.empty()) {
      EXPECT_EQ(ReadFile(file), before);
    }
    if (std::filesystem::exists(folder_)) {
      EXPECT_EQ(LeftoverTemporaryFiles(), 0);
    }
    engine_.reset();
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
}

}  // namespace
