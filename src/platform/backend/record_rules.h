#pragma once
// The classes the game stores, their keys and who may do what: the embedded back end's copy of what
// backend/schema.js and backend/cloud/main.js tell the Parse Server, so both back ends answer alike.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend/backend_error.h"
#include "platform/backend/backend_object.h"
#include "platform/backend/record_limits.h"

namespace platform::backend {

constexpr std::int64_t kMaxScore = 10'000'000;
// kMaxNameLength and kMaxFeedbackLength (characters, code points) come from backend/record_limits.json.

enum class KeyType { Integer, String };

struct KeyRule {
  std::string key;
  KeyType type;
};

struct ClassRules {
  std::string className;
  std::vector<KeyRule> keys;  // every key is required
  bool anyoneCanRead;         // find, get and count
  bool ownerCanUpdate;        // update by the record's owner; nobody else ever
};

// The rules of a class, or null for a class the back end does not have.
[[nodiscard]] const ClassRules* FindClassRules(std::string_view className);

// Checks a record about to be stored (after an update is merged into the stored values): known class,
// known keys of the right type, every key present, and the game's ranges.
[[nodiscard]] std::optional<BackendError> CheckRecord(const BackendObject& record);

// Characters of UTF-8 text as a player counts them (code points); invalid bytes count one each.
[[nodiscard]] std::size_t CountCharacters(std::string_view utf8);

}  // namespace platform::backend
