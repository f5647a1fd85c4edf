#pragma once
// When the window driver hands the software driver's compiler code back to the page cache
// (render::ReleaseDriverCodePages). A new scene's states compile mostly during its warm-up, a few
// frames long, so the code goes as soon as the warm-up ends; states first drawn a little later (a
// window that opens, a glyph that appears) bring some of it back, so it goes once more when the scene
// has settled. Between the two, the compiler's pages no longer add to whatever the scene's first
// second holds (the music being made, the textures being uploaded).

#include <cstdint>

namespace engine {

class CompilerCodeRelease {
 public:
  // Frames after a scene change by which its draw states have all compiled.
  static constexpr int kSettleFrames = 30;

  void SceneChanged(std::int64_t frame) { settledAt_ = frame + kSettleFrames; }
  // At the end of each frame, with whether the renderer is still warming up: true when the compiler's
  // code is to be released now.
  [[nodiscard]] bool EndOfFrame(std::int64_t frame, bool warming) {
    const bool warmUpEnded = wasWarming_ && !warming;
    wasWarming_ = warming;
    return warmUpEnded || frame == settledAt_;
  }

 private:
  std::int64_t settledAt_ = -1;
  bool wasWarming_ = false;
};

}  // namespace engine
