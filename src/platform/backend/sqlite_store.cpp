/*
 * Keeps records in two SQLite tables, one row per record and one row per key of a record. Save,
 * Count and Find each call Open first, which opens the file and sets up the schema only once. Save
 * runs Create or Update inside one write transaction, both end in WriteValues, and Save alone
 * commits or rolls back. Parameterised queries go through Statement, which borrows a prepared
 * statement from the store's cache and resets it at the end of its scope.
 */
#include "platform/backend/sqlite_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <limits>

#include "platform/backend/random_id.h"
#include "platform/backend/record_rules.h"

namespace platform::backend {
namespace {

// One row per record, one row per key of a record. Every statement below is fixed text with
// parameters: nothing from outside ever becomes SQL.
constexpr const char* kSchema = R"sql(
  PRAGMA journal_mode = WAL;
  PRAGMA synchronous = NORMAL;
  PRAGMA foreign_keys = ON;
  CREATE TABLE IF NOT EXISTS records (
    object_id  TEXT PRIMARY KEY,
    class_name TEXT NOT NULL,
    owner_key  TEXT NOT NULL,
    created_at INTEGER NOT NULL,
    updated_at INTEGER NOT NULL
  );
  CREATE TABLE IF NOT EXISTS record_values (
    object_id  TEXT NOT NULL REFERENCES records(object_id) ON DELETE CASCADE,
    class_name TEXT NOT NULL,
    key        TEXT NOT NULL,
    int_value  INTEGER,
    text_value TEXT,
    PRIMARY KEY (object_id, key)
  );
  CREATE INDEX IF NOT EXISTS record_values_by_integer ON record_values (class_name, key, int_value);
)sql";

// Wall-clock time, so a changed system clock can put a later record before an earlier one where
// Find orders by created_at.
std::int64_t NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

BackendError Forbidden(const std::string& action, const std::string& className) {
  return {error_code::kOperationForbidden,
          "Permission denied for action " + action + " on class " + className};
}

// SQLite reads a negative LIMIT as no limit at all, so a limit of -1 has to become 0 here.
std::int64_t Limit(const BackendQuery& query) {
  return std::clamp(query.limit, 0, BackendQuery::kMaxLimit);
}

}  // namespace

// A statement prepared once per connection and kept; reset for the next use when it goes out of scope.
// A statement text is in use once at a time.
class SqliteStore::Statement {
 public:
  Statement(SqliteStore& store, const char* sql) {
    // The reference points into the map, so preparing fills the cache slot directly. The key is
    // the text's address, not its content: sql must outlive the store, as a literal does, and
    // equal texts in two places may take two slots.
    sqlite3_stmt*& cached = store.prepared_[sql];
    if (!cached &&
        sqlite3_prepare_v3(store.db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &cached, nullptr) != SQLITE_OK) {
      sqlite3_finalize(cached);
      cached = nullptr;
    }
    stmt_ = cached;
    ok_ = stmt_ != nullptr;
  }
  // Reset ends the read that a half-stepped SELECT still holds, and clearing is separate because
  // reset keeps bound values. Create and Update hold their statements as locals, so this has run
  // before Save sends COMMIT or ROLLBACK.
  ~Statement() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
  }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  [[nodiscard]] bool Ok() const { return ok_; }
  Statement& Bind(int index, const std::string& text) {
    // A failed bind clears ok_ for good and Step then reports SQLITE_ERROR, so callers can chain
    // binds and test only Step. SQLITE_TRANSIENT makes SQLite copy the text, so the argument may
    // die before Step.
    ok_ = ok_ && sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()),
                                   SQLITE_TRANSIENT) == SQLITE_OK;
    return *this;
  }
  Statement& Bind(int index, std::int64_t value) {
    ok_ = ok_ && sqlite3_bind_int64(stmt_, index, value) == SQLITE_OK;
    return *this;
  }
  Statement& BindNull(int index) {
    ok_ = ok_ && sqlite3_bind_null(stmt_, index) == SQLITE_OK;
    return *this;
  }
  // SQLITE_ROW, SQLITE_DONE or an error code.
  int Step() { return ok_ ? sqlite3_step(stmt_) : SQLITE_ERROR; }
  [[nodiscard]] std::string Text(int column) const {
    // The text is fetched before its byte count, since fetching may convert the value and change
    // its length. A NULL column gives an empty string.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)))
                : std::string();
  }
  [[nodiscard]] std::int64_t Integer(int column) const { return sqlite3_column_int64(stmt_, column); }
  [[nodiscard]] bool IsNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
  bool ok_ = false;
};

