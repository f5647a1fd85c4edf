// Saves whose flush and rename run on the writer thread: in the order they were made, every one of
// them, with nothing left behind; what can fail at once fails at once.

#include "engine/core/background_saves.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

class BackgroundSavesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("rr-background-saves-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    engine::WaitForBackgroundSaves();
    std::filesystem::remove_all(dir);
  }
  [[nodiscard]] std::string Path(const std::string& name) const { return (dir / name).string(); }
  static std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  std::filesystem::path dir;
};

TEST_F(BackgroundSavesTest, ManySavesOfTwoFilesEndWithTheLastOfEachAndNoTemporaryFile) {
  std::atomic<int> failures{0};
  auto failed = [&](const std::string&) { ++failures; };
  for (int i = 0; i < 300; ++i) {
    // More than the writer lets wait at once, so the caller is held back at times as well.
    ASSERT_FALSE(engine::SaveInBackground(Path("a"), "a" + std::to_string(i), failed).has_value());
    ASSERT_FALSE(engine::SaveInBackground(Path("b"), std::string(static_cast<std::size_t>(i), 'b'), failed));
  }
  engine::WaitForBackgroundSaves();
  EXPECT_EQ(failures.load(), 0);
  EXPECT_EQ(Contents(Path("a")), "a299");
  EXPECT_EQ(Contents(Path("b")), std::string(299, 'b'));
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    ++files;
    EXPECT_TRUE(entry.path().filename() == "a" || entry.path().filename() == "b") << entry.path();
  }
  EXPECT_EQ(files, 2);
}

TEST_F(BackgroundSavesTest, WhatCanFailAtOnceFailsAtOnceAndLeavesWhatWasThere) {
  std::filesystem::create_directories(Path("folder") + "/inside");
  ::mkfifo(Path("fifo").c_str(), 0600);
  auto failed = [](const std::string&) { ADD_FAILURE() << "nothing should reach the writer"; };
  EXPECT_TRUE(engine::SaveInBackground(Path("folder"), "x", failed).has_value());
  EXPECT_TRUE(engine::SaveInBackground(Path("fifo"), "x", failed).has_value());
  EXPECT_TRUE(engine::SaveInBackground(Path("no-such-folder/a"), "x", failed).has_value());
  engine::WaitForBackgroundSaves();
  EXPECT_TRUE(std::filesystem::is_directory(Path("folder") + "/inside"));
  EXPECT_TRUE(std::filesystem::is_fifo(Path("fifo")));
}

}  // namespace
