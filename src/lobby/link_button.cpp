#include "lobby/link_button.h"

#include "engine/core/config.h"
#include "platform/browser/open_url.h"
#include "platform/browser/web_address.h"

namespace lobby {

namespace {
constexpr const char* kLinkKey = "link.url";
}

std::string LinkAddress() {
  std::string address = engine::Config::String(kLinkKey);
  if (const auto refusal = platform::browser::RefusalOf(address))
    throw engine::ConfigError(std::string("the configuration value '") + kLinkKey + "' cannot be opened: " + *refusal);
  return address;
}

void url::onClick() {
  // The opener checks the address again: a configuration changed since start-up opens nothing unsafe.
  (void)platform::browser::OpenUrl(engine::Config::String(kLinkKey));
}

const engine::Operations& url::operations() const {
  static const engine::Operations table{{"onClick", engine::Op(&url::onClick)}};
  return table;
}

}  // namespace lobby
