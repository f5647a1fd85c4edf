/*
 * Collects one record per frame and turns them into the text printed for --stats. Record keeps
 * every frame's time, because percentiles and the list of slow frames need the single values,
 * while draw calls and allocations are kept only as running sums and maxima. Report works on a
 * sorted copy, leaving the records in frame order so that a position in them is still the frame's
 * number.
 */
#include "engine/app/session_stats.h"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

namespace {

constexpr std::size_t kBlock = 1 << 16;  // frames of records reserved at a time
// The comparison is strict, and two refreshes at 60 Hz last 33.3 ms, so a frame that takes both
// counts as slow.
constexpr float kSlowFrame = 0.033f;     // two frames at 60 Hz: a hitch a player sees
constexpr int kSlowFramesNamed = 8;      // enough to find them in a trace, short enough for one line

// The least value with at least `share` of the sorted values at or below it (nearest rank).
float Percentile(const std::vector<float>& sorted, double share) {
  if (sorted.empty()) return 0.0f;
  // For ten values, a share of 0.5 gives rank 5 and thus index 4; 0.99 gives 9.9, rounded up to
  // rank 10 and index 9, the largest. The clamp keeps a share of 0 from reaching below the first
  // element.
  const auto rank = static_cast<std::size_t>(std::ceil(share * static_cast<double>(sorted.size())));
  return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

}  // namespace

std::uint64_t PeakResidentBytes() {
  rusage usage{};
  if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
  return static_cast<std::uint64_t>(usage.ru_maxrss) * 1024;  // Linux reports kibibytes
}

void SessionStats::Record(double seconds, int drawCalls, long allocations, bool steady) {
  // Grows by a fixed block just before the vector would have to grow by itself, so push_back never
  // reallocates and only one frame in 65536 pays for the allocation and the copy.
  if (seconds_.size() == seconds_.capacity()) seconds_.reserve(seconds_.size() + kBlock);
  seconds_.push_back(static_cast<float>(seconds));
  drawCalls_ += drawCalls;
  mostDrawCalls_ = std::max(mostDrawCalls_, drawCalls);
  allocations_ += allocations;
  mostAllocations_ = std::max(mostAllocations_, allocations);
  // Steady frames count in the overall figures as well; these sums are an additional subset, not a
  // separate share.
  if (steady) {
    steadyAllocations_ += allocations;
    ++steadyFrames_;
  }
}

std::string SessionStats::Report() const {
  std::vector<float> sorted = seconds_;
  std::sort(sorted.begin(), sorted.end());
  // On a tie this is the earliest of the longest frames. Without records both iterators are equal
  // and the result is 0, with nothing dereferenced.
  const auto longest = std::max_element(seconds_.begin(), seconds_.end()) - seconds_.begin();
  const auto slow = std::count_if(seconds_.begin(), seconds_.end(), [](float s) { return s > kSlowFrame; });
  // At least 1, so that a session without frames prints means of 0 instead of dividing by zero.
  const double frames = static_cast<double>(std::max<std::size_t>(1, sorted.size()));
  char text[768];
  // `used` is the write position: each later piece starts on the terminating zero of the one
  // before and is given only the room that remains.
  int used = std::snprintf(text, sizeof text,
                           "frames %zu\n"
                           "frame time ms: p50 %.2f p99 %.2f max %.2f at frame %td (main thread); %td above 33\n"
                           "draw calls per frame: mean %.1f max %d\n",
                           sorted.size(), 1000.0 * Percentile(sorted, 0.5), 1000.0 * Percentile(sorted, 0.99),
                           1000.0 * (sorted.empty() ? 0.0f : sorted.back()), longest, slow, static_cast<double>(drawCalls_) / frames,
                           mostDrawCalls_);
  if (slow > 0) {
    used += std::snprintf(text + used, sizeof text - static_cast<std::size_t>(used), "frames above 33 ms:");
    int named = 0;
    // Goes through the unsorted records, so frames are named in the order they happened and not by
    // length. With eleven slow frames the first eight are printed, followed by "..." because slow
    // exceeds named.
    for (std::size_t i = 0; i < seconds_.size() && named < kSlowFramesNamed; ++i) {
      if (seconds_[i] <= kSlowFrame) continue;
      used += std::snprintf(text + used, sizeof text - static_cast<std::size_t>(used), " %zu (%.1f)", i,
                            1000.0 * seconds_[i]);
      ++named;
    }
    used += std::snprintf(text + used, sizeof text - static_cast<std::size_t>(used), "%s\n",
                          slow > named ? " ..." : "");
  }
  if (countsAllocations_)
    used += std::snprintf(text + used, sizeof text - static_cast<std::size_t>(used),
                          "allocations per frame: mean %.2f max %ld\n"
                          "allocations per steady frame (%d after a scene change): mean %.5f over %zu frames\n",
                          static_cast<double>(allocations_) / frames, mostAllocations_, kSteadyAfterFrames,
                          static_cast<double>(steadyAllocations_) / static_cast<double>(std::max<std::size_t>(1, steadyFrames_)),
                          steadyFrames_);
  else
    used += std::snprintf(text + used, sizeof text - static_cast<std::size_t>(used),
                          "allocations per frame: not counted in this build\n");
  // Peak memory is asked for last and on each call, so it covers the process up to this report,
  // including the sorted copy made above.
  std::snprintf(text + used, sizeof text - static_cast<std::size_t>(used), "peak memory MiB: %.1f\n",
                static_cast<double>(PeakResidentBytes()) / (1024.0 * 1024.0));
  return text;
}

}  // namespace engine
