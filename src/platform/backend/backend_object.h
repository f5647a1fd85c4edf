#pragma once
// One record of a named class: keys with integer or string values, and the record's object id.
//
// A plain value type, not thread-safe: the client copies what it sends, so the caller may keep using
// the object while a save is on its way.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace platform::backend {

using BackendValue = std::variant<std::int64_t, std::string>;

class BackendObject {
 public:
  explicit BackendObject(std::string className);

  [[nodiscard]] const std::string& ClassName() const { return className_; }
  // Empty until the record exists. Setting it makes the next save update that record.
  [[nodiscard]] const std::string& ObjectId() const { return objectId_; }
  void SetObjectId(std::string objectId) { objectId_ = std::move(objectId); }

  void Set(const std::string& key, std::int64_t value) { values_[key] = value; }
  void Set(const std::string& key, std::string value) { values_[key] = std::move(value); }
  void Set(const std::string& key, const char* value) { values_[key] = std::string(value); }

  [[nodiscard]] bool Has(const std::string& key) const { return values_.count(key) != 0; }
  // The key's integer; nullopt when it is missing, a string, or outside the 32-bit range.
  [[nodiscard]] std::optional<std::int32_t> GetInt(const std::string& key) const;
  // The key's string; nullopt when it is missing or an integer.
  [[nodiscard]] std::optional<std::string> GetString(const std::string& key) const;
  [[nodiscard]] const std::map<std::string, BackendValue>& Values() const { return values_; }

  // Text form for logs: WorldRanking{objectId: "abc", Name: "x", Score: 120}. Holds no credentials.
  [[nodiscard]] std::string ToString() const;

  bool operator==(const BackendObject&) const = default;

 private:
  std::string className_;
  std::string objectId_;
  std::map<std::string, BackendValue> values_;
};

}  // namespace platform::backend
