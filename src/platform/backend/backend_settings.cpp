/*
 * Checks the settings and picks the back end before a client is made. The first rule broken
 * decides the error, and the embedded back end is held only to its own rule.
 */
#include "platform/backend/backend_settings.h"

#include "platform/backend/http_transport.h"

namespace platform::backend {
namespace {

bool OneLine(const std::string& text) {
  // Read as unsigned, since UTF-8 bytes from 0x80 up would be negative in a signed char and fail
  // the test.
  for (unsigned char c : text)
    if (c < 0x20 || c == 0x7F) return false;
  return true;
}

BackendError Bad(std::string message) {
  return {error_code::kInternal, std::move(message)};
}

}  // namespace

Outcome<BackendKind> KindOf(const BackendSettings& settings) {
  if (settings.backend == "embedded") {
    if (settings.dataFolder.empty()) return {{}, Bad("the embedded back end needs the data folder")};
    return {BackendKind::Embedded, std::nullopt};
  }
  if (settings.backend.rfind("http://", 0) != 0 && settings.backend.rfind("https://", 0) != 0)
    return {{},
            Bad("backend \"" + settings.backend +
                "\" is neither \"embedded\" nor an http(s) URL of a Parse Server, "
                "such as http://127.0.0.1:1337/parse")};
  // Called only for its error; the URL built is thrown away.
  if (auto url = BuildUrl(settings.backend, {}, {}); url.error) return {{}, url.error};
  if (settings.appId.empty() || !OneLine(settings.appId))
    return {{}, Bad("the Parse back end needs an application id on one line")};
  if (!OneLine(settings.clientKey)) return {{}, Bad("the client key must be one line")};
  // Zero is refused too: to libcurl a total time-out of 0 means no limit at all.
  if (settings.connectTimeoutMs <= 0 || settings.totalTimeoutMs <= 0)
    return {{}, Bad("the backend time-outs must be positive")};
  return {BackendKind::ParseRest, std::nullopt};
}

}  // namespace platform::backend
