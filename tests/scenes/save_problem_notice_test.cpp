// A save that finds the disk full is told to the player once, for a few seconds, over any scene.

#include "scenes/save_problem_notice.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/safe_files.h"

namespace {

// A write past the file-size limit fails as a full disk does.
void FailAWriteForWantOfRoom(const std::string& path) {
  rlimit old{};
  ::getrlimit(RLIMIT_FSIZE, &old);
  const auto handler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit limit = old;
  limit.rlim_cur = 10;
  ::setrlimit(RLIMIT_FSIZE, &limit);
  const auto error = engine::WriteFileAtomically(path, std::string(100, 'x'));
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, handler);
  ASSERT_TRUE(error);
}

TEST(SaveProblemNotice, AFullDiskIsToldOnceForAFewSeconds) {
  engine::Log::SetEcho(false);
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("rr-notice-" + std::to_string(::getpid()))).string();
  engine::Engine engine;
  engine.BeginBatch();
  scenes::SaveProblemNotice& notice = scenes::CreateSaveProblemNotice(engine);
  engine.EndBatch();
  const auto shown = [&] { return notice.strip->gameObject().activeInHierarchy(); };
  for (int i = 0; i < 10; ++i) engine.Frame(0.1f);
  EXPECT_FALSE(shown()) << "nothing to tell";

  FailAWriteForWantOfRoom(path);
  engine.Frame(0.1f);
  ASSERT_TRUE(shown());
  EXPECT_EQ(notice.label->text(), "could not save: disk full");
  for (int i = 0; i < 45; ++i) engine.Frame(0.1f);
  EXPECT_FALSE(shown()) << "gone after a few seconds";

  FailAWriteForWantOfRoom(path);
  engine.Frame(0.1f);
  EXPECT_FALSE(shown()) << "told once, not at every save";
  std::filesystem::remove(path);
}

}  // namespace
