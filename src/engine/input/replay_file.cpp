/*
 * Reads and writes input recordings: a text header, a blank line, binary records and a CRC-32 of
 * all that precedes it. A record holds the frames passed since the previous record, a kind byte
 * and that kind's data; the end record carries the session's frame count. ReplayBytes encodes a
 * whole Replay in memory, while ReplayWriter streams the same format through Open, then Event,
 * Length and Screen in frame order, then Finish. ParseReplay decodes it and hands over a replay
 * only once every record and the checksum have passed.
 */
#include "engine/input/replay_file.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

namespace engine {
namespace {

// Ends in a space, so the format number follows directly.
constexpr std::string_view kMagic = "regolith-rush replay ";
// These share the kind byte with InputEvent::Kind, whose values run from 1 to 15. A new event kind
// must stay clear of them.
constexpr std::uint8_t kFrameLengthRecord = 0x40;
constexpr std::uint8_t kScreenRecord = 0x41;
constexpr std::uint8_t kEndRecord = 0x7F;
constexpr std::size_t kLongestText = 1024;          // bytes of one text event
// Also keeps the running frame sum in ParseReplay far inside the range of std::int64_t.
constexpr std::uint64_t kLongestSession = 1ULL << 40;  // frames: far past any session
constexpr std::size_t kLongestFile = 256U << 20;
constexpr std::size_t kFlushAt = 1 << 16;

// ---- CRC-32 (the zlib polynomial) ----

constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
  // Each entry is the effect of shifting one byte value through the polynomial, lowest bit first,
  // so Crc can advance by eight bits per lookup.
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1U) != 0 ? 0xEDB88320U ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}
constexpr std::array<std::uint32_t, 256> kCrcTable = MakeCrcTable();

// Continues a CRC-32 (start from 0).
std::uint32_t Crc(std::uint32_t crc, std::string_view bytes) {
  // Undoes the inversion that ended the previous call, so checksumming a and then b equals
  // checksumming both at once. ReplayWriter depends on this to build its checksum piece by piece.
  crc = ~crc;
  for (const char ch : bytes) crc = kCrcTable[(crc ^ static_cast<std::uint8_t>(ch)) & 0xFFU] ^ (crc >> 8);
  return ~crc;
}

// ---- encoding ----

void PutVarint(std::string& out, std::uint64_t value) {
  // Seven bits per byte, lowest first, with the top bit meaning more follow: 300 becomes 0xAC
  // 0x02. Zero still takes one byte.
  while (value >= 0x80) {
    out.push_back(static_cast<char>((value & 0x7FU) | 0x80U));
    value >>= 7;
  }
  out.push_back(static_cast<char>(value));
}

void PutFloat(std::string& out, float value) {
  // Shifting fixes the byte order whatever the machine's own: 1.0 is written as 00 00 80 3F.
  const auto bits = std::bit_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((bits >> (8 * i)) & 0xFFU));
}

void PutEvent(std::string& out, const InputEvent& e) {
  using K = InputEvent::Kind;
  // The layout after this byte must match ReadEvent case by case. No record length is stored, so a
  // mismatch would misread all that follows.
  out.push_back(static_cast<char>(e.kind));
  switch (e.kind) {
    case K::KeyDown:
    case K::KeyUp:
    case K::PadDown:
    case K::PadUp:
      out.push_back(static_cast<char>(e.code));
      break;
    case K::PointerDown:
    case K::PointerUp:
      // Bit 4 marks touch and the low four bits hold the button: touch gives 0x10, the right mouse
      // button 0x01.
      out.push_back(static_cast<char>((e.device == PointerDevice::Touch ? 0x10 : 0x00) | (e.code & 0x0F)));
      PutFloat(out, e.at.x);
      PutFloat(out, e.at.y);
      break;
    case K::PointerMove:
    case K::Wheel:
      PutFloat(out, e.at.x);
      PutFloat(out, e.at.y);
      break;
    case K::PadAxis:
      out.push_back(static_cast<char>(e.code));
      PutFloat(out, e.at.x);
      break;
    case K::Text:
      PutVarint(out, e.text.size());
      out += e.text;
      break;
    case K::Resize:
      // Negative sizes become 0 first, since converting a negative float to an unsigned integer is
      // undefined.
      PutVarint(out, static_cast<std::uint64_t>(std::max(0.0F, e.at.x)));
      PutVarint(out, static_cast<std::uint64_t>(std::max(0.0F, e.at.y)));
      break;
    case K::FocusLost:
    case K::FocusGained:
    case K::EnteringBackground:
    case K::Quit:
      break;
  }
}

