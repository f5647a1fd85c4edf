#pragma once
// url, on the link button: opens the game's web page (the configuration's "link.url") in the system
// browser, through the one safe opener (platform/browser/open_url.h): only absolute http(s)
// addresses are handed over, as one argument, never through a shell.
//
//   link.onClick.AddListener(u, [&u] { u.onClick(); });

#include <string>

#include "engine/core/behaviour.h"

namespace lobby {

// The configured address. Throws engine::ConfigError when "link.url" is missing, not text, or an
// address the opener refuses, so start-up (which reads it once) names the key.
[[nodiscard]] std::string LinkAddress();

class url : public engine::Behaviour {
 public:
  // Opens the configured address; a refused address or an opener that cannot start is a warning.
  void onClick();
  [[nodiscard]] const engine::Operations& operations() const override;
};

}  // namespace lobby
