/*
 * Checks that a record written as JSON has one exact compact form, while reading is looser about
 * order, spacing and unknown members but strict about types and ranges. A bare string goes through
 * its own pair of functions, and refusals arrive as FormatError.
 */
#include "platform/serial/json_record.h"

#include <gtest/gtest.h>

#include "sample_record.h"

namespace {

using platform::serial::FormatError;
using platform::serial::ReadJsonRecord;
using platform::serial::WriteJsonRecord;

TEST(JsonRecord, WritesOneCompactObjectInDeclaredOrder) {
  EXPECT_EQ(WriteJsonRecord(Sample{-3, "a\"b", {1, 2}, {}}),
            R"({"Number":-3,"Text":"a\"b","List":[1,2],"Empty":[]})");
}

TEST(JsonRecord, RoundTripsAndToleratesOrderAndUnknownMembers) {
  const Sample sample{2147483647, "名前", {-2147483648, 0}, {9}};
  EXPECT_EQ(ReadJsonRecord<Sample>(WriteJsonRecord(sample)), sample);
  // Extra is skipped, and the absent Text and Empty keep their defaults.
  const Sample read = ReadJsonRecord<Sample>(R"({ "Extra": true, "List": [3], "Number": 5 })");
  EXPECT_EQ(read, (Sample{5, "", {3}, {}}));
}

TEST(JsonRecord, RefusesTextThatIsNotTheRecord) {
  // 2147483648 and -2147483649 lie one step outside the 32-bit int range.
  for (const char* text :
       {"", "[]", "{", R"({"Number":1.5})", R"({"Number":"3"})", R"({"Number":2147483648})",
        R"({"Number":-2147483649})", R"({"List":[1,"2"]})", R"({"List":7})", R"({"Text":3})"})
    EXPECT_THROW((void)ReadJsonRecord<Sample>(text), FormatError) << text;
}

TEST(JsonString, IsAJsonStringLiteral) {
  EXPECT_EQ(platform::serial::WriteJsonString("a\nb"), R"("a\nb")");
  EXPECT_EQ(platform::serial::ReadJsonString(R"("a\nb")"), "a\nb");
  EXPECT_THROW((void)platform::serial::ReadJsonString("{}"), FormatError);
}

}  // namespace
