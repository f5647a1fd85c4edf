/*
 * Converts between UTF-8 bytes and code points, answering malformed input with U+FFFD rather than
 * an error. DecodeUtf8At alone judges whether a sequence is well formed; decoding, sanitizing,
 * counting and stepping either way go through it, so they agree on where a code point starts and
 * ends. It reports a length of at least 1, which is what lets the loops here reach the end of the
 * text.
 */
#include "engine/ui/utf8.h"

namespace engine::ui {

char32_t DecodeUtf8At(std::string_view text, std::size_t offset, std::size_t& length) {
  // Set first so that each early return below consumes one byte and decoding resumes at the very
  // next one.
  length = 1;
  if (offset >= text.size()) return kReplacementCharacter;
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[offset + i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return lead;
  std::size_t need = 0;
  char32_t cp = 0;
  char32_t minimum = 0;
  // Leads 0xC0 and 0xC1 could encode nothing but values below 0x80, so they are left out here.
  // `minimum` catches the longer over-long forms: E0 80 80 gives 0, below 0x800.
  if (lead >= 0xC2 && lead <= 0xDF) {
    need = 1, cp = lead & 0x1F, minimum = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    need = 2, cp = lead & 0x0F, minimum = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    need = 3, cp = lead & 0x07, minimum = 0x10000;
  } else {
    return kReplacementCharacter;  // continuation byte, over-long lead or out of range
  }
  // offset + need is the index of the last byte required: a three-byte lead at 0 in a two-byte
  // text gives 2 >= 2.
  if (offset + need >= text.size()) return kReplacementCharacter;  // truncated
  for (std::size_t i = 1; i <= need; ++i) {
    const unsigned char b = byte(i);
    if ((b & 0xC0) != 0x80) return kReplacementCharacter;
    // E2 82 AC builds up as 0x2, 0x82, 0x20AC.
    cp = (cp << 6) | (b & 0x3F);
  }
  if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kReplacementCharacter;
  length = need + 1;
  return cp;
}

std::vector<char32_t> DecodeUtf8(std::string_view text) {
  std::vector<char32_t> out;
  // A code point takes at least one byte, so the byte count is enough room.
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    std::size_t length = 1;
    out.push_back(DecodeUtf8At(text, i, length));
    i += length;
  }
  return out;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacementCharacter;
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    // U+00E9 becomes C3 A9: 0xE9 >> 6 is 3, and 0xE9 & 0x3F is 0x29.
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::string SanitizeUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    std::size_t length = 1;
    const char32_t cp = DecodeUtf8At(text, i, length);
    // A genuine U+FFFD in the text is three bytes long, so length 1 singles out a malformed byte;
    // well-formed sequences are copied unchanged.
    if (cp == kReplacementCharacter && length == 1)
      AppendUtf8(out, cp);
    else
      out.append(text.substr(i, length));
    i += length;
  }
  return out;
}

std::size_t CountCodePoints(std::string_view text) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < text.size(); i = NextCodePoint(text, i)) ++n;
  return n;
}

std::size_t NextCodePoint(std::string_view text, std::size_t offset) {
  if (offset >= text.size()) return text.size();
  std::size_t length = 1;
  (void)DecodeUtf8At(text, offset, length);
  return offset + length;
}

std::size_t PreviousCodePoint(std::string_view text, std::size_t offset) {
  if (offset == 0 || text.empty()) return 0;
  if (offset > text.size()) offset = text.size();
  // Walk back over at most three continuation bytes, then check that the sequence found really ends
  // at `offset`; otherwise the byte before is a malformed one of its own.
  std::size_t start = offset - 1;
  for (int i = 0; i < 3 && start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80; ++i) --start;
  std::size_t length = 1;
  (void)DecodeUtf8At(text, start, length);
  // For 'a' followed by a stray 0x80 and offset 2, the walk reaches 0, but 'a' ends at 1, so the
  // answer is 1.
  return start + length == offset ? start : offset - 1;
}

}  // namespace engine::ui
