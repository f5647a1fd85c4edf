/*
 * Wraps one string in a .NET binary object stream and takes it out again. Writing appends the
 * records byte by byte; reading walks them with a Cursor that checks the remaining length before
 * each access. The reader gathers strings by object id until the end marker and only then looks up
 * the root, so the root need not be the first record. Input that breaks the form throws
 * FormatError with a text naming the problem.
 */
#include "platform/serial/nrbf_string.h"

#include <limits>
#include <map>
#include <utility>

#include "platform/serial/format_error.h"

namespace platform::serial {
namespace {

constexpr std::uint8_t kSerializedStreamHeader = 0x00;
constexpr std::uint8_t kBinaryObjectString = 0x06;
constexpr std::uint8_t kMessageEnd = 0x0B;
constexpr std::int32_t kRootId = 1;

void PutInt32(std::vector<std::uint8_t>& out, std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  // Low byte first, whatever the machine's own order: 1 gives 01 00 00 00 and -1 gives four FF
  // bytes.
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(bits >> shift));
}

// A forward-only reader over bytes it does not own, which must outlive it. Each read calls Need
// before touching the bytes, so at_ never passes the end.
class Cursor {
 public:
  explicit Cursor(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::uint8_t Byte(const char* what) {
    Need(1, what);
    return bytes_[at_++];
  }
  std::int32_t Int32(const char* what) {
    Need(4, what);
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) bits |= static_cast<std::uint32_t>(bytes_[at_ + i]) << (8 * i);
    at_ += 4;
    return static_cast<std::int32_t>(bits);
  }
  // The 7-bit encoded length of .NET's BinaryWriter: at most 5 bytes, a non-negative int32.
  std::size_t Length() {
    std::uint64_t value = 0;
    for (int i = 0; i < 5; ++i) {
      const std::uint8_t b = Byte("string length");
      // Each byte carries seven bits, lowest group first, and its top bit says that more follow.
      // AC 02 is 0x2C plus 2 shifted left by 7, or 44 + 256 = 300. Five groups can hold 35 bits,
      // hence the 64-bit value and the range check.
      value |= static_cast<std::uint64_t>(b & 0x7F) << (7 * i);
      if ((b & 0x80) == 0) {
        if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
          throw FormatError("NRBF: string length " + std::to_string(value) + " is out of range");
        return static_cast<std::size_t>(value);
      }
    }
    throw FormatError("NRBF: string length runs past five bytes at offset " + std::to_string(at_));
  }
  std::string Text(std::size_t length) {
    Need(length, "string bytes");
    std::string text(reinterpret_cast<const char*>(bytes_.data() + at_), length);
    at_ += length;
    return text;
  }
  [[nodiscard]] std::size_t offset() const { return at_; }

 private:
  void Need(std::size_t count, const char* what) const {
    // Subtracting cannot wrap, since at_ is at most the size; adding count to at_ could, for a
    // huge count.
    if (bytes_.size() - at_ < count)
      throw FormatError("NRBF: stream ends at offset " + std::to_string(bytes_.size()) + " inside the " +
                        what + " (" + std::to_string(count) + " bytes needed at offset " +
                        std::to_string(at_) + ")");
  }
  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
};

}  // namespace

std::vector<std::uint8_t> WriteNrbfString(std::string_view text) {
  std::vector<std::uint8_t> out;
  // The 28 is the fixed part with the longest length prefix: 17 for the header, 5 for kind and id,
  // 5 for the length, 1 for the end.
  out.reserve(text.size() + 28);
  out.push_back(kSerializedStreamHeader);
  PutInt32(out, kRootId);
  PutInt32(out, -1);
  PutInt32(out, 1);
  PutInt32(out, 0);
  out.push_back(kBinaryObjectString);
  PutInt32(out, kRootId);
  // The reverse of Cursor::Length: 300 is written as AC 02. An empty text still gets one zero
  // byte.
  for (std::size_t length = text.size();; length >>= 7) {
    if (length < 0x80) {
      out.push_back(static_cast<std::uint8_t>(length));
      break;
    }
    out.push_back(static_cast<std::uint8_t>((length & 0x7F) | 0x80));
  }
  out.insert(out.end(), text.begin(), text.end());
  out.push_back(kMessageEnd);
  return out;
}

std::size_t NrbfStringLength(std::size_t textBytes) {
  std::size_t lengthBytes = 1;
  // Must count as the loop in WriteNrbfString does. A text of 300 bytes needs two length bytes, so
  // the stream is 17 + 5 + 2 + 300 + 1 = 325 long.
  for (std::size_t length = textBytes; length >= 0x80; length >>= 7) ++lengthBytes;
  // Header record (17), string record's kind and id (5), its length, the bytes, MessageEnd (1).
  return 17 + 5 + lengthBytes + textBytes + 1;
}

std::string ReadNrbfString(std::span<const std::uint8_t> stream) {
  Cursor in(stream);
  if (in.Byte("stream header") != kSerializedStreamHeader)
    throw FormatError("NRBF: the stream does not begin with a SerializedStreamHeader record");
  const std::int32_t rootId = in.Int32("root id");
  // Read only to step past it; any header id is accepted.
  in.Int32("header id");
  const std::int32_t major = in.Int32("major version");
  const std::int32_t minor = in.Int32("minor version");
  if (major != 1 || minor != 0)
    throw FormatError("NRBF: unsupported version " + std::to_string(major) + "." + std::to_string(minor));

  std::map<std::int32_t, std::string> strings;
  // Each round uses up at least six bytes, so the loop ends at the marker or when the Cursor
  // throws at the end of the stream.
  for (;;) {
    // Taken before the kind is read, so the error points at the record's first byte.
    const std::size_t at = in.offset();
    const std::uint8_t type = in.Byte("record type");
    if (type == kMessageEnd) break;
    if (type != kBinaryObjectString)
      throw FormatError("NRBF: record type " + std::to_string(type) + " at offset " + std::to_string(at) +
                        " is not a string; only a string object is expected here");
    const std::int32_t id = in.Int32("object id");
    const std::size_t length = in.Length();
    // emplace leaves an existing entry alone and reports false, which is how a repeated id is
    // noticed.
    if (!strings.emplace(id, in.Text(length)).second)
      throw FormatError("NRBF: object id " + std::to_string(id) + " appears twice");
  }
  const auto root = strings.find(rootId);
  if (root == strings.end())
    throw FormatError("NRBF: the root object " + std::to_string(rootId) + " is not a string of this stream");
  return std::move(root->second);
}

}  // namespace platform::serial
