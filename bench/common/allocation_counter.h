#pragma once
// Counts heap allocations of the whole process (operator new is replaced in this library, and Bullet's
// allocation hooks are pointed at a counting malloc), so a benchmark can report allocations per
// steady-state frame.
namespace bench {
long AllocationCount();
}
