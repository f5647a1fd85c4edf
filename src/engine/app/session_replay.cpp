/*
 * Connects a session to its replay file, in both directions. While recording, input events are
 * written under the frame number that BeginFrame set last, and screen sizes and frame lengths are
 * written only when they change. While replaying, Load puts the file's decisions into the options,
 * Attach swaps the input source, and BeginFrame moves through the recorded changes in step with
 * the frame number. Both BeginFrame methods must therefore run before the input of their frame is
 * read.
 */
#include "engine/app/session_replay.h"

#include <chrono>

#include "engine/app/build_version.h"
#include "engine/core/log.h"
#include "engine/input/input_system.h"
#include "engine/render/render_system.h"

namespace engine {

bool SessionRecording::Start(Engine& engine, const CommandLine& options, std::string& error) {
  ReplayHeader header;
  header.version = BuildVersion();
  header.seed = options.seed.value_or(0);
  header.headless = options.headless;
  header.dt = options.dt;
  header.scene = options.scene;
  header.autoplay = options.autoplay;
  header.clockMs = options.sessionClockMs;
  headless_ = options.headless;
  dt_ = options.dt;
  if (!writer_.Open(options.recordFile, header, error)) return false;
  // The listener captures this object, so the recording has to stay alive and in place until
  // Finish takes the listener off.
  engine.Service<InputSystem>().input().SetEventListener(
      [this](const InputEvent& event) { writer_.Event(frame_, event); });
  return true;
}

float SessionRecording::BeginFrame(std::int64_t frame, float seconds, glm::ivec2 screen) {
  frame_ = frame;
  if (screen != lastScreen_) {
    writer_.Screen(frame, screen.x, screen.y);
    lastScreen_ = screen;
  }
  // A headless run has one fixed length, which the header already holds, so no length records are
  // written.
  if (headless_) return dt_;
  const std::uint32_t us = FrameMicroseconds(seconds);
  if (us != lastMicroseconds_) {
    writer_.Length(frame, us);
    lastMicroseconds_ = us;
  }
  // Returns the rounded length, not the measured one: the replay computes its seconds from the
  // same whole microseconds, so both sessions step by identical values.
  return FrameSeconds(us);
}

bool SessionRecording::Finish(Engine& engine, std::int64_t frames, std::string& error) {
  // Detached first, so no event can reach the writer once the file's end is written.
  engine.Service<InputSystem>().input().SetEventListener(nullptr);
  return writer_.Finish(frames, error);
}

bool SessionReplay::Load(CommandLine& options, std::string& error) {
  ReplayRead read = ReadReplayFile(options.replayFile);
  // Checked before the replay itself, so that a file whose header can be read but whose remainder
  // cannot still gets the message about the build.
  if (read.header && read.header->version != BuildVersion()) {
    error = options.replayFile + " was recorded by build " + read.header->version + " and this is build " +
            BuildVersion() + ": only the build that recorded a replay plays it back";
    return false;
  }
  if (!read.replay) {
    error = options.replayFile + ": " + read.error;
    return false;
  }
  replay_ = std::move(*read.replay);
  options.seed = replay_.header.seed;
  options.scene = replay_.header.scene;
  options.dt = replay_.header.dt;
  options.sessionClockMs = replay_.header.clockMs;
  seconds_ = replay_.header.dt;
  // The recording's length is an upper limit. For a recording of 300 frames, no --frames or
  // --frames 500 gives 300, while --frames 100 stays 100.
  if (options.frames < 0 || options.frames > replay_.frames) options.frames = replay_.frames;
  return true;
}

// Needs a successful Load first, since the source is built from replay_. The input system gets a
// plain pointer while source_ keeps ownership, so this object must outlive its use there.
void SessionReplay::Attach(Engine& engine) {
  auto& input = engine.Service<InputSystem>();
  source_ = std::make_unique<ReplayInputSource>(replay_);
  // The window's own source (when there is one) is set by now; the script is not a device.
  if (&input.source() != &input.script()) source_->SetDevice(&input.source());
  input.SetSource(source_.get());
}

// The two cursors only move forward, so frames must be asked for in ascending order. With lengths
// recorded at frames 0 and 40, frame 39 still uses the first and frame 40 switches to the second.
// The screen size is set again on every frame, because the window driver sets its own at each of
// its BeginFrame calls; this one has to come after it.
float SessionReplay::BeginFrame(std::int64_t frame, Engine& engine) {
  for (; nextLength_ < replay_.frameLengths.size() && replay_.frameLengths[nextLength_].frame <= frame; ++nextLength_)
    seconds_ = FrameSeconds(replay_.frameLengths[nextLength_].microseconds);
  while (nextScreen_ < replay_.screens.size() && replay_.screens[nextScreen_].frame <= frame) ++nextScreen_;
  if (nextScreen_ > 0) {
    const ScreenSize& s = replay_.screens[nextScreen_ - 1];
    engine.Service<render::RenderSystem>().SetTargetSize({s.width, s.height});  // over the window's own
  }
  source_->SetFrame(frame);
  return replay_.header.headless ? replay_.header.dt : seconds_;
}

}  // namespace engine
