#include "data/display_name.h"

namespace data {

std::string CleanName(std::string_view name) {
  std::string clean;
  clean.reserve(name.size());
  for (std::size_t i = 0; i < name.size(); ++i) {
    const auto c = static_cast<unsigned char>(name[i]);
    if (c < 0x20 || c == 0x7F) continue;
    // C1 controls: U+0080..U+009F, encoded C2 80..C2 9F.
    if (c == 0xC2 && i + 1 < name.size()) {
      const auto next = static_cast<unsigned char>(name[i + 1]);
      if (next >= 0x80 && next <= 0x9F) {
        ++i;
        continue;
      }
    }
    // U+2028 and U+2029: E2 80 A8 and E2 80 A9.
    if (const std::string_view three = name.substr(i, 3); three == "\xE2\x80\xA8" || three == "\xE2\x80\xA9") {
      i += 2;
      continue;
    }
    clean += name[i];
  }
  return clean;
}

}  // namespace data
