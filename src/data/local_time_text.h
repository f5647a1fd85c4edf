#pragma once
// The text form of a moment kept in the settings record: local date and time to whole seconds,
// "2026/12/23 3:01:35" (year/month/day, hour without a leading zero). Reading it back gives the same
// second in the same time zone; fractions of a second are dropped on writing.

#include <optional>
#include <string>
#include <string_view>

#include "data/wall_clock.h"

namespace data {

[[nodiscard]] std::string LocalTimeText(WallTime moment);
// Nothing for text that is not exactly that form or names no real date and time.
[[nodiscard]] std::optional<WallTime> ParseLocalTimeText(std::string_view text);

}  // namespace data