std::string FloatText(float value) {
  char text[32];
  // Without a precision, to_chars writes the shortest text that reads back as the same float, so
  // dt survives the trip through the header exactly.
  const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  return ec == std::errc() ? std::string(text, end) : std::string("0");
}

// ---- decoding ----

class Reader {
 public:
  // Keeps a view, not a copy, so the bytes must outlive the reader. The read methods return false
  // when the data runs out, and at_ never passes the end.
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}

  [[nodiscard]] bool atEnd() const { return at_ >= bytes_.size(); }
  [[nodiscard]] std::size_t offset() const { return at_; }

  bool Byte(std::uint8_t& out) {
    if (atEnd()) return false;
    out = static_cast<std::uint8_t>(bytes_[at_++]);
    return true;
  }
  // Reads at most ten bytes, enough for 64 bits, and fails if the tenth still says more follow.
  // 0xAC 0x02 gives 0x2C + (2 << 7) = 300.
  bool Varint(std::uint64_t& out) {
    out = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      std::uint8_t b = 0;
      if (!Byte(b)) return false;
      out |= static_cast<std::uint64_t>(b & 0x7FU) << shift;
      if ((b & 0x80U) == 0) return true;
    }
    return false;
  }
  bool Float(float& out) {
    if (bytes_.size() - at_ < 4) return false;
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) bits |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes_[at_++])) << (8 * i);
    out = std::bit_cast<float>(bits);
    // Infinities and NaN are refused, so no such coordinate or axis value can reach an Input from
    // a file.
    return std::isfinite(out);
  }
  bool Bytes(std::size_t n, std::string& out) {
    // Compares with what is left instead of adding n to at_, which could wrap for a huge n.
    if (bytes_.size() - at_ < n) return false;
    out.assign(bytes_.substr(at_, n));
    at_ += n;
    return true;
  }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
};

// Decodes each code point in order to judge it. C3 A9 gives (3 << 6) | 0x29 = 0xE9 and passes; C0
// 80 gives 0, below the least value for two bytes, and fails.
bool ValidUtf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<std::uint8_t>(s[i]);
    std::size_t extra = 0;
    std::uint32_t cp = 0;
    if (c < 0x80) {
      ++i;
      continue;
    }
    if ((c & 0xE0U) == 0xC0U) {
      extra = 1;
      cp = c & 0x1FU;
    } else if ((c & 0xF0U) == 0xE0U) {
      extra = 2;
      cp = c & 0x0FU;
    } else if ((c & 0xF8U) == 0xF0U) {
      extra = 3;
      cp = c & 0x07U;
    } else {
      return false;
    }
    // The last continuation byte sits at i + extra and must lie inside the text.
    if (i + extra >= s.size()) return false;
    for (std::size_t k = 1; k <= extra; ++k) {
      const auto cc = static_cast<std::uint8_t>(s[i + k]);
      if ((cc & 0xC0U) != 0x80U) return false;
      cp = (cp << 6) | (cc & 0x3FU);
    }
    // The smallest code point that needs this many bytes; anything less is an overlong form.
    // Surrogates and values past 0x10FFFF are refused as well.
    const std::uint32_t least = extra == 1 ? 0x80 : extra == 2 ? 0x800 : 0x10000;
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += extra + 1;
  }
  return true;
}

