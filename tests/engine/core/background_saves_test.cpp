// Saves whose flush and rename run on the writer thread: in the order they were made, every one of
// them, with nothing left behind; what can fail at once fails at once, also for bytes made on the writer.

#include "engine/core/background_saves.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <mutex>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/file_size_limit.h"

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
  auto make = [] {
    ADD_FAILURE() << "no bytes should be made";
    return std::string("x");
  };
  for (const char* name : {"folder", "fifo", "no-such-folder/a"}) {
    EXPECT_TRUE(engine::SaveInBackground(Path(name), "x", failed).has_value()) << name;
    EXPECT_TRUE(engine::SaveInBackground(Path(name), 1, make, failed).has_value()) << name;
  }
  engine::WaitForBackgroundSaves();
  EXPECT_TRUE(std::filesystem::is_directory(Path("folder") + "/inside"));
  EXPECT_TRUE(std::filesystem::is_fifo(Path("fifo")));
}

// Bytes made on the writer take their place in the one order of saves, whatever room was taken for
// them; a failure to make them leaves the file as it was and nothing behind.
TEST_F(BackgroundSavesTest, BytesMadeOnTheWriterKeepTheOrderAndAFailureKeepsTheOldFile) {
  std::vector<std::string> failures;
  std::mutex failuresMutex;
  auto failed = [&](const std::string& reason) {
    std::lock_guard lock(failuresMutex);
    failures.push_back(reason);
  };
  const std::thread::id caller = std::this_thread::get_id();
  std::atomic<bool> madeOnTheCaller{false};
  auto made = [&](std::string bytes) {
    return [&madeOnTheCaller, caller, bytes] {
      if (std::this_thread::get_id() == caller) madeOnTheCaller = true;
      return bytes;
    };
  };
  ASSERT_FALSE(engine::SaveInBackground(Path("a"), 5, made("first"), failed));
  ASSERT_FALSE(engine::SaveInBackground(Path("a"), "second", failed));
  ASSERT_FALSE(engine::SaveInBackground(Path("a"), 100, made("third, in less room than taken"), failed));
  ASSERT_FALSE(engine::SaveInBackground(Path("b"), 2, made("more than the room taken for it"), failed));
  ASSERT_FALSE(engine::SaveInBackground(Path("b"), 1, [] () -> std::string { throw std::runtime_error("no cipher"); },
                                        failed));
  engine::WaitForBackgroundSaves();
  EXPECT_FALSE(madeOnTheCaller.load());
  EXPECT_EQ(Contents(Path("a")), "third, in less room than taken");
  EXPECT_EQ(Contents(Path("b")), "more than the room taken for it");
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_NE(failures[0].find("no cipher"), std::string::npos) << failures[0];
  int files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir)) ++files;
  EXPECT_EQ(files, 2) << "no temporary file stays behind";
}

// The room for bytes made later is taken at once: no room fails on the caller, before anything is made.
TEST_F(BackgroundSavesTest, NoRoomForBytesMadeLaterFailsAtOnce) {
  std::optional<std::string> error;
  {
    const test_support::FileSizeLimit limit(10);
    error = engine::SaveInBackground(Path("a"), 100, [] {
      ADD_FAILURE() << "no bytes should be made";
      return std::string(100, 'x');
    }, nullptr);
  }
  ASSERT_TRUE(error.has_value());
  EXPECT_NE(error->find("File too large"), std::string::npos) << *error;
  engine::WaitForBackgroundSaves();
  EXPECT_TRUE(std::filesystem::is_empty(dir));
}

