#pragma once
// One back end as the client's worker thread sees it: blocking requests, one at a time.
//
// Every member except Cancel runs on the client's worker thread only. Implementations: SqliteStore
// (embedded) and ParseStore (Parse REST).

#include <functional>
#include <string>
#include <vector>

#include "platform/backend/backend_error.h"
#include "platform/backend/backend_identity.h"
#include "platform/backend/backend_object.h"
#include "platform/backend/backend_query.h"

namespace platform::backend {

class BackendStore {
 public:
  using IdentityListener = std::function<void(const BackendIdentity&)>;

  virtual ~BackendStore() = default;

  // Creates the record (no object id) or updates it (object id set). The value is the record's id.
  virtual Outcome<std::string> Save(const BackendObject& object) = 0;
  virtual Outcome<int> Count(const BackendQuery& query) = 0;
  virtual Outcome<std::vector<BackendObject>> Find(const BackendQuery& query) = 0;

  // Called once, before the first request; the store calls it on the worker when its identity changes.
  virtual void SetIdentityListener(IdentityListener listener) = 0;
  // Any thread: ends a request in flight as soon as possible and fails every later one.
  virtual void Cancel() {}
};

}  // namespace platform::backend
