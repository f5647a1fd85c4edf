// The log file when the disk is full: no warning or error line is lost, it reaches the file once the
// file can be written again. The disk is "full" through the file-size limit, which makes writes past
// it fail just as ENOSPC does.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/file_size_limit.h"
#include "engine/core/log.h"
#include "engine/core/safe_files.h"

namespace {

std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

using test_support::FileSizeLimit;

// Before, the lines written while the disk was full never reached the file.
TEST(LogFile, LinesThatFindTheDiskFullReachTheFileOnceItHasRoom) {
  engine::Log::SetEcho(false);
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("rr-log-" + std::to_string(::getpid()) + ".txt")).string();
  std::filesystem::remove(path);
  ASSERT_TRUE(engine::Log::OpenFile(path));
  engine::Log::Info("before");
  {
    const FileSizeLimit full(std::filesystem::file_size(path));
    engine::Log::Error("Error while saving: Read ERRORS-file.\nno space left");
    engine::Log::Warning("Stored settings were not saved");
    engine::Log::Info("an information line may be dropped");
  }
  engine::Log::Info("after");
  engine::Log::CloseFile();
  const std::string text = Contents(path);
  std::filesystem::remove(path);
  const auto at = [&](const char* line) { return text.find(line); };
  ASSERT_NE(at("[error] Error while saving"), std::string::npos) << text;
  ASSERT_NE(at("[warning] Stored settings were not saved"), std::string::npos) << text;
  EXPECT_LT(at("before"), at("Error while saving"));
  EXPECT_LT(at("Error while saving"), at("Stored settings"));
  EXPECT_LT(at("Stored settings"), at("after"));
}

}  // namespace
