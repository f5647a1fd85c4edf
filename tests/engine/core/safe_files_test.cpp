// Files that hold player data: whatever sits at the path, reading returns at once, and only a regular
// file (or a link to one) is read.

#include "engine/core/safe_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace {

// Gives each test an empty folder of its own. The process id and the test's name are both in the
// path, so tests running side by side do not share one.
class SafeFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("rr-safe-files-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an interrupted run with the same process id may have left; mkfifo and
    // create_symlink would fail on names already there.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  [[nodiscard]] std::string Path(const char* name) const { return (dir / name).string(); }
  std::filesystem::path dir;
};

// Before, a FIFO here blocked the start for ever in open().
TEST_F(SafeFilesTest, OnlyARegularFileOrALinkToOneIsRead) {
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // anything reads the file.
  std::ofstream(Path("plain"), std::ios::binary) << "bytes";
  ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0600), 0);
  std::filesystem::create_directories(Path("folder"));
  std::filesystem::create_symlink(Path("plain"), Path("link-to-plain"));
  // Links to the refused kinds show that the target decides, not the link. /dev/zero would never
  // come to an end if it were read.
  std::filesystem::create_symlink(Path("fifo"), Path("link-to-fifo"));
  std::filesystem::create_symlink("/dev/zero", Path("link-to-zero"));
  std::filesystem::create_symlink(Path("folder"), Path("link-to-folder"));

  EXPECT_EQ(engine::ReadRegularFile(Path("plain"), 100), "bytes");
  EXPECT_EQ(engine::ReadRegularFile(Path("link-to-plain"), 100), "bytes");
  const struct {
    std::string path;
    const char* reason;
  } refused[] = {
      {Path("fifo"), "a FIFO"},           {Path("link-to-fifo"), "a FIFO"},
      {Path("folder"), "a directory"},    {Path("link-to-folder"), "a directory"},
      {"/dev/null", "a device"},          {Path("link-to-zero"), "a device"},
      {Path("missing"), "No such file"},
  };
  for (const auto& c : refused) {
    try {
      (void)engine::ReadRegularFile(c.path, 100);
      // Records the failure without throwing, so the remaining paths are still tried.
      ADD_FAILURE() << c.path << " was read";
    } catch (const std::runtime_error& error) {
      EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << error.what();
      EXPECT_NE(std::string(error.what()).find(c.path), std::string::npos) << error.what();
    }
  }
}

// The limit is inclusive: 1001 bytes are refused at 1000 and read whole at 1001.
TEST_F(SafeFilesTest, AFileLargerThanTheLimitIsRefusedWithoutReadingItAll) {
  std::ofstream(Path("big"), std::ios::binary) << std::string(1001, 'x');
  EXPECT_THROW((void)engine::ReadRegularFile(Path("big"), 1000), std::runtime_error);
  EXPECT_EQ(engine::ReadRegularFile(Path("big"), 1001).size(), 1001u);
}

}  // namespace
