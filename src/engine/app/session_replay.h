#pragma once
// Recording a session (--record FILE) and playing one back (--replay FILE); the file is
// engine/input/replay_file.h.
//
// A recorded or replayed session runs on frame time even in a window (Clock::framesAreTime), so what
// decides the game is the seed, the frames' lengths and the input events: a recording keeps the
// lengths of a window's frames (in whole microseconds, which it also feeds the engine) and the render
// target's size, and every event the engine's Input hears in each frame, a bot's presses included.
// A replay feeds those back in place of the device, each in its frame, and stops after the
// recording's last frame (or earlier at --frames). The session's wall clock starts at the time the
// header keeps (CommandLine::sessionClockMs), so the energy timer reads the same times too.
//
// What lies outside (the data folder's saves, an online back end's answers) is not in the file: a
// replay reaches the recording's end when it starts from what the recording started from (a fresh
// data folder, say) and the back end answers the same (the embedded one does).

#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <optional>
#include <string>

#include "engine/app/command_line.h"
#include "engine/core/engine.h"
#include "engine/input/replay_file.h"
#include "engine/input/replay_input_source.h"

namespace engine {

class SessionRecording {
 public:
  // Opens the file and listens to the engine's input from now on; false, with `error`, if the file
  // cannot be made.
  bool Start(Engine& engine, const CommandLine& options, std::string& error);
  // Before each frame (numbered from 0): the frame's length as it will be fed to the engine.
  float BeginFrame(std::int64_t frame, float seconds, glm::ivec2 screen);
  // Writes the end; false, with `error`, when the file could not be written whole.
  bool Finish(Engine& engine, std::int64_t frames, std::string& error);

 private:
  ReplayWriter writer_;
  bool headless_ = true;
  float dt_ = 0;
  std::int64_t frame_ = 0;
  std::uint32_t lastMicroseconds_ = 0;
  glm::ivec2 lastScreen_{0, 0};
};

class SessionReplay {
 public:
  // Reads and checks the file and sets what it decides in `options` (seed, first scene, frame length,
  // the session's clock); false, with a one-line `error`, for a file of another build or a damaged one.
  bool Load(CommandLine& options, std::string& error);
  // Takes the place of the engine's input source (the device, if any, is still drained).
  void Attach(Engine& engine);
  // Before each frame: the recorded length of the frame (the device's `seconds` are not used) and the
  // recorded screen size.
  float BeginFrame(std::int64_t frame, Engine& engine);
  [[nodiscard]] std::int64_t frames() const { return replay_.frames; }

 private:
  Replay replay_;
  std::unique_ptr<ReplayInputSource> source_;
  std::size_t nextLength_ = 0, nextScreen_ = 0;
  float seconds_ = 0;
};

}  // namespace engine
