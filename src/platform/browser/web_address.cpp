/*
 * Decides whether an address may be opened and words the reason when not. RefusalOf checks the
 * scheme, then every character, then the host and port, and returns at the first problem.
 * QuotedAddress makes any address, refused ones included, printable for messages.
 */
#include "platform/browser/web_address.h"

#include <cctype>
#include <cstdio>

namespace platform::browser {

namespace {

bool IsUrlCharacter(unsigned char c) {
  if (std::isalnum(c)) return true;
  switch (c) {
    case '-': case '.': case '_': case '~':                                   // unreserved
    case ':': case '/': case '?': case '#': case '[': case ']': case '@':      // general delimiters
    case '!': case '$': case '&': case '\'': case '(': case ')': case '*':     // sub-delimiters
    case '+': case ',': case ';': case '=':
    case '%':
      return true;
    default:
      return false;
  }
}

// Only text is lowered, so prefix must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

std::string Describe(unsigned char c) {
  if (c == ' ') return "a space";
  if (c == '\n') return "a line feed";
  if (c == '\r') return "a carriage return";
  if (c == '\t') return "a tab";
  char text[32];
  if (c < 0x20 || c == 0x7f)
    std::snprintf(text, sizeof text, "control character 0x%02X", c);
  else if (c >= 0x80)
    std::snprintf(text, sizeof text, "non-ASCII byte 0x%02X", c);
  else
    std::snprintf(text, sizeof text, "'%c'", c);
  return text;
}

}  // namespace

std::optional<std::string> RefusalOf(std::string_view url) {
  if (url.empty()) return "the web address is empty";
  std::string_view rest;
  if (StartsWithNoCase(url, "https://"))
    rest = url.substr(8);
  else if (StartsWithNoCase(url, "http://"))
    rest = url.substr(7);
  else
    return "only http:// and https:// web addresses are opened";

  for (std::size_t i = 0; i < url.size(); ++i) {
    const auto c = static_cast<unsigned char>(url[i]);
    if (!IsUrlCharacter(c)) return "the web address holds " + Describe(c) + " at position " + std::to_string(i);
    // Both digits must lie inside the address: in one of 11 characters, a '%' at position 9 has a
    // single character after it, and 9 + 2 >= 11 refuses it.
    if (c == '%' && (i + 2 >= url.size() || !std::isxdigit(static_cast<unsigned char>(url[i + 1])) ||
                     !std::isxdigit(static_cast<unsigned char>(url[i + 2]))))
      return "the web address holds a '%' that is not followed by two hexadecimal digits";
  }

  // If rest is "u@h:80/x", the authority is "u@h:80", the part after the last '@' is "h:80", and
  // the colon splits it into host "h" and port "80". With no delimiter, all of rest is the
  // authority.
  const std::size_t authorityEnd = rest.find_first_of("/?#");
  std::string_view host = rest.substr(0, authorityEnd);
  if (const std::size_t at = host.rfind('@'); at != std::string_view::npos) host = host.substr(at + 1);
  // Colons inside brackets belong to an IPv6 address, so no port is looked for in this form.
  if (host.starts_with('[')) {
    if (host.find(']') == std::string_view::npos) return "the web address has an unclosed [ in its host";
  } else if (const std::size_t colon = host.find(':'); colon != std::string_view::npos) {
    const std::string_view port = host.substr(colon + 1);
    // An empty port passes, and the number's range is not checked.
    for (char c : port)
      if (!std::isdigit(static_cast<unsigned char>(c))) return "the web address has a port that is not a number";
    host = host.substr(0, colon);
  }
  if (host.empty()) return "the web address has no host";
  return std::nullopt;
}

std::string QuotedAddress(std::string_view url) {
  constexpr std::size_t kShown = 200;
  std::string out = "\"";
  // The limit counts input bytes, not output: 200 line feeds become 800 characters. Quotes and
  // backslashes are escaped too, so the closing quote stays unambiguous.
  for (std::size_t i = 0; i < url.size() && i < kShown; ++i) {
    const auto c = static_cast<unsigned char>(url[i]);
    if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\') {
      out += static_cast<char>(c);
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
      out += escaped;
    }
  }
  if (url.size() > kShown) out += "...";
  return out + "\"";
}

}  // namespace platform::browser
