#pragma once
// The process's heap allocations (src/app/allocation_counter.h), so a benchmark can report allocations
// per steady-state frame.
#include "app/allocation_counter.h"

namespace bench {
using app::AllocationCount;
}
