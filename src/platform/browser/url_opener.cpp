/*
 * Refuses or launches: Open passes an address to the subclass's Launch only after RefusalOf
 * accepts it, with the program first and the address last.
 */
#include "platform/browser/url_opener.h"

#include "platform/browser/web_address.h"

namespace platform::browser {

std::vector<std::string> BrowserCommand(const std::string& program, std::string_view url) {
  return {program, std::string(url)};
}

OpenResult UrlOpener::Open(std::string_view url) {
  if (auto refusal = RefusalOf(url)) return {false, "refused " + QuotedAddress(url) + ": " + *refusal};
  return Launch(BrowserCommand(program_, url));
}

}  // namespace platform::browser
