// One instance per data folder: a second start over a folder in use says so in one line and exits, and
// the lock goes with the process that held it.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/app/app.h"
#include "engine/core/data_folder_lock.h"
#include "engine/core/log.h"

namespace {

// Gives each test an empty folder and options for a one-frame headless start. The exit code then
// tells how far the start got: 1 at the lock, 2 at the scene.
class DataFolderLockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    engine::Log::ClearCaptured();
    // The process id keeps test processes running side by side out of each other's folders.
    folder = (std::filesystem::temp_directory_path() / ("rr-lock-" + std::to_string(::getpid()))).string();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    options.headless = true;
    options.frames = 1;
    options.dataDir = folder;
    options.scene = "NoSuchScene";  // a start that gets past the lock stops at the scene with code 2
  }
  void TearDown() override { std::filesystem::remove_all(folder); }
  std::string folder;
  engine::CommandLine options;
};

TEST_F(DataFolderLockTest, ASecondInstanceSaysSoInOneLineAndExits) {
  std::string error;
  {
    // Held until the inner block ends; the second RunApp must come after that to find the folder
    // free.
    auto first = engine::DataFolderLock::Take(folder, error);
    ASSERT_TRUE(first) << error;
    EXPECT_EQ(engine::RunApp(options, {}), 1);
    EXPECT_TRUE(engine::Log::Contains("another Regolith Rush is already running on the data folder " + folder));
  }
  EXPECT_EQ(engine::RunApp(options, {}), 2) << "the lock went with its holder";
}

TEST_F(DataFolderLockTest, AKilledHolderLeavesNoLockAndItsTemporaryFilesGo) {
  const pid_t holder = ::fork();
  ASSERT_GE(holder, 0);
  // The child holds the lock while it sleeps in pause. It must not return into GoogleTest, and
  // _exit would skip the exit handlers copied from the parent.
  if (holder == 0) {
    std::string error;
    auto lock = engine::DataFolderLock::Take(folder, error);
    // Written after the lock is taken, so the file's appearance tells the waiting parent that the
    // folder is in use.
    std::ofstream(folder + "/SaveDataS.bin.tmp.77.3") << "half a save";
    ::pause();
    ::_exit(0);
  }
  std::string error;
  while (!std::filesystem::exists(folder + "/SaveDataS.bin.tmp.77.3")) ::usleep(1000);
  // Refused while the child lives. SIGKILL then ends it without running destructors, and waitpid
  // makes sure it has gone before the folder is tried again.
  EXPECT_FALSE(engine::DataFolderLock::Take(folder, error));
  ::kill(holder, SIGKILL);
  ::waitpid(holder, nullptr, 0);

  std::ofstream(folder + "/notes.tmp") << "not ours";
  EXPECT_TRUE(engine::DataFolderLock::Take(folder, error)) << error;
  EXPECT_FALSE(std::filesystem::exists(folder + "/SaveDataS.bin.tmp.77.3"));
  EXPECT_TRUE(std::filesystem::exists(folder + "/notes.tmp"));
}

// Only what a save names its temporary files, NAME.tmp.PID.N, goes when the folder is taken.
TEST_F(DataFolderLockTest, OnlyTheSavesTemporaryNamesGo) {
  // NAME may itself contain .tmp or be a single dot: x.tmp.tmp.9.9 splits into x.tmp, 9 and 9.
  const char* const gone[] = {"SaveDataS.bin.tmp.77.3", "settings.json.tmp.123456.0", "a.tmp.1.2", "x.tmp.tmp.9.9",
                              "..tmp.1.1"};
  // Near misses: an empty NAME, missing or extra number fields, non-digits, other letter case, a
  // missing dot, a trailing space and a line break.
  const char* const kept[] = {".tmp.1.2",        "SaveDataS.bin", "notes.tmp",    "a.tmp.1",   "a.tmp.1.",
                              "a.tmp..2",        "a.tmp.1.2.3",   "a.tmp.1a.2",   "a.tmp.1.2a", "a.tmp.-1.2",
                              "a.TMP.1.2",       "atmp.1.2",      "a.tmp.1.2 ",   "a\n.tmp.1.2"};
  // The files must exist before Take, as the clean-up happens while the folder is being taken.
  for (const char* name : gone) std::ofstream(folder + "/" + name) << "half a save";
  for (const char* name : kept) std::ofstream(folder + "/" + name) << "not ours";
  std::string error;
  ASSERT_TRUE(engine::DataFolderLock::Take(folder, error)) << error;
  for (const char* name : gone) EXPECT_FALSE(std::filesystem::exists(folder + "/" + name)) << name;
  for (const char* name : kept) EXPECT_TRUE(std::filesystem::exists(folder + "/" + name)) << name;
}

}  // namespace
