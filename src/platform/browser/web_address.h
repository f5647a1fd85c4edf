#pragma once
// Which web addresses the game hands to the system browser.
//
// Only absolute http and https addresses with a host, written entirely in the characters a URL may
// hold (letters, digits and - . _ ~ : / ? # [ ] @ ! $ & ' ( ) * + , ; = and %XX escapes). Everything
// else is refused: other schemes (javascript:, file:, data:, ...), spaces, line feeds and other control
// characters, quotes, backslashes, < > ` | { } ^, and unescaped non-ASCII text (escape it as %XX).

#include <optional>
#include <string>
#include <string_view>

namespace platform::browser {

// Why the address is refused, or nothing when it may be opened.
[[nodiscard]] std::optional<std::string> RefusalOf(std::string_view url);

// The address quoted for a message: unprintable bytes as \xNN, cut after 200 characters.
[[nodiscard]] std::string QuotedAddress(std::string_view url);

}  // namespace platform::browser
