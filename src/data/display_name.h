#pragma once
// A player's name as the game shows it, from wherever it was read (stored settings, the server): its
// control characters removed (C0 including line feeds, DEL, C1, and the Unicode line and paragraph
// separators), so a name never breaks a label into lines or moves the text around it. Everything
// else, malformed UTF-8 included, is left for the label to show (it shows U+FFFD for that).

#include <string>
#include <string_view>

namespace data {

[[nodiscard]] std::string CleanName(std::string_view name);

}  // namespace data
