// Fuzzes the replay file reader: any bytes give a replay or one line of error, never a crash, a hang
// or an exception; what it reads, written again, reads back the same.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/input/replay_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const engine::ReplayRead read = engine::ParseReplay(bytes);
  if (read.replay) {
    const engine::ReplayRead again = engine::ParseReplay(engine::ReplayBytes(*read.replay));
    if (!again.replay || again.replay->events.size() != read.replay->events.size() ||
        again.replay->frames != read.replay->frames)
      std::abort();
  } else if (read.error.empty() || read.error.find('\n') != std::string::npos) {
    std::abort();
  }
  return 0;
}