// One event after its kind byte; false when it is damaged.
bool ReadEvent(Reader& in, InputEvent::Kind kind, InputEvent& e) {
  using K = InputEvent::Kind;
  // Clears the fields this kind does not store, so nothing is left from an earlier event.
  e = InputEvent{};
  e.kind = kind;
  std::uint8_t code = 0;
  switch (kind) {
    case K::KeyDown:
    case K::KeyUp:
      if (!in.Byte(code) || code >= kKeyCount) return false;
      e.code = code;
      return true;
    case K::PadDown:
    case K::PadUp:
      // Needed before delivery: OnPadButton indexes its bitsets with this code unchecked.
      if (!in.Byte(code) || code >= kPadButtonCount) return false;
      e.code = code;
      return true;
    case K::PointerDown:
    case K::PointerUp:
      // The three top bits must be clear and the button at most 2, so 0x10 and 0x02 pass while
      // 0x03 and 0x20 fail.
      if (!in.Byte(code) || (code & 0xE0U) != 0 || (code & 0x0FU) > 2) return false;
      e.device = (code & 0x10U) != 0 ? PointerDevice::Touch : PointerDevice::Mouse;
      e.code = code & 0x0F;
      return in.Float(e.at.x) && in.Float(e.at.y);
    case K::PointerMove:
    case K::Wheel:
      return in.Float(e.at.x) && in.Float(e.at.y);
    case K::PadAxis:
      if (!in.Byte(code) || code >= kPadAxisCount) return false;
      e.code = code;
      return in.Float(e.at.x);
    case K::Text: {
      std::uint64_t size = 0;
      // The size is limited before any text is copied.
      if (!in.Varint(size) || size > kLongestText) return false;
      return in.Bytes(static_cast<std::size_t>(size), e.text) && ValidUtf8(e.text);
    }
    case K::Resize: {
      std::uint64_t w = 0, h = 0;
      // Values up to 65535 are exact in a float, so the size comes back unchanged in Deliver.
      if (!in.Varint(w) || !in.Varint(h) || w > 65535 || h > 65535) return false;
      e.at = {static_cast<float>(w), static_cast<float>(h)};
      return true;
    }
    case K::FocusLost:
    case K::FocusGained:
    case K::EnteringBackground:
    case K::Quit:
      return true;
  }
  return false;
}

// "name: value" lines of the header; false with `error` when one is missing or wrong.
bool ReadHeader(std::string_view text, ReplayHeader& h, std::string& error) {
  std::istringstream lines{std::string(text)};
  std::string line;
  std::getline(lines, line);
  const std::string magicLine = line;
  if (!magicLine.starts_with(kMagic)) {
    error = "not a replay file (it does not begin with \"regolith-rush replay\")";
    return false;
  }
  int format = 0;
  const std::string_view number = std::string_view(magicLine).substr(kMagic.size());
  const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), format);
  // from_chars stops at the first character that does not fit, so the end test is what refuses
  // "1x".
  if (ec != std::errc() || end != number.data() + number.size()) {
    error = "not a replay file (its first line is \"" + magicLine.substr(0, 60) + "\")";
    return false;
  }
  // Checked before the other lines, so a file of another format is reported as such and not as
  // having an unknown line.
  if (format != kReplayFormat) {
    error = "the replay file is in format " + std::to_string(format) + "; this build reads format " +
            std::to_string(kReplayFormat);
    return false;
  }
  // The seven lines may come in any order, but each must appear; a repeated name overwrites the
  // earlier value. names and the switch below share their indices.
  bool seen[7] = {};
  const char* names[7] = {"version", "seed", "mode", "dt", "scene", "autoplay", "clock"};
  while (std::getline(lines, line)) {
    // Splits at the first ": ", so a value may contain another one.
    const std::size_t colon = line.find(": ");
    if (colon == std::string::npos) {
      error = "the replay header has a line that is not \"name: value\"";
      return false;
    }
    const std::string name = line.substr(0, colon), value = line.substr(colon + 2);
    const char* first = value.data();
    const char* last = value.data() + value.size();
    // Parses into whichever number type the field has and accepts only if the entire value was
    // used.
    auto whole = [&](auto& out) {
      const auto [p, e] = std::from_chars(first, last, out);
      return e == std::errc() && p == last;
    };
    bool ok = true;
    int index = -1;
    for (int i = 0; i < 7; ++i)
      if (name == names[i]) index = i;
    switch (index) {
      case 0:
        h.version = value;
        ok = !value.empty();
        break;
      case 1:
        ok = whole(h.seed);
        break;
      case 2:
        ok = value == "headless" || value == "windowed";
        h.headless = value == "headless";
        break;
      case 3:
        // The comparisons also refuse NaN, which from_chars can parse.
        ok = whole(h.dt) && h.dt > 0.0F && h.dt <= 1.0F;
        break;
      case 4:
        h.scene = value;
        ok = !value.empty();
        break;
      case 5:
        ok = value == "yes" || value == "no";
        h.autoplay = value == "yes";
        break;
      case 6:
        ok = whole(h.clockMs);
        break;
      default:
        error = "the replay header has an unknown line \"" + name.substr(0, 40) + "\"";
        return false;
    }
    if (!ok) {
      error = "the replay header's " + name + " is not valid: \"" + value.substr(0, 60) + "\"";
      return false;
    }
    seen[index] = true;
  }
  for (int i = 0; i < 7; ++i) {
    if (!seen[i]) {
      error = std::string("the replay header has no ") + names[i];
      return false;
    }
  }
  return true;
}

}  // namespace

