#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/render/driver_code_pages.h"

namespace {

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RR_UNDER_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define RR_UNDER_ASAN 1
#endif

#if !defined(RR_UNDER_ASAN) && defined(__GLIBC__)
long ResidentKilobytes() {
  std::FILE* f = std::fopen("/proc/self/statm", "re");
  if (f == nullptr) return -1;
  long size = 0;
  long resident = 0;
  const int read = std::fscanf(f, "%ld %ld", &size, &resident);
  std::fclose(f);
  return read == 2 ? resident * 4 : -1;
}
#endif

// What a shader build leaves: megabytes of small blocks freed below blocks that stay (here one), which
// the C library alone keeps resident.
TEST(FreedHeapPages, FreedBlocksUnderLiveOnesGoBackToTheSystem) {
#if defined(RR_UNDER_ASAN) || !defined(__GLIBC__)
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

  const long before = ResidentKilobytes();
  ASSERT_GT(before, 0);
  EXPECT_TRUE(engine::render::ReleaseFreedHeapPages());
  const long after = ResidentKilobytes();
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
