/*
 * Raises one process-wide counter for each request through operator new or Bullet's allocation
 * hook. Frees don't lower it, so it's a running total: subtract two readings to measure a stretch
 * of work.
 */
#include "app/allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include <LinearMath/btAlignedAllocator.h>

namespace {
// Constant-initialised, so allocations made by other static initialisers already count.
std::atomic<long> g_allocations{0};

// Bullet allocates through its own hooks (malloc underneath), not operator new: count those too.
void* CountedBulletAlloc(size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size ? size : 1);
}
void BulletFree(void* p) { std::free(p); }

// Runs during static initialisation, ahead of main.
const bool g_bulletCounted = [] {
  btAlignedAllocSetCustom(CountedBulletAlloc, BulletFree);
  return true;
}();
}  // namespace

long app::AllocationCount() { return g_allocations.load(std::memory_order_relaxed); }

void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  // Zero bytes become one, since malloc(0) may return null, which would look like a failure here.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
