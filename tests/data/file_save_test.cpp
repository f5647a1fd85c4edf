/*
 * Writes strings and records through FileSave in its three formats and checks what comes back,
 * both through ReadFromFile and as raw bytes on disk. The failing paths are covered as well:
 * missing files, files that cannot be read or replaced, and two processes saving to one path. A
 * write may still be on its way after WriteToFile returns, so a test that opens the file itself
 * first calls WaitForBackgroundSaves, while ReadFromFile is called straight after a write. Each
 * test has a folder of its own, and the captured log is emptied before it starts.
 */
#include "data/file_save.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "data/save_records.h"
#include "engine/core/background_saves.h"
#include "engine/core/log.h"

namespace {

using data::FileFormat;
using data::FileSave;

class FileSaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    engine::Log::ClearCaptured();
    // The process id keeps test processes running side by side apart, and the test name does the
    // same for tests within one process.
    folder_ = std::filesystem::temp_directory_path() /
              ("rr-filesave-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Process ids are reused, so a folder left by a run that never reached TearDown could carry
    // the same name.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override {
    engine::WaitForBackgroundSaves();  // saves still on their way write into the folder
    std::filesystem::remove_all(folder_);
  }

  [[nodiscard]] std::string Path(const char* name) const { return (folder_ / name).string(); }
  // Goes around FileSave, so pending saves must be waited for first. A file that cannot be opened
  // gives an empty string, not an error.
  [[nodiscard]] static std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  std::filesystem::path folder_;
};

TEST_F(FileSaveTest, BinaryFormIsTheNrbfStringByteForByte) {
  const FileSave save(FileFormat::Binary);
  const std::string text(200, 'Q');
  ASSERT_TRUE(save.WriteToFile(Path("s.bin"), text));
  engine::WaitForBackgroundSaves();  // read behind the game's back
  const std::string bytes = Contents(Path("s.bin"));
  // The length has to be given: the literal begins with a zero byte, so without the 22 the string
  // would come out empty.
  const std::string header(
      "\x00\x01\x00\x00\x00\xFF\xFF\xFF\xFF\x01\x00\x00\x00\x00\x00\x00\x00\x06\x01\x00\x00\x00", 22);
  ASSERT_EQ(bytes.size(), 22u + 2 + 200 + 1);
  EXPECT_EQ(bytes.substr(0, 22), header);
  // The text length is stored seven bits at a time, lowest first, with the high bit meaning that
  // more follows. 200 is 1 * 128 + 72, so the bytes are 72 + 128 = 0xC8 and then 0x01. A text
  // under 128 bytes would need only one length byte and would leave this path untested.
  EXPECT_EQ(bytes.substr(22, 2), "\xC8\x01");
  EXPECT_EQ(bytes.substr(24, 200), text);
  EXPECT_EQ(bytes.back(), '\x0B');
  EXPECT_EQ(save.ReadFromFile<std::string>(Path("s.bin")), text);
}

TEST_F(FileSaveTest, EveryFormRoundTripsStringsAndRecords) {
  const data::SaveData_Items record({2, 0}, -4, {}, {7});
  for (FileFormat format : {FileFormat::Binary, FileFormat::Xml, FileFormat::Json}) {
    const FileSave save(format);
    // The accent takes two bytes in UTF-8 and <, & and > have a meaning in XML, so the text comes
    // back equal only if encoding and escaping both work.
    ASSERT_TRUE(save.WriteToFile(Path("s"), std::string("héllo <&>")));
    EXPECT_EQ(save.ReadFromFile<std::string>(Path("s")), "héllo <&>") << static_cast<int>(format);
    // The binary form takes strings only; its refusal of records has its own test below.
    if (format == FileFormat::Binary) continue;
    ASSERT_TRUE(save.WriteToFile(Path("r"), record));
    EXPECT_EQ(save.ReadFromFile<data::SaveData_Items>(Path("r")), record) << static_cast<int>(format);
  }
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0);
}

TEST_F(FileSaveTest, BinaryFormRefusesARecordWithAnErrorLine) {
  const FileSave save(FileFormat::Binary);
  EXPECT_FALSE(save.WriteToFile(Path("r"), data::SaveData_Score(1, 2)));
  EXPECT_TRUE(engine::Log::Contains("Error while saving: Read ERRORS-file.\n"));
  EXPECT_FALSE(std::filesystem::exists(Path("r")));
}

TEST_F(FileSaveTest, MissingFileGivesNothingOrTheDefaultSilently) {
  const FileSave save(FileFormat::Binary);
  EXPECT_EQ(save.ReadFromFile<std::string>(Path("none")), std::nullopt);
  EXPECT_EQ(save.ReadFromFile<std::string>(Path("none"), std::string("fallback")), "fallback");
  EXPECT_TRUE(engine::Log::Captured().empty());
}

