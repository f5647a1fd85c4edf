#pragma once
// UTF-8 text as the UI handles it: decoding that never fails, editing by code point.
//
// Player names and typed text come from outside (the keyboard, save files, the ranking), so any byte
// string must be drawable: every byte that does not start a well-formed sequence (stray continuation
// bytes, truncated or over-long sequences, surrogates, values above U+10FFFF) decodes as one U+FFFD.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// The code points of `text`, with U+FFFD for each malformed byte.
[[nodiscard]] std::vector<char32_t> DecodeUtf8(std::string_view text);

// Decodes the code point at `offset`; sets `length` to the bytes it took (1 for a malformed byte).
[[nodiscard]] char32_t DecodeUtf8At(std::string_view text, std::size_t offset, std::size_t& length);

// Appends the UTF-8 form of `codePoint` (U+FFFD for surrogates and values above U+10FFFF).
void AppendUtf8(std::string& out, char32_t codePoint);

// The text re-encoded so that it is valid UTF-8 (malformed bytes become U+FFFD).
[[nodiscard]] std::string SanitizeUtf8(std::string_view text);

// Number of code points (each malformed byte counts as one).
[[nodiscard]] std::size_t CountCodePoints(std::string_view text);

// Byte offset of the start of the code point before `offset` (0 at the start).
[[nodiscard]] std::size_t PreviousCodePoint(std::string_view text, std::size_t offset);
// Byte offset just after the code point at `offset` (text.size() at the end).
[[nodiscard]] std::size_t NextCodePoint(std::string_view text, std::size_t offset);

}  // namespace engine::ui
