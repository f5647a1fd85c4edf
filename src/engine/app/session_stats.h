#pragma once
// SessionStats: what --stats prints when the game ends. One record per frame, taken on the main thread
// around Engine::Frame and the driver's presentation:
//
//   frames 3600
//   frame time ms: p50 4.10 p99 9.80 max 21.30 at frame 94 (main thread); 0 above 33
//   frames above 33 ms: 94 (35.2) 611 (40.1)          (only when there are any; the first eight, then "...")
//   draw calls per frame: mean 41.2 max 57
//   allocations per frame: mean 0.00 max 3
//   allocations per steady frame (600 after a scene change): mean 0.00000 over 2400 frames
//   peak memory MiB: 98.4
//
// Allocations are counted only where the executable counts them (AppHooks::allocationCount); without a
// counter that line says so. Steady frames are those the caller says are (the app: from the 600th
// frame after a scene change on): loads and first showings may allocate, they should not. The records are reserved in blocks, so recording costs no allocation in
// most frames.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class SessionStats {
 public:
  // Frames after a scene change from which on a frame counts as steady (the caller decides; the report
  // names the figure).
  static constexpr int kSteadyAfterFrames = 600;

  void Record(double seconds, int drawCalls, long allocations, bool steady = false);
  void SetCountsAllocations(bool counts) { countsAllocations_ = counts; }
  // The report above, line by line; peak memory is the process's resident peak so far.
  [[nodiscard]] std::string Report() const;
  [[nodiscard]] std::size_t frames() const { return seconds_.size(); }

 private:
  std::vector<float> seconds_;
  long long drawCalls_ = 0;
  int mostDrawCalls_ = 0;
  long long allocations_ = 0;
  long mostAllocations_ = 0;
  long long steadyAllocations_ = 0;
  std::size_t steadyFrames_ = 0;
  bool countsAllocations_ = false;
};

// The resident memory peak of this process, in bytes (0 where unknown).
[[nodiscard]] std::uint64_t PeakResidentBytes();

}  // namespace engine
