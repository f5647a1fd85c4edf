#include "engine/render/driver_code_pages.h"

#if defined(__linux__)
#include <sys/mman.h>

#include <cstdio>
#include <cstring>
#endif
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine::render {

std::size_t ReleaseDriverCodePages() {
#if defined(__linux__)
  std::FILE* maps = std::fopen("/proc/self/maps", "re");
  if (maps == nullptr) return 0;
  std::size_t released = 0;
  char line[768];
  while (std::fgets(line, sizeof line, maps) != nullptr) {
    // "start-end perms offset dev inode path": executable, private, file-backed LLVM code only.
    if (std::strstr(line, "/libLLVM") == nullptr) continue;
    unsigned long start = 0;
    unsigned long end = 0;
    char perms[5] = {};
    if (std::sscanf(line, "%lx-%lx %4s", &start, &end, perms) != 3) continue;
    if (perms[0] != 'r' || perms[2] != 'x' || perms[3] != 'p' || perms[1] == 'w') continue;
    // Read-only private file pages: dropping them loses nothing, the next touch maps the file again.
    if (madvise(reinterpret_cast<void*>(start), end - start, MADV_DONTNEED) == 0) ++released;
  }
  std::fclose(maps);
  return released;
#else
  return 0;
#endif
}

bool ReleaseFreedHeapPages() {
#if defined(__GLIBC__)
  return malloc_trim(0) != 0;
#else
  return false;
#endif
}

}  // namespace engine::render