float FrameSeconds(std::uint32_t microseconds) {
  // Divides in double, so the only rounding to float is the last one.
  return static_cast<float>(static_cast<double>(microseconds) / 1e6);
}

std::uint32_t FrameMicroseconds(float seconds) {
  // A sixtieth of a second, 16666.67 microseconds, rounds to 16667.
  const double us = std::round(static_cast<double>(seconds) * 1e6);
  // At least 1, because ParseReplay refuses a frame length of 0; the upper limit still fits 32
  // bits.
  return us < 1.0 ? 1U : us > 4e9 ? 4000000000U : static_cast<std::uint32_t>(us);
}

std::string ReplayHeaderText(const ReplayHeader& h) {
  std::string text = std::string(kMagic) + std::to_string(kReplayFormat) + "\n";
  text += "version: " + h.version + "\n";
  text += "seed: " + std::to_string(h.seed) + "\n";
  text += std::string("mode: ") + (h.headless ? "headless" : "windowed") + "\n";
  text += "dt: " + FloatText(h.dt) + "\n";
  text += "scene: " + h.scene + "\n";
  text += std::string("autoplay: ") + (h.autoplay ? "yes" : "no") + "\n";
  // The second newline makes the blank line by which ParseReplay finds the end of the header.
  text += "clock: " + std::to_string(h.clockMs) + "\n\n";
  return text;
}

// On failure error is set and replay is left unset. The header is filled in as soon as it has been
// read, so a caller can still see it when a later record is damaged.
ReplayRead ParseReplay(std::string_view bytes) {
  ReplayRead result;
  const std::size_t blank = bytes.find("\n\n");
  // The cap keeps a stray pair of newlines deep in some other file from being taken for a header's
  // end.
  if (blank == std::string_view::npos || blank > 4096) {
    result.error = bytes.starts_with(kMagic) ? "the replay file's header has no end (is the file cut short?)"
                                             : "not a replay file (it does not begin with \"regolith-rush replay\")";
    return result;
  }
  ReplayHeader header;
  if (!ReadHeader(bytes.substr(0, blank), header, result.error)) return result;
  result.header = header;

  Replay replay;
  replay.header = header;
  // Starts at the first byte of the file and skips the header, so offsets in error messages and
  // crcAt count from the start of the file.
  Reader in(bytes);
  std::string skipped;
  (void)in.Bytes(blank + 2, skipped);
  std::int64_t frame = 0;
  for (;;) {
    const std::size_t recordAt = in.offset();
    std::uint64_t delta = 0;
    std::uint8_t kind = 0;
    if (!in.Varint(delta) || !in.Byte(kind)) {
      result.error = "the replay file ends before its end record (cut short?)";
      return result;
    }
    // delta is tested alone first, so the sum in the second test cannot wrap.
    if (delta > kLongestSession || static_cast<std::uint64_t>(frame) + delta > kLongestSession) {
      result.error = "the replay file is damaged (a frame number past any session, at byte " +
                     std::to_string(recordAt) + ")";
      return result;
    }
    frame += static_cast<std::int64_t>(delta);
    if (kind == kEndRecord) break;
    // Stays false for a kind no branch knows. Such a record cannot be skipped, as nothing says how
    // long it is.
    bool sound = false;
    if (kind == kFrameLengthRecord) {
      std::uint64_t us = 0;
      sound = in.Varint(us) && us >= 1 && us <= 1000000;
      if (sound) replay.frameLengths.push_back({frame, static_cast<std::uint32_t>(us)});
    } else if (kind == kScreenRecord) {
      std::uint64_t w = 0, h = 0;
      sound = in.Varint(w) && in.Varint(h) && w >= 1 && h >= 1 && w <= 16384 && h <= 16384;
      if (sound) replay.screens.push_back({frame, static_cast<int>(w), static_cast<int>(h)});
    } else if (kind >= 1 && kind <= static_cast<std::uint8_t>(InputEvent::Kind::Last)) {
      FramedEvent framed;
      framed.frame = frame;
      sound = ReadEvent(in, static_cast<InputEvent::Kind>(kind), framed.event);
      if (sound) replay.events.push_back(std::move(framed));
    }
    if (!sound) {
      result.error = in.atEnd() ? "the replay file ends before its end record (cut short?)"
                                : "the replay file is damaged (a record it cannot read at byte " +
                                      std::to_string(recordAt) + ")";
      return result;
    }
  }
  // The end record's own delta has been added by now, so this covers quiet frames after the last
  // event.
  replay.frames = frame;
  // The checksum covers everything up to here: header, blank line and records including the end
  // record.
  const std::size_t crcAt = in.offset();
  std::string crcBytes;
  if (!in.Bytes(4, crcBytes)) {
    result.error = "the replay file ends before its checksum (cut short?)";
    return result;
  }
  if (!in.atEnd()) {
    result.error = "the replay file has bytes after its end";
    return result;
  }
  std::uint32_t stored = 0;
  for (int i = 0; i < 4; ++i) stored |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(crcBytes[static_cast<std::size_t>(i)])) << (8 * i);
  if (stored != Crc(0, bytes.substr(0, crcAt))) {
    result.error = "the replay file is damaged (its checksum does not match)";
    return result;
  }
  result.replay = std::move(replay);
  return result;
}

