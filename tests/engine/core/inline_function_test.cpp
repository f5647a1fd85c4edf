// InlineFunction keeps what it holds alive exactly as long as it lives, through moves, whether the
// callable sits inside it or (too big) on the heap.

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>

#include "engine/core/inline_function.h"

namespace {

TEST(InlineFunction, HoldsItsCallableThroughMovesAndLetsItGoOnce) {
  for (const bool big : {false, true}) {
    auto life = std::make_shared<int>(41);
    std::array<char, 200> ballast{};
    ballast[0] = 1;
    engine::InlineFunction<int(int)> f;
    if (big) {
      f = [life, ballast](int n) { return *life + n + ballast[0] - 1; };
    } else {
      f = [life](int n) { return *life + n; };
    }
    EXPECT_EQ(life.use_count(), 2) << big;
    engine::InlineFunction<int(int)> moved = std::move(f);
    EXPECT_FALSE(f) << big;
    EXPECT_EQ(moved(1), 42) << big;
    EXPECT_EQ(life.use_count(), 2) << big;
    moved = nullptr;
    EXPECT_EQ(life.use_count(), 1) << big;
  }
}

TEST(InlineFunction, AnEmptyFunctionOrNullPointerMakesAnEmptyOne) {
  const std::function<void()> none;
  void (*nothing)() = nullptr;
  EXPECT_FALSE(engine::InlineFunction<void()>(none));
  EXPECT_FALSE(engine::InlineFunction<void()>(nothing));
  EXPECT_THROW(engine::InlineFunction<void()>()(), std::bad_function_call);
  int calls = 0;
  const std::function<void()> some = [&calls] { ++calls; };
  engine::InlineFunction<void()> wrapped(some);
  ASSERT_TRUE(wrapped);
  wrapped();
  EXPECT_EQ(calls, 1);
}

// A stateful callable keeps its state between calls (the tweens keep their start in it).
TEST(InlineFunction, AMutableCallableKeepsItsStateBetweenCalls) {
  engine::InlineFunction<int()> counter = [n = 0]() mutable { return ++n; };
  counter();
  EXPECT_EQ(counter(), 2);
}

}  // namespace
