// The game's headless run of the scene "NewGame" with the bot, through the main loop the executable
// uses (regolith-rush --headless --scene NewGame --autoplay --seed 7 --frames 20000).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/app/app.h"
#include "engine/core/log.h"
#include "scenes/game_scene.h"

namespace {

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(HeadlessAutoplay, ALostRunPrintsOneResultLineAndEndsTheProcessLoop) {
  engine::Log::SetEcho(false);
  char folder[] = "/tmp/rr-run-test-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  engine::CommandLine options;
  options.headless = true;
  options.scene = "NewGame";
  options.autoplay = true;
  options.seed = 7;
  options.frames = 20000;
  options.dataDir = folder;
  engine::AppHooks hooks;
  hooks.setup = [](engine::Engine& e, const engine::CommandLine& o) {
    scenes::RegisterGameScene(e, o);
    return true;
  };
  ::testing::internal::CaptureStdout();
  const int code = engine::RunApp(options, hooks);
  const std::string out = ::testing::internal::GetCapturedStdout();
  std::filesystem::remove_all(folder);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(Count(out, "run over: score "), 1) << out;
  EXPECT_EQ(Count(out, "\n"), 1) << out;
  EXPECT_NE(out.find(" coins "), std::string::npos);
  EXPECT_NE(out.find(" time "), std::string::npos);
}

}  // namespace