// After a file's first save (or once asked), the writer makes the room of its next temporary file
// ahead: the caller makes no file of its own, and nothing of that room is left anywhere afterwards.
TEST_F(BackgroundSavesTest, RoomMadeAheadSparesTheCallerItsOwnTemporaryFile) {
  auto failed = [](const std::string& reason) { ADD_FAILURE() << reason; };
  engine::PrepareBackgroundSave(Path("b"), 10);
  ASSERT_FALSE(engine::SaveInBackground(Path("a"), "first", failed));
  engine::WaitForBackgroundSaves();

  // The writer is held on a save of its own while the caller saves both files.
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  ASSERT_FALSE(engine::SaveInBackground(Path("held"), 1, [released] {
    released.wait();
    return std::string("h");
  }, failed));
  ASSERT_FALSE(engine::SaveInBackground(Path("a"), 5000, [] { return std::string(5000, 'a'); }, failed));
  ASSERT_FALSE(engine::SaveInBackground(Path("b"), "second", failed));
  std::vector<std::string> made;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    if (entry.path().filename().string().rfind("held", 0) != 0) made.push_back(entry.path().filename().string());
  release.set_value();
  engine::WaitForBackgroundSaves();

  EXPECT_EQ(made, std::vector<std::string>{"a"}) << "the caller made a file of its own";
  EXPECT_EQ(Contents(Path("a")), std::string(5000, 'a'));
  EXPECT_EQ(Contents(Path("b")), "second");
  int files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir)) ++files;
  EXPECT_EQ(files, 3) << "no temporary file stays behind";
}

// Room made ahead is taken only when the save would succeed in a file of its own: otherwise the save
// still fails at once, with the reason a file of its own meets (and where the old file is still there,
// it stays).
TEST_F(BackgroundSavesTest, WhatFailsAtOnceStillFailsAtOnceWithRoomMadeAhead) {
  const std::string folder = Path("sub"), file = Path("sub/a");
  struct Case {
    const char* what;
    std::function<void()> spoil;
    const char* reason;
  };
  const Case cases[] = {
      {"the folder gone", [&] { std::filesystem::remove_all(folder); }, "No such file or directory"},
      {"a file in the folder's place",
       [&] {
         std::filesystem::remove_all(folder);
         std::ofstream(folder) << "x";
       },
       "Not a directory"},
      {"a folder in the file's place",
       [&] {
         std::filesystem::remove(file);
         std::filesystem::create_directories(file + "/inside");
       },
       "something other than a file"},
  };
  auto failed = [](const std::string& reason) { ADD_FAILURE() << "reached the writer: " << reason; };
  for (const Case& c : cases) {
    for (const bool later : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (later ? ", bytes made later" : ", bytes known"));
      std::filesystem::remove_all(folder);
      std::filesystem::create_directories(folder);
      ASSERT_FALSE(engine::SaveInBackground(file, "old", failed));
      engine::WaitForBackgroundSaves();  // the room for the next save is made now
      c.spoil();
      const auto error = later ? engine::SaveInBackground(file, 3, [] { return std::string("new"); }, failed)
                               : engine::SaveInBackground(file, "new", failed);
      engine::WaitForBackgroundSaves();
      ASSERT_TRUE(error.has_value());
      EXPECT_NE(error->find(c.reason), std::string::npos) << *error;
    }
  }
  // The file-size limit, as a full disk would: the room made ahead would hold the bytes, yet the limit
  // says no file may grow so large now.
  for (const bool later : {false, true}) {
    SCOPED_TRACE(later ? "no room, bytes made later" : "no room, bytes known");
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    ASSERT_FALSE(engine::SaveInBackground(file, std::string(100, 'o'), failed));
    engine::WaitForBackgroundSaves();
    std::optional<std::string> error;
    {
      const test_support::FileSizeLimit limit(10);
      error = later ? engine::SaveInBackground(file, 100, [] { return std::string(100, 'n'); }, failed)
                    : engine::SaveInBackground(file, std::string(100, 'n'), failed);
    }
    engine::WaitForBackgroundSaves();
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->find("File too large"), std::string::npos) << *error;
    EXPECT_EQ(Contents(file), std::string(100, 'o'));
  }
}

}  // namespace
