#pragma once
// The backend client's life in the game: one per engine, reached through
// engine.Service<data::BackendService>().
//
// Made from the configuration (backend_config.h) when first asked for; the profile store asks at its
// creation. It polls the client once per frame from the engine's input phase, so every completion runs
// on the main loop, in a later frame than the call that started its request, before that frame's
// Update. When the engine's frames are its only time (headless), that later frame is the next one: the
// poll first waits for what is in flight, so a seed replays the same game. A configuration that names no usable back end leaves the game playable offline: one error
// line says why, and every request then fails (in a later frame, as always) with that reason.
//
// The device's identity towards each back end (anonymous id, session token, user id) is kept in the
// engine's stored settings under IdentityKey(url), one per back end so that one server never sees
// another's credentials. It is written whenever the client reports a change and is never logged.
//
// Completions run outside any behaviour's call, so the work they do must not throw: wrap it in
// Guarded().

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/guarded.h"
#include "engine/core/log.h"
#include "platform/backend/backend_client.h"

namespace data {

class BackendService final : public engine::EngineService {
 public:
  explicit BackendService(engine::Engine& engine);
  ~BackendService() override;
  BackendService(const BackendService&) = delete;
  BackendService& operator=(const BackendService&) = delete;

  [[nodiscard]] platform::backend::BackendClient& Client() { return *client_; }
  // "embedded" or the server's URL, as configured (for logs; holds no credentials).
  [[nodiscard]] const std::string& Backend() const { return backend_; }
  // Empty when the configuration named a usable back end; else why not.
  [[nodiscard]] const std::string& Problem() const { return problem_; }

  // The stored-settings key of the identity towards that back end.
  [[nodiscard]] static std::string IdentityKey(std::string_view backend);

 private:
  engine::Engine& engine_;
  std::string backend_;
  std::string problem_;
  std::unique_ptr<platform::backend::BackendClient> client_;
  int pollHook_ = 0;
};

// A completion's work runs under the engine's guard: a fault is logged as an error naming it, and the
// frame goes on.
using engine::Guarded;

}  // namespace data