// Before, a FIFO blocked the read for ever.
TEST_F(FileSaveTest, UnreadableFilesGiveNothingAfterTheLoadErrorLine) {
  std::ofstream(Path("text"), std::ios::binary) << "<?xml version=\"1.0\"?><string>x</string>";
  std::filesystem::create_directories(Path("folder"));
  // Nobody opens the other end of this FIFO, so a plain blocking open for reading would wait for a
  // writer that never comes.
  ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0600), 0);
  // This one opens at once but has no end, so reading until the end of the file would never
  // finish.
  std::filesystem::create_symlink("/dev/zero", Path("zero"));
  const std::pair<FileFormat, const char*> cases[] = {
      {FileFormat::Binary, "text"}, {FileFormat::Binary, "folder"}, {FileFormat::Json, "text"},
      {FileFormat::Binary, "fifo"}, {FileFormat::Xml, "fifo"},      {FileFormat::Json, "zero"}};
  for (const auto& [format, name] : cases) {
    // Cleared for each case, so the error line found below belongs to this file and not to the one
    // before.
    engine::Log::ClearCaptured();
    EXPECT_EQ(FileSave(format).ReadFromFile<std::string>(Path(name)), std::nullopt) << name;
    EXPECT_TRUE(engine::Log::Contains("Error while loading: Read ERRORS-file.\n")) << name;
  }
}

// A save replaces the whole file through a temporary one, which never stays behind; a save that cannot
// be made leaves the old file as it was.
TEST_F(FileSaveTest, WritingReplacesTheFileWholeAndFailingLeavesItAlone) {
  // Compares the whole set of names in the folder, so a temporary file left behind makes it false.
  const auto onlyFiles = [this](std::set<std::string> names) {
    std::set<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder_))
      found.insert(entry.path().filename().string());
    return found == names;
  };
  const FileSave save(FileFormat::Binary);
  ASSERT_TRUE(save.WriteToFile(Path("s.bin"), std::string(500, 'a')));
  // Much shorter than the 500 characters before it: writing over the old file in place without
  // cutting it would leave a tail behind.
  ASSERT_TRUE(save.WriteToFile(Path("s.bin"), std::string("b")));
  EXPECT_EQ(save.ReadFromFile<std::string>(Path("s.bin")), "b");
  EXPECT_TRUE(onlyFiles({"s.bin"}));

  // A file cannot be renamed over a folder, so the save fails at its last step, when the temporary
  // file already exists.
  std::filesystem::create_directories(Path("t.bin") + "/inside");  // cannot be replaced by a file
  EXPECT_FALSE(save.WriteToFile(Path("t.bin"), std::string("c")));
  EXPECT_TRUE(engine::Log::Contains("Error while saving: Read ERRORS-file.\n"));
  EXPECT_TRUE(onlyFiles({"s.bin", "t.bin"})) << "the temporary file was removed";
  EXPECT_EQ(save.ReadFromFile<std::string>(Path("s.bin")), "b");
  EXPECT_FALSE(save.WriteToFile((folder_ / "no-such-folder" / "s.bin").string(), std::string("d")));
}

// Two instances over one data folder write the same files. Before, they shared one temporary file name
// and failed (or replaced) each other's saves.
TEST_F(FileSaveTest, TwoWritersOfOneFileNeverFailEachOther) {
  constexpr int kWrites = 300;
  const std::string path = Path("s.bin");
  pid_t children[2];
  for (pid_t& child : children) {
    child = ::fork();
    ASSERT_GE(child, 0);
    // The child leaves through _exit, so it never reaches TearDown, which would delete the folder
    // while the other child is still writing there. The log was cleared before the fork, so an
    // error line found in it comes from this child's own saves.
    if (child == 0) {
      const FileSave save(FileFormat::Binary);
      int failed = 0;
      for (int i = 0; i < kWrites; ++i) failed += !save.WriteToFile(path, std::string(300 + i, 'x'));
      engine::WaitForBackgroundSaves();  // as quitting the game does
      ::_exit(failed == 0 && !engine::Log::Contains("Error while saving") ? 0 : 1);
    }
  }
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // WEXITSTATUS means something only after a normal exit, so a child ended by a signal has to be
    // ruled out first.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a save failed";
  }
  // Both children finish with i = 299, a text of 300 + 300 - 1 = 599 characters, so the result is
  // the same whichever of them writes last.
  EXPECT_EQ(FileSave(FileFormat::Binary).ReadFromFile<std::string>(path), std::string(300 + kWrites - 1, 'x'));
}

}  // namespace
