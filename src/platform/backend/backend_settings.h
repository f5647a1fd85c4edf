#pragma once
// Which back end the game talks to, and how: the "backend" settings of assets/config.json.

#include <string>

#include "platform/backend/backend_error.h"

namespace platform::backend {

// The application id and client key of the Parse deployment in backend/ (scripts/backend-up starts a
// server with these). A client key is no secret: it ships in every copy of the game.
constexpr const char* kDefaultAppId = "regolith-rush";
constexpr const char* kDefaultClientKey = "regolith-rush-client";

struct BackendSettings {
  std::string backend = "embedded";  // "embedded", or the http(s) URL of a Parse Server's mount path
  std::string appId = kDefaultAppId;
  std::string clientKey = kDefaultClientKey;  // empty when the server has none
  std::string dataFolder;                     // the embedded back end's folder: the game's data folder
  long connectTimeoutMs = 5000;               // Parse: to open a connection
  long totalTimeoutMs = 10000;                // Parse: for one whole request
  std::string caFile;                         // Parse over https: extra certificate authorities (PEM file)
};

enum class BackendKind { Embedded, ParseRest };

// Which back end the settings name; an error that names the accepted forms for anything else.
[[nodiscard]] Outcome<BackendKind> KindOf(const BackendSettings& settings);

}  // namespace platform::backend
