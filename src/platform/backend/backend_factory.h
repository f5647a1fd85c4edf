#pragma once
// Makes the client the settings ask for: the embedded back end or the Parse REST one.
//
// Main thread. Touches neither the disk nor the network: the back end opens its database or signs in
// on its worker, with the first request. identity is what the caller stored last time (empty the first
// time); identityChanged runs from Poll() with the identity to store from then on.

#include <memory>

#include "platform/backend/backend_client.h"
#include "platform/backend/backend_settings.h"

namespace platform::backend {

[[nodiscard]] Outcome<std::unique_ptr<BackendClient>> MakeBackendClient(const BackendSettings& settings,
                                                                        BackendIdentity identity,
                                                                        IdentityChanged identityChanged);

}  // namespace platform::backend
