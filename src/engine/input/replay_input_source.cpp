/*
 * Feeds recorded events into the game's input through a cursor that only moves forward, so none is
 * delivered twice and skipped frames catch up.
 */
#include "engine/input/replay_input_source.h"

namespace engine {

void ReplayInputSource::Pump(Input& input) {
  if (device_ != nullptr) {
    deviceInput_.BeginFrame();
    device_->Pump(deviceInput_);
    if (deviceInput_.quitRequested() && !input.quitRequested()) input.OnQuitRequested();
  }
  while (next_ < replay_.events.size() && replay_.events[next_].frame <= frame_) {
    Deliver(replay_.events[next_].event, input);
    ++next_;
  }
}

}  // namespace engine
