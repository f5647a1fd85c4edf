#include "app/memory_policy.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <cstdlib>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "engine/core/resident_memory.h"

namespace {

#if defined(RR_GLIBC_HEAP)

// Touches every page of a new block of `bytes` and frees it: the resident size after, in kB.
long ResidentAfterALargeBlock(std::size_t bytes) {
  auto* block = static_cast<unsigned char*>(std::malloc(bytes));
  if (block == nullptr) return -1;
  std::memset(block, 0x5a, bytes);
  asm volatile("" : : "r"(block) : "memory");  // the block is used: the compiler keeps the pair
  std::free(block);
  return test_support::ResidentKilobytes();
}
#endif

// The music's buffers come and go in blocks of megabytes: each one freed goes back to the system,
// the second of a size as the first (glibc alone serves a size it has seen freed from its heap, and
// keeps the pages).
TEST(MemoryPolicy, EveryLargeBlockFreedGoesBackToTheSystem) {
#if !defined(RR_GLIBC_HEAP)
  GTEST_SKIP() << "the sanitizers' heap, or a C library other than glibc's";
#else
  app::UseFixedLargeBlockLimit();
  constexpr std::size_t kBytes = std::size_t{12} << 20;
  const long before = test_support::ResidentKilobytes();
  const long afterFirst = ResidentAfterALargeBlock(kBytes);
  const long afterSecond = ResidentAfterALargeBlock(kBytes);
  ASSERT_GT(before, 0);
  EXPECT_LT(afterFirst, before + 4 * 1024);
  EXPECT_LT(afterSecond, before + 4 * 1024) << "resident " << before << " kB, then " << afterSecond << " kB";
#endif
}

// Threads alive at once that each allocate, as the driver's rasterisers and the game's makers are:
// they find their blocks in at most two heaps, the main thread's and one more. glibc's heaps for
// threads are 64 MiB mappings aligned to their size, so a block's heap is its address so rounded.
TEST(MemoryPolicy, ThreadsAliveAtOnceShareOneHeapBesideTheMainThreads) {
#if !defined(RR_GLIBC_HEAP)
  GTEST_SKIP() << "the sanitizers' heap, or a C library other than glibc's";
#else
  app::ShareOneHeapAmongTheOtherThreads();
  constexpr int kThreads = 6;
  constexpr std::uintptr_t kHeapAlign = std::uintptr_t{64} << 20;
  std::vector<void*> blocks(kThreads, nullptr);
  std::mutex m;
  std::condition_variable allocated;
  int done = 0;
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i) {
    threads.emplace_back([&, i] {
      void* block = std::malloc(64);
      std::unique_lock lock(m);
      blocks[static_cast<std::size_t>(i)] = block;
      ++done;
      allocated.notify_all();
      allocated.wait(lock, [&] { return done == kThreads; });  // none ends before all have allocated
    });
  }
  for (std::thread& t : threads) t.join();
  std::set<std::uintptr_t> heaps;
  for (void* b : blocks) {
    ASSERT_NE(b, nullptr);
    heaps.insert(reinterpret_cast<std::uintptr_t>(b) & ~(kHeapAlign - 1));
    std::free(b);
  }
  EXPECT_LE(heaps.size(), 2u) << kThreads << " threads found their blocks in " << heaps.size() << " heaps";
#endif
}

}  // namespace
