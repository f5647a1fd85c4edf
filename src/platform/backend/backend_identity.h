#pragma once
// Who this device is to the back end.
//
// The caller keeps it in the engine's stored settings and hands it to the client at start; the client
// reports every change (first sign-in, renewed session) through its identity callback. The anonymous id
// and the session token are the device's credentials: store them, never log or show them.

#include <string>

namespace platform::backend {

struct BackendIdentity {
  std::string anonymousId;   // random lowercase UUID, made once per device; also the embedded owner key
  std::string sessionToken;  // Parse session of that anonymous user; empty until signed in
  std::string userId;        // Parse user's object id, the owner named in each record's ACL

  bool operator==(const BackendIdentity&) const = default;
};

}  // namespace platform::backend
