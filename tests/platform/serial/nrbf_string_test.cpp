/*
 * Pins the byte layout of a stream holding a single string: a fixed 22-byte header, a length
 * prefix of varying size, the text and one end byte. The writer is checked byte by byte, and its
 * output is then read back, cut short or altered to show what the reader refuses with FormatError.
 */
#include "platform/serial/nrbf_string.h"

#include <gtest/gtest.h>

#include "platform/serial/format_error.h"

namespace {

using platform::serial::FormatError;
using platform::serial::ReadNrbfString;
using platform::serial::WriteNrbfString;
using Bytes = std::vector<std::uint8_t>;

const Bytes kHeader = {0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00,
                       0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x06, 0x01, 0x00, 0x00, 0x00};

TEST(NrbfString, WritesTheStreamHeaderStringRecordAndMessageEnd) {
  const Bytes stream = WriteNrbfString("Zm9v");
  // Header, one length byte, four characters and the end byte: 28 in all.
  ASSERT_EQ(stream.size(), 22u + 1 + 4 + 1);
  EXPECT_EQ(Bytes(stream.begin(), stream.begin() + 22), kHeader);
  EXPECT_EQ(stream[22], 4);
  EXPECT_EQ(std::string(stream.begin() + 23, stream.begin() + 27), "Zm9v");
  EXPECT_EQ(stream.back(), 0x0B);
}

TEST(NrbfString, EncodesTheLengthInSevenBitGroups) {
  // The low seven bits go first, and the high bit marks that more follow: 200 is 72 + 1 * 128, so
  // 72 | 0x80 = 0xC8, then 0x01. The cases sit on both sides of each change in prefix size.
  const std::pair<std::size_t, Bytes> cases[] = {{0, {0x00}},           {127, {0x7F}},
                                                 {128, {0x80, 0x01}},   {200, {0xC8, 0x01}},
                                                 {16383, {0xFF, 0x7F}}, {16384, {0x80, 0x80, 0x01}}};
  for (const auto& [length, prefix] : cases) {
    const std::string text(length, 'A');
    const Bytes stream = WriteNrbfString(text);
    EXPECT_EQ(Bytes(stream.begin() + 22, stream.begin() + 22 + static_cast<long>(prefix.size())), prefix)
        << length;
    EXPECT_EQ(stream.size(), 22 + prefix.size() + length + 1) << length;
    EXPECT_EQ(platform::serial::NrbfStringLength(length), stream.size()) << length;
    EXPECT_EQ(ReadNrbfString(stream), text) << length;
  }
}

// Every cut of a valid stream is refused: the reader never reads past what the file holds.
TEST(NrbfString, RefusesEveryTruncation) {
  // 130 characters need a two-byte length, so one of the cuts falls between its bytes.
  const Bytes stream = WriteNrbfString(std::string(130, 'x'));
  for (std::size_t cut = 0; cut < stream.size(); ++cut)
    EXPECT_THROW((void)ReadNrbfString(std::span(stream).first(cut)), FormatError) << cut;
}

TEST(NrbfString, RefusesStreamsThatDoNotHoldAString) {
  // Changes one byte of a valid stream, so each refusal comes from that byte alone. The offsets
  // used below all lie within the header.
  const auto withByte = [](std::size_t at, std::uint8_t value) {
    Bytes stream = WriteNrbfString("abc");
    stream[at] = value;
    return stream;
  };
  Bytes longLength = kHeader;
  longLength.insert(longLength.end(), {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01});  // six length bytes
  Bytes hugeLength = kHeader;
  hugeLength.insert(hugeLength.end(), {0xFF, 0xFF, 0xFF, 0xFF, 0x0F, 'a', 0x0B});  // 2^32 − 1: past int32
  Bytes claimsMore = kHeader;
  // The length says 16, but only three bytes follow.
  claimsMore.insert(claimsMore.end(), {0x10, 'a', 'b', 0x0B});
  // The end byte comes off so that a second string record with the same id 1 can follow the first.
  Bytes twoRoots = WriteNrbfString("abc");
  twoRoots.pop_back();
  twoRoots.insert(twoRoots.end(), {0x06, 0x01, 0x00, 0x00, 0x00, 0x01, 'z', 0x0B});
  const std::pair<const char*, Bytes> cases[] = {
      {"not a stream header", withByte(0, 0x01)},
      {"version 2.0", withByte(9, 0x02)},
      {"a class record instead of a string", withByte(17, 0x0C)},
      {"root id names no object", withByte(1, 0x02)},
      {"length of six bytes", longLength},
      {"length past int32", hugeLength},
      {"length beyond the file", claimsMore},
      {"object id twice", twoRoots},
  };
  for (const auto& [what, stream] : cases) EXPECT_THROW((void)ReadNrbfString(stream), FormatError) << what;
}

TEST(NrbfString, IgnoresBytesAfterMessageEnd) {
  Bytes stream = WriteNrbfString("abc");
  stream.push_back(0x42);
  EXPECT_EQ(ReadNrbfString(stream), "abc");
}

}  // namespace
