#pragma once
// Replay files: what decides a session, so that the same build plays it again to the same end.
//
// A short text header, then the events in a compact binary body:
//
//   regolith-rush replay 1          the magic and the format's number
//   version: 0.1.0+3f2a9c1d         the build that wrote it (another build refuses the file)
//   seed: 181                       the random generator's seed
//   mode: headless                  headless or windowed (what the recording ran as)
//   dt: 0.0166666675                a headless frame's length in seconds (the float, read back exactly)
//   scene: Boot                     the first scene
//   autoplay: yes                   whether the bot played (its presses are among the events)
//   clock: 1798149600000            the wall clock at the start, in ms since 1970 (the energy timer)
//   (an empty line)
//
// The body is a list of records, each [frames since the previous record: LEB128][kind: 1 byte]
// [payload]: an input event (input_event.h; keys and pad buttons one byte of code, pointer positions,
// wheel notches and axis values as little-endian floats, text as a length and UTF-8, a resize as two
// LEB128 numbers), a windowed frame's length in whole microseconds and the render target's size in
// pixels (each from that frame on, until the next such record), and last the end: the number of frames the session ran, followed by the CRC-32
// of every byte before it. A file that stops before its end, has bytes after it, or whose checksum
// does not match is refused as damaged; so is any value out of its range.

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/input/input_event.h"

namespace engine {

inline constexpr int kReplayFormat = 1;

struct ReplayHeader {
  std::string version;
  std::uint32_t seed = 0;
  bool headless = true;
  float dt = 1.0F / 60.0F;
  std::string scene = "Boot";
  bool autoplay = false;
  std::int64_t clockMs = 0;
};

struct FramedEvent {
  std::int64_t frame = 0;
  InputEvent event;
};

struct FrameLength {
  std::int64_t frame = 0;         // from this frame on
  std::uint32_t microseconds = 0;
};

struct ScreenSize {
  std::int64_t frame = 0;  // from this frame on
  int width = 0, height = 0;
};

struct Replay {
  ReplayHeader header;
  std::vector<FramedEvent> events;        // in frame order, and in each frame as delivered
  std::vector<FrameLength> frameLengths;  // windowed recordings
  std::vector<ScreenSize> screens;        // the render target's pixels, which the screen's layout follows
  std::int64_t frames = 0;                // the session's length
};

// The frame length a recording feeds the engine for `microseconds`, the same on every machine.
[[nodiscard]] float FrameSeconds(std::uint32_t microseconds);
// Whole microseconds of a frame's seconds (at least 1).
[[nodiscard]] std::uint32_t FrameMicroseconds(float seconds);

struct ReplayRead {
  std::optional<ReplayHeader> header;  // when the header could be read (even if the body cannot)
  std::optional<Replay> replay;        // the whole file, when it is sound
  std::string error;                   // why not, in one line
};

[[nodiscard]] ReplayRead ParseReplay(std::string_view bytes);
[[nodiscard]] ReplayRead ReadReplayFile(const std::string& path);

// Writes a replay as the session goes; the body is buffered and written out as it grows, so a
// recording costs no disk access in most frames.
class ReplayWriter {
 public:
  ReplayWriter() = default;
  ~ReplayWriter();
  ReplayWriter(const ReplayWriter&) = delete;
  ReplayWriter& operator=(const ReplayWriter&) = delete;

  // False (with `error`) when the file cannot be made.
  bool Open(const std::string& path, const ReplayHeader& header, std::string& error);
  void Event(std::int64_t frame, const InputEvent& event);  // frames never go back
  void Length(std::int64_t frame, std::uint32_t microseconds);
  void Screen(std::int64_t frame, int width, int height);
  // Writes the end and closes the file; false (with `error`) when something could not be written.
  bool Finish(std::int64_t frames, std::string& error);
  [[nodiscard]] bool open() const { return file_ != nullptr; }

 private:
  void Put(std::string_view bytes);
  void Flush();

  std::FILE* file_ = nullptr;
  std::string pending_;
  std::uint32_t crc_ = 0;
  std::int64_t lastFrame_ = 0;
  bool failed_ = false;
};

// The header's text form alone, for tests and tools.
[[nodiscard]] std::string ReplayHeaderText(const ReplayHeader& header);
// The whole file of a replay, as ReplayWriter would write it.
[[nodiscard]] std::string ReplayBytes(const Replay& replay);

}  // namespace engine
