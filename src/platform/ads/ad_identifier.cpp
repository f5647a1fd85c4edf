/*
 * Checks identifiers and quotes text for messages by one shared printable range; Quoted takes any
 * text, so a refused identifier can still be shown.
 */
#include "platform/ads/ad_identifier.h"

#include <cstdio>

namespace platform::ads {

namespace {
constexpr std::size_t kMaxIdLength = 200;

// Leaves out the space (0x20) and DEL (0x7f). Bytes from 0x80 fail one test or the other, whether
// char is signed or not.
bool Printable(char c) { return c > 0x20 && c < 0x7f; }
}  // namespace

bool IsValidAdIdentifier(std::string_view id) {
  if (id.empty() || id.size() > kMaxIdLength) return false;
  for (char c : id)
    if (!Printable(c)) return false;
  return true;
}

std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (std::size_t i = 0; i < text.size() && i < kMaxIdLength; ++i) {
    const char c = text[i];
    if (Printable(c) && c != '"' && c != '\\') {
      out += c;
    } else if (c == ' ') {
      out += ' ';
    } else {
      char escaped[8];
      // Without the cast a signed byte would be sign-extended: 0xE9 has to give \xE9, not
      // \xFFFFFFE9.
      std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned char>(c));
      out += escaped;
    }
  }
  if (text.size() > kMaxIdLength) out += "...";
  out += '"';
  return out;
}

}  // namespace platform::ads
