#pragma once
// The XML form of a record, as .NET's XmlSerializer writes it: one line, no indentation,
//
//   <?xml version="1.0" encoding="utf-8"?><SaveData_Score
//   xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"
//   xmlns:xsd="http://www.w3.org/2001/XMLSchema"><HighScore>-3</HighScore><Deck><int>1</int></Deck><Empty
//   /></...>
//
// Reading requires the root element to be named after the record's class; fields may come in any order,
// missing ones keep their default, unknown elements are ignored. A malformed document, another root, or
// a number that is not a 32-bit decimal integer throws FormatError.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/serial/format_error.h"
#include "platform/serial/record_fields.h"

namespace platform::serial {

// Untyped building blocks; the templates below walk a record's fields through them.
class XmlRecordWriter {
 public:
  explicit XmlRecordWriter(std::string_view rootName);
  ~XmlRecordWriter();
  XmlRecordWriter(const XmlRecordWriter&) = delete;
  XmlRecordWriter& operator=(const XmlRecordWriter&) = delete;

  void Int(std::string_view name, std::int32_t value);
  void String(std::string_view name, std::string_view value);
  void IntList(std::string_view name, const std::vector<std::int32_t>& values);
  [[nodiscard]] std::string Finish() const;

 private:
  struct Document;
  std::unique_ptr<Document> document_;
};

class XmlRecordReader {
 public:
  // Throws FormatError when the text is not an XML document whose root is `rootName`.
  XmlRecordReader(std::string_view text, std::string_view rootName);
  ~XmlRecordReader();
  XmlRecordReader(const XmlRecordReader&) = delete;
  XmlRecordReader& operator=(const XmlRecordReader&) = delete;

  // Nothing when the element is absent; FormatError when it holds something else than the type.
  [[nodiscard]] std::optional<std::int32_t> Int(std::string_view name) const;
  [[nodiscard]] std::optional<std::string> String(std::string_view name) const;
  [[nodiscard]] std::optional<std::vector<std::int32_t>> IntList(std::string_view name) const;

 private:
  struct Document;
  std::unique_ptr<Document> document_;
};

template <DescribedRecord R>
[[nodiscard]] std::string WriteXmlRecord(const R& record) {
  XmlRecordWriter writer(R::kClassName);
  WriteFields(record, writer);
  return writer.Finish();
}

template <DescribedRecord R>
[[nodiscard]] R ReadXmlRecord(std::string_view text) {
  const XmlRecordReader reader(text, R::kClassName);
  return ReadFields<R>(reader);
}

// A bare string in the same form: <?xml ...?><string>text</string>.
[[nodiscard]] std::string WriteXmlString(std::string_view text);
[[nodiscard]] std::string ReadXmlString(std::string_view document);

}  // namespace platform::serial
