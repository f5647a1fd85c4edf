#pragma once
// For tuning the autoplay bot: what lay ahead of the runner when a run was lost, printed on stdout
// (the benches call it when RR_BOT_LOSSES is set).

#include "run/autoplay_bot.h"

namespace bench {

void PrintBotLoss(const run::RunResult& result);

}  // namespace bench