ReplayRead ReadReplayFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    ReplayRead result;
    result.error = "cannot read the replay file " + path + ": " + std::strerror(errno);
    return result;
  }
  std::string bytes;
  char chunk[1 << 14];
  // The last read usually comes up short and fails, yet gcount still tells how many bytes arrived;
  // testing the stream alone would lose the file's tail.
  while (file.read(chunk, sizeof chunk) || file.gcount() > 0) {
    bytes.append(chunk, static_cast<std::size_t>(file.gcount()));
    // Tested per chunk, so an oversized file is given up early instead of being loaded whole.
    if (bytes.size() > kLongestFile) {
      ReplayRead result;
      result.error = "the replay file " + path + " is far too large to be one";
      return result;
    }
  }
  return ParseReplay(bytes);
}

// ---- writing ----

namespace {

// Records and the end, as the writer writes them.
void PutRecordHead(std::string& out, std::int64_t& last, std::int64_t frame) {
  // Frames 10, 10 and 13 are stored as 10, 0 and 3. A frame earlier than last is stored as 0 and
  // so reads back as last, since the format cannot step backwards.
  PutVarint(out, static_cast<std::uint64_t>(std::max<std::int64_t>(0, frame - last)));
  last = std::max(last, frame);
}

void PutLength(std::string& out, std::uint32_t microseconds) {
  out.push_back(static_cast<char>(kFrameLengthRecord));
  PutVarint(out, microseconds);
}

void PutScreen(std::string& out, int width, int height) {
  out.push_back(static_cast<char>(kScreenRecord));
  // ParseReplay refuses a screen side of 0, so 1 is the least written.
  PutVarint(out, static_cast<std::uint64_t>(std::max(1, width)));
  PutVarint(out, static_cast<std::uint64_t>(std::max(1, height)));
}

}  // namespace

