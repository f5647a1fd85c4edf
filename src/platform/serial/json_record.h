#pragma once
// The engine's JSON form of a record: one compact object with a member per public field, in declared
// order ({"HighScore":12,"SeasonHighScore":-1}); lists are arrays of numbers.
//
// Reading takes members in any order; missing ones keep their default and unknown ones are ignored.
// Malformed text, a non-object, or a member of the wrong type (a fraction or a number beyond 32 bits
// for an int) throws FormatError.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/serial/format_error.h"
#include "platform/serial/record_fields.h"

namespace platform::serial {

class JsonRecordWriter {
 public:
  JsonRecordWriter();
  ~JsonRecordWriter();
  JsonRecordWriter(const JsonRecordWriter&) = delete;
  JsonRecordWriter& operator=(const JsonRecordWriter&) = delete;

  void Int(std::string_view name, std::int32_t value);
  void String(std::string_view name, std::string_view value);
  void IntList(std::string_view name, const std::vector<std::int32_t>& values);
  [[nodiscard]] std::string Finish() const;

 private:
  struct Object;
  std::unique_ptr<Object> object_;
};

class JsonRecordReader {
 public:
  explicit JsonRecordReader(std::string_view text);  // throws FormatError unless a JSON object
  ~JsonRecordReader();
  JsonRecordReader(const JsonRecordReader&) = delete;
  JsonRecordReader& operator=(const JsonRecordReader&) = delete;

  [[nodiscard]] std::optional<std::int32_t> Int(std::string_view name) const;
  [[nodiscard]] std::optional<std::string> String(std::string_view name) const;
  [[nodiscard]] std::optional<std::vector<std::int32_t>> IntList(std::string_view name) const;

 private:
  struct Object;
  std::unique_ptr<Object> object_;
};

template <DescribedRecord R>
[[nodiscard]] std::string WriteJsonRecord(const R& record) {
  JsonRecordWriter writer;
  WriteFields(record, writer);
  return writer.Finish();
}

template <DescribedRecord R>
[[nodiscard]] R ReadJsonRecord(std::string_view text) {
  const JsonRecordReader reader(text);
  return ReadFields<R>(reader);
}

// A bare string as a JSON string literal.
[[nodiscard]] std::string WriteJsonString(std::string_view text);
[[nodiscard]] std::string ReadJsonString(std::string_view text);

}  // namespace platform::serial
