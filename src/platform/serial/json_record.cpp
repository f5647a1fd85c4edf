/*
 * Writes and reads JSON records through nlohmann's ordered_json, kept out of the header behind
 * each class's Object. The writer gathers members in a tree and turns it into text in Finish; the
 * reader parses the whole text in its constructor and then answers lookups by name. An absent
 * member gives an empty optional, while malformed text or a member of the wrong type throws
 * FormatError.
 */
#include "platform/serial/json_record.h"

#include <limits>
#include <nlohmann/json.hpp>

namespace platform::serial {
namespace {

// Members keep the order they were added in, so the text follows the record's declared order.
using Json = nlohmann::ordered_json;

std::string Str(std::string_view v) {
  return std::string(v);
}

Json Parse(std::string_view text) {
  try {
    return Json::parse(text.begin(), text.end());
  } catch (const Json::exception& error) {
    throw FormatError(std::string("JSON: ") + error.what());
  }
}

// The parser stores non-negative integers as unsigned and negative ones as signed, so each kind is
// range-checked in its own type. The unsigned test must come first, because is_number_integer is
// true for both: 18446744073709551615 read as a signed 64-bit value would turn into -1 and pass.
// 2147483647 is accepted; 2147483648 and 1.0 throw.
std::int32_t ToInt(const Json& value, std::string_view name) {
  constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
  constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
  if (value.is_number_unsigned()) {
    if (value.get<std::uint64_t>() <= static_cast<std::uint64_t>(kMax))
      return static_cast<std::int32_t>(value.get<std::uint64_t>());
  } else if (value.is_number_integer()) {
    const auto wide = value.get<std::int64_t>();
    if (wide >= kMin && wide <= kMax) return static_cast<std::int32_t>(wide);
  }
  throw FormatError("JSON: \"" + Str(name) + "\" holds " + value.dump() + ", not a 32-bit integer");
}

std::string Dump(const Json& value) {
  // Replace, not throw, on invalid UTF-8 in a string member: the record is still written.
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

struct JsonRecordWriter::Object {
  // Starts as an object, so a record without fields is written as {} and not as null.
  Json value = Json::object();
};

JsonRecordWriter::JsonRecordWriter() : object_(std::make_unique<Object>()) {}
// Defined here because unique_ptr can delete Object only where that type is complete.
JsonRecordWriter::~JsonRecordWriter() = default;

void JsonRecordWriter::Int(std::string_view name, std::int32_t value) {
  // Setting a name a second time replaces the value but keeps the member's first position.
  object_->value[Str(name)] = value;
}
void JsonRecordWriter::String(std::string_view name, std::string_view value) {
  object_->value[Str(name)] = Str(value);
}
void JsonRecordWriter::IntList(std::string_view name, const std::vector<std::int32_t>& values) {
  object_->value[Str(name)] = values;
}
std::string JsonRecordWriter::Finish() const {
  return Dump(object_->value);
}

struct JsonRecordReader::Object {
  Json value;
};

JsonRecordReader::JsonRecordReader(std::string_view text) : object_(std::make_unique<Object>()) {
  object_->value = Parse(text);
  // Without this check an array or a number would pass for a record with all its members missing.
  if (!object_->value.is_object()) throw FormatError("JSON: the text is not an object");
}

JsonRecordReader::~JsonRecordReader() = default;

std::optional<std::int32_t> JsonRecordReader::Int(std::string_view name) const {
  const auto member = object_->value.find(Str(name));
  if (member == object_->value.end()) return std::nullopt;
  // A member that is present but null does not count as missing: ToInt throws for it.
  return ToInt(*member, name);
}

std::optional<std::string> JsonRecordReader::String(std::string_view name) const {
  const auto member = object_->value.find(Str(name));
  if (member == object_->value.end()) return std::nullopt;
  if (!member->is_string()) throw FormatError("JSON: \"" + Str(name) + "\" is not a string");
  return member->get<std::string>();
}

std::optional<std::vector<std::int32_t>> JsonRecordReader::IntList(std::string_view name) const {
  const auto member = object_->value.find(Str(name));
  if (member == object_->value.end()) return std::nullopt;
  if (!member->is_array()) throw FormatError("JSON: \"" + Str(name) + "\" is not a list");
  std::vector<std::int32_t> values;
  // One bad entry refuses the whole list; the error carries the list's name.
  for (const Json& entry : *member) values.push_back(ToInt(entry, name));
  return values;
}

std::string WriteJsonString(std::string_view text) {
  return Dump(Json(Str(text)));
}

std::string ReadJsonString(std::string_view text) {
  const Json value = Parse(text);
  if (!value.is_string()) throw FormatError("JSON: the text is not a string");
  return value.get<std::string>();
}

}  // namespace platform::serial
