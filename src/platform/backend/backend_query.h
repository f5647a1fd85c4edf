#pragma once
// A query on one class: at most one "key greater than an integer" condition, at most one key to sort
// by in descending order, and a limit on the rows found. Counting ignores the order and the limit.

#include <cstdint>
#include <optional>
#include <string>

namespace platform::backend {

struct BackendQuery {
  static constexpr int kDefaultLimit = 100;
  static constexpr int kMaxLimit = 1000;  // what the server allows in one answer

  std::string className;
  std::optional<std::string> greaterThanKey;
  std::int64_t greaterThanValue = 0;
  std::optional<std::string> descendingKey;
  int limit = kDefaultLimit;  // clamped to 0..kMaxLimit

  static BackendQuery Of(std::string className) {
    BackendQuery query;
    query.className = std::move(className);
    return query;
  }
  BackendQuery& WhereGreaterThan(std::string key, std::int64_t value) {
    greaterThanKey = std::move(key);
    greaterThanValue = value;
    return *this;
  }
  BackendQuery& OrderByDescending(std::string key) {
    descendingKey = std::move(key);
    return *this;
  }
  BackendQuery& Limit(int rows) {
    limit = rows < 0 ? 0 : (rows > kMaxLimit ? kMaxLimit : rows);
    return *this;
  }
};

}  // namespace platform::backend
