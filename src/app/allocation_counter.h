#pragma once
// Counts heap allocations of the whole process: linking this library replaces the global operator new,
// and Bullet's allocation hooks are pointed at a counting malloc. For --stats and the benchmarks.
namespace app {
[[nodiscard]] long AllocationCount();
}