std::string ReplayBytes(const Replay& replay) {
  std::string out = ReplayHeaderText(replay.header);
  // The lambda below moves these two cursors on between calls, so each setting is written once.
  // The lists must be sorted by frame, as the loops stop at the first later entry.
  std::int64_t last = 0;
  std::size_t lengths = 0, screens = 0;
  // A frame's settings come before its events.
  auto putSettingsUpTo = [&](std::int64_t frame) {
    for (; lengths < replay.frameLengths.size() && replay.frameLengths[lengths].frame <= frame; ++lengths) {
      PutRecordHead(out, last, replay.frameLengths[lengths].frame);
      PutLength(out, replay.frameLengths[lengths].microseconds);
    }
    for (; screens < replay.screens.size() && replay.screens[screens].frame <= frame; ++screens) {
      PutRecordHead(out, last, replay.screens[screens].frame);
      PutScreen(out, replay.screens[screens].width, replay.screens[screens].height);
    }
  };
  for (const FramedEvent& e : replay.events) {
    putSettingsUpTo(e.frame);
    PutRecordHead(out, last, e.frame);
    PutEvent(out, e.event);
  }
  // Writes the settings that follow the last event; those past the final frame are left out.
  putSettingsUpTo(replay.frames);
  PutRecordHead(out, last, replay.frames);
  out.push_back(static_cast<char>(kEndRecord));
  // Taken before its own four bytes are added, which go lowest first as ParseReplay reads them.
  const std::uint32_t crc = Crc(0, out);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((crc >> (8 * i)) & 0xFFU));
  return out;
}

ReplayWriter::~ReplayWriter() {
  if (file_ != nullptr) std::fclose(file_);  // unfinished: a file without its end reads as cut short
}

bool ReplayWriter::Open(const std::string& path, const ReplayHeader& header, std::string& error) {
  // Replaces an existing file at path. Nothing here resets crc_, pending_ or lastFrame_, so use
  // one writer per file.
  file_ = std::fopen(path.c_str(), "wb");
  if (file_ == nullptr) {
    error = "cannot write the replay file " + path + ": " + std::strerror(errno);
    return false;
  }
  Put(ReplayHeaderText(header));
  Flush();
  return true;
}

void ReplayWriter::Put(std::string_view bytes) {
  // Counted as the bytes are queued, not when they reach the file, so all that the checksum covers
  // must pass through here once and in order.
  crc_ = Crc(crc_, bytes);
  pending_.append(bytes);
  if (pending_.size() >= kFlushAt) Flush();
}

void ReplayWriter::Flush() {
  if (file_ == nullptr || pending_.empty()) return;
  // A short write is only remembered here; the caller learns of it from Finish.
  if (std::fwrite(pending_.data(), 1, pending_.size(), file_) != pending_.size()) failed_ = true;
  pending_.clear();
}

void ReplayWriter::Event(std::int64_t frame, const InputEvent& event) {
  // Without an open file this does nothing, so a caller need not check whether it is recording.
  if (file_ == nullptr) return;
  std::string record;
  // lastFrame_ is shared with Length and Screen, so calls to all three must come in frame order
  // together. A frame's length and screen belong before its events, as in ReplayBytes.
  PutRecordHead(record, lastFrame_, frame);
  PutEvent(record, event);
  Put(record);
}

void ReplayWriter::Length(std::int64_t frame, std::uint32_t microseconds) {
  if (file_ == nullptr) return;
  std::string record;
  PutRecordHead(record, lastFrame_, frame);
  PutLength(record, microseconds);
  Put(record);
}

void ReplayWriter::Screen(std::int64_t frame, int width, int height) {
  if (file_ == nullptr) return;
  std::string record;
  PutRecordHead(record, lastFrame_, frame);
  PutScreen(record, width, height);
  Put(record);
}

bool ReplayWriter::Finish(std::int64_t frames, std::string& error) {
  // Also the answer to a second Finish; error is left untouched here.
  if (file_ == nullptr) return false;
  std::string record;
  PutRecordHead(record, lastFrame_, frames);
  record.push_back(static_cast<char>(kEndRecord));
  Put(record);
  std::string crc;
  for (int i = 0; i < 4; ++i) crc.push_back(static_cast<char>((crc_ >> (8 * i)) & 0xFFU));
  // Added directly, not through Put, because the checksum does not cover itself.
  pending_ += crc;
  Flush();
  // stdio buffers too, so a full disk may show up only at the flush or the close; both results
  // count.
  if (std::fflush(file_) != 0) failed_ = true;
  if (std::fclose(file_) != 0) failed_ = true;
  // Keeps the destructor from closing the file a second time.
  file_ = nullptr;
  if (failed_) error = std::string("the replay file could not be written whole: ") + std::strerror(errno);
  return !failed_;
}

}  // namespace engine
