/*
 * Holds one record's values in a sorted map and reads them back by type. The getters answer
 * nullopt instead of converting or throwing, so a caller can read keys of unknown type.
 */
#include "platform/backend/backend_object.h"

#include <limits>
#include <nlohmann/json.hpp>

namespace platform::backend {

BackendObject::BackendObject(std::string className) : className_(std::move(className)) {}

std::optional<std::int32_t> BackendObject::GetInt(const std::string& key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  const auto* value = std::get_if<std::int64_t>(&it->second);
  // Values are stored as 64 bits: 2147483647 is returned, while 2147483648 gives nullopt instead
  // of a wrapped negative number.
  if (!value || *value < std::numeric_limits<std::int32_t>::min() ||
      *value > std::numeric_limits<std::int32_t>::max())
    return std::nullopt;
  return static_cast<std::int32_t>(*value);
}

std::optional<std::string> BackendObject::GetString(const std::string& key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  const auto* value = std::get_if<std::string>(&it->second);
  if (!value) return std::nullopt;
  return *value;
}

std::string BackendObject::ToString() const {
  // JSON quoting keeps names with quotes or line feeds on one readable line.
  std::string text = className_ + "{objectId: " + nlohmann::json(objectId_).dump();
  for (const auto& [key, value] : values_) {
    text += ", " + key + ": ";
    // A value is either an integer or a string, so the else branch can take the string unchecked.
    // The replace handler swaps invalid UTF-8 for U+FFFD, where the default would throw.
    if (const auto* number = std::get_if<std::int64_t>(&value))
      text += std::to_string(*number);
    else
      text += nlohmann::json(std::get<std::string>(value))
                  .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  }
  return text + "}";
}

}  // namespace platform::backend
