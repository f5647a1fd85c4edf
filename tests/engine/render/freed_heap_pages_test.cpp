#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/core/resident_memory.h"
#include "engine/render/driver_code_pages.h"

namespace {

// What a shader build leaves: megabytes of small blocks freed below blocks that stay (here one), which
// the C library alone keeps resident.
TEST(FreedHeapPages, FreedBlocksUnderLiveOnesGoBackToTheSystem) {
#if !defined(RR_GLIBC_HEAP)
  GTEST_SKIP() << "the sanitizers' heap, or a C library other than glibc's";
#else
  constexpr std::size_t kBlocks = 16384;
  constexpr std::size_t kBlockBytes = 2048;  // 32 MB in all, each well under a mapping of its own
  std::vector<void*> blocks(kBlocks);
  for (void*& b : blocks) {
    b = std::malloc(kBlockBytes);
    ASSERT_NE(b, nullptr);
    std::memset(b, 0x5a, kBlockBytes);
  }
  void* stays = std::malloc(kBlockBytes);  // above them: the freed ones are not the heap's top
  ASSERT_NE(stays, nullptr);
  for (void* b : blocks) std::free(b);

  const long before = test_support::ResidentKilobytes();
  ASSERT_GT(before, 0);
  EXPECT_TRUE(engine::render::ReleaseFreedHeapPages());
  const long after = test_support::ResidentKilobytes();
  EXPECT_LT(after, before - 24 * 1024) << "resident " << before << " kB before, " << after << " kB after";

  // The heap serves as before.
  void* again = std::malloc(kBlockBytes);
  ASSERT_NE(again, nullptr);
  std::memset(again, 0x33, kBlockBytes);
  std::free(again);
  std::free(stays);
#endif
}

}  // namespace
