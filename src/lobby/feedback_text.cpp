/*
 * Decodes UTF-8 text one character at a time and stops at the first that is not white space; empty
 * text gives false.
 */
#include "lobby/feedback_text.h"

#include "engine/ui/utf8.h"

namespace lobby {
namespace {

bool IsSpace(char32_t c) {
  return c == ' ' || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200B) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000 || c == 0xFEFF;
}

}  // namespace

bool HasWords(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    std::size_t length = 0;
    if (!IsSpace(engine::ui::DecodeUtf8At(text, at, length))) return true;
    // Advances by the bytes just decoded, for example 3 for U+3000.
    at += length;
  }
  return false;
}

}  // namespace lobby
