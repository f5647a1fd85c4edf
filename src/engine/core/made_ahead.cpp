/*
 * Lowers one thread by its kernel id; a failure is ignored.
 */
#include "engine/core/made_ahead.h"

#include <sys/resource.h>
#include <unistd.h>

namespace engine {

void TakeOnlySpareTime() { setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 19); }

}  // namespace engine
