#pragma once
// Which feedback texts the feedback window sends.

#include <string_view>

namespace lobby {

// True when the text holds something besides white space (spaces, tabs, line breaks, no-break and
// ideographic spaces and the other Unicode spaces): a text of only spaces is not worth 2 gems.
[[nodiscard]] bool HasWords(std::string_view text);

}  // namespace lobby
