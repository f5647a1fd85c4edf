#pragma once
// Which online back end the game talks to: the "backend" section of the engine's configuration
// (assets/config.json, the data folder's config.json, and --backend, which sets backend.url):
//
//   backend.url              "embedded" (SQLite in the data folder) or the http(s) URL of a Parse
//                            Server's mount path, e.g. http://127.0.0.1:1337/parse
//   backend.appId            the Parse application id
//   backend.clientKey        the Parse client key ("" when the server has none); no secret, it ships
//   backend.connectTimeoutMs to open a connection, above 0
//   backend.totalTimeoutMs   for one whole request, above 0
//   backend.caFile           optional: extra certificate authorities (PEM) for https
//
// The embedded back end's folder is the engine's data folder.

#include "platform/backend/backend_settings.h"

namespace data {

// Reads the section now. Throws engine::ConfigError naming a missing key or one of the wrong kind;
// whether the values make a usable back end is platform::backend::KindOf's to say.
[[nodiscard]] platform::backend::BackendSettings ReadBackendSettings();

}  // namespace data
