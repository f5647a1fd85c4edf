/*
 * Checks a value that is made once, either ahead of need on another thread or on the caller, and
 * then handed out by Get. The makers return something that betrays where or how often they ran,
 * such as a thread id, a nice value or a call count, so the tests need no timing.
 */
#include "engine/core/made_ahead.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <future>
#include <stdexcept>
#include <thread>

namespace engine {
namespace {

std::thread::id Here() { return std::this_thread::get_id(); }

// Which thread made the value is what a frame cares about: the one it was made on pays for it.
TEST(MadeAhead, StartMakesTheValueOnAThreadOfItsOwnAndGetWaitsForIt) {
  MadeAhead<std::thread::id> made;
  made.Start(Here);
  const std::thread::id maker = made.Get(Here);
  EXPECT_NE(maker, std::this_thread::get_id());
  EXPECT_EQ(made.Get(Here), maker) << "made once";
}

// On Linux each thread has its own nice value, so asking with gettid() gives that of the thread
// running the maker, not of the whole process.
int OwnNice() { return getpriority(PRIO_PROCESS, static_cast<id_t>(gettid())); }

TEST(MadeAhead, InSpareTimeTheMakingThreadHasTheLowestPriorityAndTheCallerKeepsItsOwn) {
  const int callers = OwnNice();
  MadeAhead<int> spare;
  spare.Start(OwnNice, Making::InSpareTime);
  // 19 is the weakest nice value Linux has. The caller's own is read beforehand rather than taken
  // to be 0, as the tests may themselves run niced.
  EXPECT_EQ(spare.Get(OwnNice), 19);
  MadeAhead<int> plain;
  plain.Start(OwnNice);
  EXPECT_EQ(plain.Get(OwnNice), callers);
  EXPECT_EQ(OwnNice(), callers);
}

TEST(MadeAhead, TheFirstStartDecidesHowAndLaterOnesDoNothing) {
  MadeAhead<std::thread::id> atOnce;
  atOnce.Start(Here, Making::AtOnce);
  atOnce.Start(Here);
  EXPECT_EQ(atOnce.Get(Here), std::this_thread::get_id());

  MadeAhead<std::thread::id> ahead;
  ahead.Start(Here);
  ahead.Start(Here, Making::AtOnce);
  EXPECT_NE(ahead.Get(Here), std::this_thread::get_id());
}

TEST(MadeAhead, AValueNoOneStartedIsMadeOnTheCallerByGetsMaker) {
  MadeAhead<int> made;
  int calls = 0;
  // A second making would give 14, so the repeated 7 shows that the value was kept.
  auto make = [&calls] { return ++calls * 7; };
  EXPECT_EQ(made.Get(make), 7);
  EXPECT_EQ(made.Get(make), 7);
  EXPECT_EQ(calls, 1);
}

TEST(MadeAhead, AMakingThatFailedIsThrownToWhoeverWaitsForIt) {
  MadeAhead<int> ahead;
  ahead.Start([]() -> int { throw std::runtime_error("no room"); });
  // Get's own maker would return 1; the stored failure has to win over it.
  EXPECT_THROW((void)ahead.Get([] { return 1; }), std::runtime_error);

  MadeAhead<int> atOnce;
  EXPECT_THROW(atOnce.Start([]() -> int { throw std::runtime_error("no room"); }, Making::AtOnce),
               std::runtime_error);
  EXPECT_EQ(atOnce.Get([] { return 3; }), 3) << "a making that threw at once did not start it";
}

TEST(MadeAhead, IfReadyHasTheValueOnlyOnceItIsMadeAndNeverWaits) {
  MadeAhead<int> made;
  EXPECT_EQ(made.IfReady(), nullptr) << "nothing started";
  // The promise holds the maker back, so "still being made" is certain and not a race. It must be
  // released before Get, which would otherwise wait for ever.
  std::promise<void> letGo;
  std::shared_future<void> go = letGo.get_future().share();
  made.Start([go] {
    go.wait();
    return 5;
  });
  EXPECT_EQ(made.IfReady(), nullptr) << "still being made";
  letGo.set_value();
  EXPECT_EQ(made.Get([] { return 0; }), 5);
  ASSERT_NE(made.IfReady(), nullptr);
  EXPECT_EQ(*made.IfReady(), 5);

  MadeAhead<int> failed;
  failed.Start([]() -> int { throw std::runtime_error("no room"); });
  // Waiting in Get first makes sure the making is over, so the null below stands for a failure and
  // not for one still running.
  EXPECT_THROW((void)failed.Get([] { return 1; }), std::runtime_error);
  EXPECT_EQ(failed.IfReady(), nullptr);
}

}  // namespace
}  // namespace engine
