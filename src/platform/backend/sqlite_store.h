#pragma once
// The embedded back end: records in an SQLite file on this device.
//
// The same rules as the Parse deployment (record_rules.h): the two classes only, validated keys,
// "FeedBack" never read back, and a record updated only by the device that created it. Each record
// keeps its creator's owner key (the identity's anonymous id, made on first use); a save carrying
// another owner key finds no record to update. Several stores (players) may share one file.
//
// Threading: as BackendStore, all on the client's worker. The file is opened on the first request, so
// constructing the store touches no disk; a file that cannot be opened fails each request with a
// message naming the path.

#include <memory>
#include <string>
#include <unordered_map>

#include "platform/backend/backend_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform::backend {

class SqliteStore final : public BackendStore {
 public:
  static constexpr const char* kFileName = "backend.sqlite3";

  // dataFolder: the game's data folder (must exist); the database is dataFolder/backend.sqlite3.
  SqliteStore(std::string dataFolder, BackendIdentity identity);
  ~SqliteStore() override;

  Outcome<std::string> Save(const BackendObject& object) override;
  Outcome<int> Count(const BackendQuery& query) override;
  Outcome<std::vector<BackendObject>> Find(const BackendQuery& query) override;
  void SetIdentityListener(IdentityListener listener) override { listener_ = std::move(listener); }

 private:
  class Statement;

  std::optional<BackendError> Open();
  const std::string& OwnerKey();
  Outcome<std::string> Create(const BackendObject& object);
  Outcome<std::string> Update(const BackendObject& object);
  std::optional<BackendError> WriteValues(const std::string& objectId, const BackendObject& object);
  std::optional<BackendError> Fail(const char* what) const;

  std::string path_;
  BackendIdentity identity_;
  IdentityListener listener_;
  sqlite3* db_ = nullptr;
  std::unordered_map<const char*, sqlite3_stmt*> prepared_;  // by the address of the statement's text
};

}  // namespace platform::backend
