#pragma once
// Application and unit identifiers as the SDK accepts them, and a safe way to quote any text in a
// message or log line.

#include <string>
#include <string_view>

namespace platform::ads {

// 1 to 200 printable ASCII characters, no spaces: the shape of every advert server's identifiers.
[[nodiscard]] bool IsValidAdIdentifier(std::string_view id);

// The text in double quotes, with anything unprintable written as \xNN and long text cut at 200
// characters, so an identifier cannot break a log line.
[[nodiscard]] std::string Quoted(std::string_view text);

}  // namespace platform::ads
