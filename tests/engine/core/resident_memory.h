#pragma once
// For tests of what the process hands back to the system: its resident size, and whether the heap is
// glibc's own (the sanitizers bring a heap of theirs, which keeps freed memory on purpose).

#include <unistd.h>

#include <cstdio>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RR_SANITIZERS_HEAP 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define RR_SANITIZERS_HEAP 1
#endif
#if defined(__GLIBC__) && !defined(RR_SANITIZERS_HEAP)
#define RR_GLIBC_HEAP 1
#endif

namespace test_support {

// The process's resident memory in kB, -1 where /proc cannot tell.
inline long ResidentKilobytes() {
  std::FILE* f = std::fopen("/proc/self/statm", "re");
  if (f == nullptr) return -1;
  long size = 0;
  long resident = 0;
  const int read = std::fscanf(f, "%ld %ld", &size, &resident);
  std::fclose(f);
  return read == 2 ? resident * (::sysconf(_SC_PAGESIZE) / 1024) : -1;
}

}  // namespace test_support
