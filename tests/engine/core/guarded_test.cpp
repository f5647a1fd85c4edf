// The engine's guard: a call that throws is logged as one error naming its caller, and the caller
// carries on; naming the caller costs nothing when nothing goes wrong.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/guarded.h"
#include "engine/core/log.h"

namespace engine {
namespace {

class GuardedTest : public ::testing::Test {
 protected:
  GuardedTest() {
    Log::SetEcho(false);
    Log::ClearCaptured();
  }
};

TEST_F(GuardedTest, AThrowingCallIsLoggedWithItsCallerAndReportedAsFailed) {
  struct Case {
    const char* what;
    void (*work)();
    const char* line;
  };
  const Case cases[] = {
      {"a standard exception", [] { throw std::runtime_error("no coins"); }, "Tween callback failed: no coins"},
      {"any other throw", [] { throw 7; }, "Tween callback failed: unknown fault"},
  };
  for (const Case& c : cases) {
    Log::ClearCaptured();
    EXPECT_FALSE(Guarded("Tween callback failed", c.work)) << c.what;
    ASSERT_EQ(Log::Captured().size(), 1U) << c.what;
    EXPECT_EQ(Log::Captured()[0].level, LogLevel::Error);
    EXPECT_EQ(Log::Captured()[0].text, c.line);
  }
}

TEST_F(GuardedTest, ACallerNamedByACallableIsOnlyNamedWhenThereIsAnErrorToLog) {
  int named = 0;
  auto caller = [&] {
    ++named;
    return std::string("Update of Runner");
  };
  int ran = 0;
  EXPECT_TRUE(Guarded(caller, [&] { ++ran; }));
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(named, 0);
  EXPECT_TRUE(Log::Captured().empty());

  EXPECT_FALSE(Guarded(caller, [] { throw std::logic_error("lane 4"); }));
  EXPECT_EQ(named, 1);
  EXPECT_TRUE(Log::Contains("Update of Runner: lane 4"));
}

}  // namespace
}  // namespace engine
