// When the window driver lets the driver's compiler code go: at the end of each scene's warm-up and
// once the scene has settled, and at no other frame.
#include <gtest/gtest.h>

#include <vector>

#include "engine/app/compiler_code_release.h"

namespace engine {
namespace {

// The frames at which the code goes, over `frames` frames, for scenes changing at `changes` and
// warm-ups of `warmFrames` frames from each change.
std::vector<std::int64_t> Releases(std::int64_t frames, const std::vector<std::int64_t>& changes, int warmFrames) {
  CompilerCodeRelease release;
  std::vector<std::int64_t> at;
  std::int64_t warmUntil = -1;
  for (std::int64_t frame = 0; frame < frames; ++frame) {
    for (const std::int64_t change : changes) {
      if (change == frame) {
        release.SceneChanged(frame);
        warmUntil = frame + warmFrames;
      }
    }
    const std::int64_t ended = frame + 1;  // the frame count at its end, as the driver keeps it
    if (release.EndOfFrame(ended, ended < warmUntil)) at.push_back(ended);
  }
  return at;
}

TEST(CompilerCodeRelease, GoesWhenTheWarmUpEndsAndAgainWhenTheSceneHasSettled) {
  const int settle = CompilerCodeRelease::kSettleFrames;
  struct Case {
    std::vector<std::int64_t> changes;
    int warmFrames;
    std::vector<std::int64_t> expected;
  };
  const std::vector<Case> cases = {
      {{0}, 7, {7, settle}},
      {{0}, 12, {12, settle}},
      {{0, 100}, 5, {5, settle, 105, 100 + settle}},
      // A scene that does not warm up (a renderer with nothing to compile) settles all the same.
      {{0}, 0, {settle}},
      // A scene change before the last one settled: only the new one's settling counts.
      {{0, 10}, 3, {3, 13, 10 + settle}},
  };
  for (const Case& c : cases) EXPECT_EQ(Releases(200, c.changes, c.warmFrames), c.expected) << c.warmFrames;
}

TEST(CompilerCodeRelease, NothingGoesBeforeTheFirstScene) {
  CompilerCodeRelease release;
  for (std::int64_t frame = 1; frame < 100; ++frame) EXPECT_FALSE(release.EndOfFrame(frame, false));
}

}  // namespace
}  // namespace engine
