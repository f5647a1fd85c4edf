#include "app/memory_policy.h"

#include <cstddef>  // a standard header first: through it the C library defines __GLIBC__, tested below

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace app {

void UseFixedLargeBlockLimit() {
#if defined(__GLIBC__)
  // 256 KiB: above what a frame allocates (draw lists, vertex data), below a texture or a sound.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
  // Free memory at the top of the heap goes back beyond 1 MiB rather than glibc's moving default.
  mallopt(M_TRIM_THRESHOLD, 1024 * 1024);
#endif
}

void ShareOneHeapAmongTheOtherThreads() {
#if defined(__GLIBC__)
  mallopt(M_ARENA_MAX, 2);  // the main thread's heap and one for every other thread
#endif
}

}  // namespace app
