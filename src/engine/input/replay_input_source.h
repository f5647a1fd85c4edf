#pragma once
// ReplayInputSource: a replay's events in place of the device, each in the frame it was recorded in.
//
// The driver says which frame comes next (SetFrame, before the frame's input phase); Pump delivers the
// events of that frame, and any of earlier frames not yet delivered. A device may stay attached
// (a window's SDL source): it is still drained, so the window answers, but of its events only a quit
// reaches the game, which ends the replay early.

#include <cstdint>

#include "engine/input/input.h"
#include "engine/input/replay_file.h"

namespace engine {

class ReplayInputSource : public InputSource {
 public:
  explicit ReplayInputSource(const Replay& replay) : replay_(replay) {}

  void SetDevice(InputSource* device) { device_ = device; }
  void SetFrame(std::int64_t frame) { frame_ = frame; }
  [[nodiscard]] bool finished() const { return next_ >= replay_.events.size(); }

  void Pump(Input& input) override;

 private:
  const Replay& replay_;
  InputSource* device_ = nullptr;
  Input deviceInput_;  // where the device's own events go
  std::int64_t frame_ = 0;
  std::size_t next_ = 0;
};

}  // namespace engine