SqliteStore::SqliteStore(std::string dataFolder, BackendIdentity identity)
    : path_(std::move(dataFolder) + "/" + kFileName), identity_(std::move(identity)) {}

SqliteStore::~SqliteStore() {
  // Statements go first: sqlite3_close refuses to close a connection that still has unfinalized
  // ones. For a store that never opened, the map is empty and closing null does nothing.
  for (auto& [sql, statement] : prepared_) sqlite3_finalize(statement);
  sqlite3_close(db_);
}

// Reads the connection's latest error, so it must be called before any further SQLite call
// replaces that message. In a return expression it runs before the local Statements are reset.
std::optional<BackendError> SqliteStore::Fail(const char* what) const {
  return BackendError{error_code::kInternal,
                      std::string(what) + " in " + path_ + ": " + (db_ ? sqlite3_errmsg(db_) : "not open")};
}

std::optional<BackendError> SqliteStore::Open() {
  if (db_) return std::nullopt;
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(path_.c_str(), &db,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    BackendError error{error_code::kInternal,
                       "cannot open the embedded back end's database " + path_ + ": " + sqlite3_errstr(rc)};
    // SQLite usually hands out a connection even when opening fails, and it has to be closed too.
    sqlite3_close(db);
    return error;
  }
  // A locked database is retried for up to 5000 ms before a call gives SQLITE_BUSY. This precedes
  // the schema because setting it up can meet a lock as well.
  sqlite3_busy_timeout(db, 5000);  // other players' stores on the same file
  char* message = nullptr;
  // Runs on every open: IF NOT EXISTS leaves present tables alone, while foreign_keys is a setting
  // of the connection and is not stored in the file.
  if (sqlite3_exec(db, kSchema, nullptr, nullptr, &message) != SQLITE_OK) {
    BackendError error{error_code::kInternal, "cannot set up " + path_ + ": " + (message ? message : "?")};
    sqlite3_free(message);
    sqlite3_close(db);
    return error;
  }
  // Set only after the schema is in place, so a non-null db_ means the tables exist, and after a
  // failure the next request tries again.
  db_ = db;
  return std::nullopt;
}

// Create and Update call this inside Save's transaction, so the listener runs while the write lock
// is held, and a rollback does not take the new id back. A later store given an identity without
// this id makes another one and cannot update these records.
const std::string& SqliteStore::OwnerKey() {
  if (identity_.anonymousId.empty()) {
    identity_.anonymousId = RandomUuid();
    if (listener_) listener_(identity_);
  }
  return identity_.anonymousId;
}

