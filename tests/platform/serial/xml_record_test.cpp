/*
 * Checks the XML form of a record and of a bare string. The writer's output is compared whole, so
 * declaration, namespaces and element order are all fixed, while the reader must also accept other
 * layouts and refuse malformed or out-of-range content with FormatError. Document supplies the
 * shared frame for expected output and for broken input.
 */
#include "platform/serial/xml_record.h"

#include <gtest/gtest.h>

#include "sample_record.h"

namespace {

using platform::serial::FormatError;
using platform::serial::ReadXmlRecord;
using platform::serial::WriteXmlRecord;

constexpr const char* kNamespaces =
    R"(xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:xsd="http://www.w3.org/2001/XMLSchema")";

// Frames a body exactly as the writer does, so a case differs from a valid document only in its
// body.
std::string Document(const std::string& body) {
  return std::string(R"(<?xml version="1.0" encoding="utf-8"?><Sample )") + kNamespaces + ">" + body +
         "</Sample>";
}

TEST(XmlRecord, WritesOneLineInDeclaredOrderWithSelfClosingEmptyElements) {
  const Sample sample{-3, "a & b <c>", {1, -2147483648}, {}};
  EXPECT_EQ(
      WriteXmlRecord(sample),
      Document("<Number>-3</Number><Text>a &amp; b &lt;c&gt;</Text><List><int>1</int><int>-2147483648</int>"
               "</List><Empty />"));
  // Empty text and lists close themselves, but a zero number is still written out.
  EXPECT_EQ(WriteXmlRecord(Sample{}), Document("<Number>0</Number><Text /><List /><Empty />"));
}

TEST(XmlRecord, RoundTripsEveryFieldKind) {
  // Spaces at the ends, text of spaces alone and a carriage return are what XML parsing tends to
  // trim or normalise, so they must survive the trip.
  const Sample samples[] = {{},
                            {2147483647, "名前 \"q\" 'a'", {0, 0, 5}, {-1}},
                            {-1, " spaced ", {}, {}},
                            {1, "line\r\nfeed\ttab", {}, {}},
                            {2, "   ", {}, {}}};
  for (const Sample& sample : samples) EXPECT_EQ(ReadXmlRecord<Sample>(WriteXmlRecord(sample)), sample);
}

TEST(XmlRecord, ReadsWhatOtherWritersMayProduce) {
  // Differs from the writer's form in namespace order, indentation, spaces around a number, a plus
  // sign, an unknown element and field order.
  const std::string swapped =
      R"(<?xml version="1.0"?><Sample xmlns:xsd="http://www.w3.org/2001/XMLSchema" )"
      R"(xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">)"
      "\n  <List>\n    <int> 4 </int>\n  </List>\n  <Unknown>x</Unknown>\n  <Number>+7</Number>\n</Sample>\n";
  const Sample read = ReadXmlRecord<Sample>(swapped);
  EXPECT_EQ(read.Number, 7);
  EXPECT_EQ(read.List, std::vector<int>{4});
  EXPECT_EQ(read.Text, "") << "a missing field keeps its default";
}

TEST(XmlRecord, RefusesDocumentsThatAreNotTheRecord) {
  const std::pair<const char*, std::string> cases[] = {
      {"empty", ""},
      {"not XML", "Zm9vYmFy"},
      {"stray text before the root", "\x93\x11" + Document("<Number>1</Number>")},
      {"unclosed", Document("<Number>1</Number>").substr(0, 90)},
      {"another root", R"(<?xml version="1.0" encoding="utf-8"?><Other><Number>1</Number></Other>)"},
      {"letters in a number", Document("<Number>12x</Number>")},
      {"a number past 32 bits", Document("<Number>2147483648</Number>")},
      {"an empty number", Document("<Number />")},
      {"a fraction in a list", Document("<List><int>1.5</int></List>")},
  };
  for (const auto& [what, text] : cases) EXPECT_THROW((void)ReadXmlRecord<Sample>(text), FormatError) << what;
}

TEST(XmlRecord, RefusesToWriteTextXmlCannotHold) {
  // XML 1.0 has no way to carry this control character, not even as a character reference, so the
  // writer has to refuse.
  EXPECT_THROW((void)WriteXmlRecord(Sample{0, std::string("a\x01b"), {}, {}}), FormatError);
}

TEST(XmlString, WrapsABareStringInItsOwnElement) {
  const std::string document = platform::serial::WriteXmlString("x<y");
  EXPECT_EQ(document, R"(<?xml version="1.0" encoding="utf-8"?><string>x&lt;y</string>)");
  EXPECT_EQ(platform::serial::ReadXmlString(document), "x<y");
  // Well-formed XML, but its root is Sample and not string.
  EXPECT_THROW((void)platform::serial::ReadXmlString(Document("")), FormatError);
}

}  // namespace
