/*
 * Checks a record against a fixed table of classes, their keys and key types, then against limits
 * on the values. CheckRecord finds the class's rules, refuses unknown or mistyped keys, then
 * missing ones, and only then reads values, because the later steps use them without looking
 * again. The first failure is returned, and an empty optional means the record passed.
 */
#include "platform/backend/record_rules.h"

#include <algorithm>

namespace platform::backend {
namespace {

const std::vector<ClassRules>& AllRules() {
  // Built once and never changed, so the pointers FindClassRules hands out stay valid.
  static const std::vector<ClassRules> rules = {
      {"WorldRanking", {{"Score", KeyType::Integer}, {"Name", KeyType::String}}, true, true},
      {"FeedBack", {{"Text", KeyType::String}, {"Name", KeyType::String}}, false, false},
  };
  return rules;
}

BackendError Invalid(std::string message) {
  return {error_code::kValidationFailed, std::move(message)};
}

// Dereferences Name without a test, so the caller must already know it is present and a string.
std::optional<BackendError> CheckName(const BackendObject& record) {
  const std::size_t n = CountCharacters(*record.GetString("Name"));
  if (n < 1 || n > kMaxNameLength)
    return Invalid("Name must be 1 to " + std::to_string(kMaxNameLength) + " characters");
  return std::nullopt;
}

}  // namespace

const ClassRules* FindClassRules(std::string_view className) {
  const auto& rules = AllRules();
  auto it =
      std::find_if(rules.begin(), rules.end(), [&](const ClassRules& r) { return r.className == className; });
  return it == rules.end() ? nullptr : &*it;
}

std::size_t CountCharacters(std::string_view utf8) {
  std::size_t n = 0;
  // The two bytes C3 A9 of "é" count as one, since A9 & C0 is 80.
  for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;  // count every byte that does not continue one
  return n;
}

std::optional<BackendError> CheckRecord(const BackendObject& record) {
  const ClassRules* rules = FindClassRules(record.ClassName());
  if (!rules)
    return BackendError{error_code::kOperationForbidden,
                        "This user is not allowed to access non-existent class: " + record.ClassName()};
  for (const auto& [key, value] : record.Values()) {
    auto rule = std::find_if(rules->keys.begin(), rules->keys.end(),
                             [&, &key = key](const KeyRule& r) { return r.key == key; });
    if (rule == rules->keys.end())
      return BackendError{error_code::kOperationForbidden,
                          "Permission denied for action addField on class " + record.ClassName()};
    const bool isInteger = std::holds_alternative<std::int64_t>(value);
    if (isInteger != (rule->type == KeyType::Integer))
      return Invalid(key +
                     (rule->type == KeyType::Integer ? " must be a whole number" : " must be a string"));
  }
  for (const KeyRule& rule : rules->keys)
    if (!record.Has(rule.key)) return BackendError{error_code::kValidationFailed, rule.key + " is required."};

  if (record.ClassName() == "WorldRanking") {
    // at and get would throw for a missing or non-integer Score; the checks above rule both out.
    const auto score = std::get<std::int64_t>(record.Values().at("Score"));
    if (score < 0 || score > kMaxScore)
      return Invalid("Score must be a whole number from 0 to " + std::to_string(kMaxScore));
  } else if (record.ClassName() == "FeedBack") {
    if (CountCharacters(*record.GetString("Text")) > kMaxFeedbackLength)
      return Invalid("Text must be at most " + std::to_string(kMaxFeedbackLength) + " characters");
  }
  // Every class in the table requires Name, so this runs for all of them; a class added without
  // that key must not reach this call.
  return CheckName(record);
}

}  // namespace platform::backend