Outcome<std::string> SqliteStore::Save(const BackendObject& object) {
  if (auto error = Open()) return {{}, error};
  // Settles unknown classes before the transaction starts; Update relies on this when it uses the
  // rules pointer untested.
  if (!FindClassRules(object.ClassName())) return {{}, CheckRecord(object)};
  // IMMEDIATE takes the write lock at once, so no other store can write between Update's read of
  // the stored keys and its own writes. A plain BEGIN would have to upgrade from reading to
  // writing midway, which can fail as busy without waiting.
  if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
    return {{}, Fail("cannot save")};
  Outcome<std::string> saved = object.ObjectId().empty() ? Create(object) : Update(object);
  const char* end = saved.error ? "ROLLBACK" : "COMMIT";
  // A failed COMMIT may leave the transaction open, which would make the next BEGIN fail, hence
  // the extra ROLLBACK. The error text is taken first, and a failing ROLLBACK never replaces the
  // original error.
  if (sqlite3_exec(db_, end, nullptr, nullptr, nullptr) != SQLITE_OK && !saved.error) {
    saved.error = Fail("cannot save");
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  if (saved.error) saved.value.clear();
  return saved;
}

Outcome<std::string> SqliteStore::Create(const BackendObject& object) {
  if (auto error = CheckRecord(object)) return {{}, error};
  const std::string id = RandomObjectId();
  const std::int64_t now = NowMs();
  // The records row must exist before WriteValues runs, because record_values refers to it by
  // foreign key. ?4 is used twice, so a new record has equal created_at and updated_at.
  Statement insert(*this,
                   "INSERT INTO records (object_id, class_name, owner_key, created_at, updated_at) "
                   "VALUES (?1, ?2, ?3, ?4, ?4)");
  insert.Bind(1, id).Bind(2, object.ClassName()).Bind(3, OwnerKey()).Bind(4, now);
  if (insert.Step() != SQLITE_DONE) return {{}, Fail("cannot create a record")};
  if (auto error = WriteValues(id, object)) return {{}, error};
  return {id, std::nullopt};
}

Outcome<std::string> SqliteStore::Update(const BackendObject& object) {
  const ClassRules* rules = FindClassRules(object.ClassName());
  if (!rules->ownerCanUpdate) return {{}, Forbidden("update", object.ClassName())};

  // Only the owner's own record of this class is found: anyone else's is "not found", as on Parse.
  Statement owned(*this, "SELECT 1 FROM records WHERE object_id = ?1 AND class_name = ?2 AND owner_key = ?3");
  owned.Bind(1, object.ObjectId()).Bind(2, object.ClassName()).Bind(3, OwnerKey());
  const int rc = owned.Step();
  if (rc == SQLITE_DONE) return {{}, BackendError{error_code::kObjectNotFound, "Object not found."}};
  if (rc != SQLITE_ROW) return {{}, Fail("cannot update a record")};

  // The rules apply to the record as it will be: stored keys with the new ones over them.
  BackendObject merged(object.ClassName());
  Statement values(*this, "SELECT key, int_value, text_value FROM record_values WHERE object_id = ?1");
  values.Bind(1, object.ObjectId());
  for (int step; (step = values.Step()) != SQLITE_DONE;) {
    if (step != SQLITE_ROW) return {{}, Fail("cannot read a record")};
    // A NULL int_value marks a text value, since WriteValues fills exactly one of the two columns.
    if (values.IsNull(1))
      merged.Set(values.Text(0), values.Text(2));
    else
      merged.Set(values.Text(0), values.Integer(1));
  }
  for (const auto& [key, value] : object.Values())
    std::visit([&, &key = key](const auto& v) { merged.Set(key, v); }, value);
  if (auto error = CheckRecord(merged)) return {{}, error};

  Statement touch(*this, "UPDATE records SET updated_at = ?2 WHERE object_id = ?1");
  touch.Bind(1, object.ObjectId()).Bind(2, NowMs());
  if (touch.Step() != SQLITE_DONE) return {{}, Fail("cannot update a record")};
  // Writes the keys given in this save, not merged: stored keys that the save does not mention
  // stay as they are.
  if (auto error = WriteValues(object.ObjectId(), object)) return {{}, error};
  return {object.ObjectId(), std::nullopt};
}

std::optional<BackendError> SqliteStore::WriteValues(const std::string& objectId,
                                                     const BackendObject& object) {
  for (const auto& [key, value] : object.Values()) {
    // The upsert sets both value columns, so a key that changes from integer to text keeps no old
    // integer behind. The class name is repeated in each row so that queries by key can use the
    // index without a join.
    Statement row(*this,
                  "INSERT INTO record_values (object_id, class_name, key, int_value, text_value) "
                  "VALUES (?1, ?2, ?3, ?4, ?5) "
                  "ON CONFLICT (object_id, key) DO UPDATE SET int_value = excluded.int_value, "
                  "text_value = excluded.text_value");
    row.Bind(1, objectId).Bind(2, object.ClassName()).Bind(3, key);
    if (const auto* number = std::get_if<std::int64_t>(&value))
      row.Bind(4, *number).BindNull(5);
    else
      row.BindNull(4).Bind(5, std::get<std::string>(value));
    if (row.Step() != SQLITE_DONE) return Fail("cannot write a record");
  }
  return std::nullopt;
}

Outcome<int> SqliteStore::Count(const BackendQuery& query) {
  if (auto error = Open()) return {0, error};
  const ClassRules* rules = FindClassRules(query.className);
  if (!rules) return {0, BackendError{error_code::kOperationForbidden, "no class " + query.className}};
  if (!rules->anyoneCanRead) return {0, Forbidden("count", query.className)};

  std::unique_ptr<Statement> count;
  if (query.greaterThanKey) {
    // A record has at most one row per key, so counting rows counts records. The comparison is
    // strict and NULL never passes it: of 5, 7, 9 and a text value, a bound of 7 counts one.
    count = std::make_unique<Statement>(
        *this, "SELECT count(*) FROM record_values WHERE class_name = ?1 AND key = ?2 AND int_value > ?3");
    count->Bind(1, query.className).Bind(2, *query.greaterThanKey).Bind(3, query.greaterThanValue);
  } else {
    count = std::make_unique<Statement>(*this, "SELECT count(*) FROM records WHERE class_name = ?1");
    count->Bind(1, query.className);
  }
  if (count->Step() != SQLITE_ROW) return {0, Fail("cannot count")};
  const std::int64_t n = count->Integer(0);
  // Totals beyond the int range are reported as the largest int instead of wrapping.
  return {n > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(n),
          std::nullopt};
}

Outcome<std::vector<BackendObject>> SqliteStore::Find(const BackendQuery& query) {
  if (auto error = Open()) return {{}, error};
  const ClassRules* rules = FindClassRules(query.className);
  if (!rules) return {{}, BackendError{error_code::kOperationForbidden, "no class " + query.className}};
  if (!rules->anyoneCanRead) return {{}, Forbidden("find", query.className)};
  // The SQL below has a single key parameter for both filter and order, so two different keys
  // cannot be served.
  if (query.greaterThanKey && query.descendingKey && *query.greaterThanKey != *query.descendingKey)
    return {{},
            BackendError{error_code::kInvalidQuery,
                         "the embedded back end filters and sorts on one and the same key"}};

  // The ids in order, then each record's keys. The sorted form walks the (class, key, integer) index
  // backwards, so the top rows cost as little as the limit.
  std::unique_ptr<Statement> ids;
  // A filter without a sort key also comes back in descending order of the filtered key.
  const std::optional<std::string>& key = query.descendingKey ? query.descendingKey : query.greaterThanKey;
  if (key) {
    ids = std::make_unique<Statement>(*this,
                                      "SELECT object_id FROM record_values "
                                      "WHERE class_name = ?1 AND key = ?2 AND int_value > ?3 "
                                      "ORDER BY int_value DESC, object_id LIMIT ?4");
    // Without a filter the lowest 64-bit integer is the floor, so one statement serves both forms.
    // With values 9, 7, 7, 3, a floor of 3 and a limit of 2, the result is 9 and then the 7 with
    // the smaller object id.
    const std::int64_t floor =
        query.greaterThanKey ? query.greaterThanValue : std::numeric_limits<std::int64_t>::min();
    ids->Bind(1, query.className).Bind(2, *key).Bind(3, floor).Bind(4, Limit(query));
  } else {
    ids = std::make_unique<Statement>(
        *this, "SELECT object_id FROM records WHERE class_name = ?1 ORDER BY created_at, object_id LIMIT ?2");
    ids->Bind(1, query.className).Bind(2, Limit(query));
  }
  std::vector<BackendObject> rows;
  for (int step; (step = ids->Step()) != SQLITE_DONE;) {
    if (step != SQLITE_ROW) return {{}, Fail("cannot find")};
    rows.emplace_back(query.className);
    rows.back().SetObjectId(ids->Text(0));
  }
  for (BackendObject& row : rows) {
    // Scoped to the loop body, so the one cached statement is reset before the next record binds
    // its id.
    Statement one(*this, "SELECT key, int_value, text_value FROM record_values WHERE object_id = ?1");
    one.Bind(1, row.ObjectId());
    for (int step; (step = one.Step()) != SQLITE_DONE;) {
      if (step != SQLITE_ROW) return {{}, Fail("cannot find")};
      if (one.IsNull(1))
        row.Set(one.Text(0), one.Text(2));
      else
        row.Set(one.Text(0), one.Integer(1));
    }
  }
  return {std::move(rows), std::nullopt};
}

}  // namespace platform::backend
