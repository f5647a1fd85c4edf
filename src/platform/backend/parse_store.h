#pragma once
// The Parse REST back end: records on a Parse Server (see backend/ for the deployment).
//
// Before its first save the store signs in as an anonymous user (authData.anonymous.id = the
// identity's anonymous id, made here on first use) and keeps the session token; it creates records
// with an ACL of public read and owner-only write and sends the token with every save, so nobody
// else's session can change them. An expired session is renewed once by signing in again with the
// same id. Reads (count, find) need no session.
//
// A count of higher scores ("WorldRanking" records with "Score" above N: the player's rank less one) goes
// to the server's rank function, an O(log n) index lookup, when the server offers it; a server that
// answers it does not (an older deployment) is asked the plain count query from then on.
//
// Threading: as BackendStore, all on the client's worker; Cancel from any thread. A client runs several
// ParseStores side by side, one per worker, sharing one SharedIdentity.

#include <atomic>
#include <memory>
#include <string>

#include "platform/backend/backend_store.h"
#include "platform/backend/http_transport.h"
#include "platform/backend/shared_identity.h"

namespace platform::backend {

// What the server was found to offer, learnt by one store and shared with the others of the client.
struct ParseServerFeatures {
  std::atomic<bool> rankFunction{true};  // until the server says it has none
};

struct ParseSettings {
  std::string serverUrl;  // e.g. http://127.0.0.1:1337/parse
  std::string appId;
  std::string clientKey;  // empty: the server has none
  HttpSettings http;
};

class ParseStore final : public BackendStore {
 public:
  ParseStore(ParseSettings settings, std::shared_ptr<SharedIdentity> identity,
             std::shared_ptr<ParseServerFeatures> features = std::make_shared<ParseServerFeatures>());

  Outcome<std::string> Save(const BackendObject& object) override;
  Outcome<int> Count(const BackendQuery& query) override;
  Outcome<std::vector<BackendObject>> Find(const BackendQuery& query) override;
  void SetIdentityListener(IdentityListener listener) override {
    identity_->SetListener(std::move(listener));
  }
  void Cancel() override { http_.Cancel(); }

 private:
  // Signs in unless another worker already replaced staleToken; the identity to use from then on.
  Outcome<BackendIdentity> SignIn(const std::string& staleToken);
  Outcome<int> CountHigherScores(std::int64_t score);
  Outcome<std::string> SaveOnce(const BackendObject& object, const BackendIdentity& identity);
  Outcome<std::string> Update(const BackendObject& object, const std::string& objectId,
                              const BackendIdentity& identity);
  // After a create refused as a second record of the player: updates the one the server holds.
  Outcome<std::string> AdoptOwnRecord(const BackendObject& object, const BackendIdentity& identity);
  Outcome<HttpResponse> Send(const std::string& method, const std::vector<std::string>& path,
                             const std::vector<std::pair<std::string, std::string>>& query, std::string body,
                             const std::string& sessionToken);

  ParseSettings settings_;
  std::shared_ptr<SharedIdentity> identity_;
  HttpTransport http_;
  std::shared_ptr<ParseServerFeatures> features_;
};

}  // namespace platform::backend
