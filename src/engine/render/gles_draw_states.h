#pragma once
// The draw states of the GLES renderer, as a software driver tells them apart.
//
// llvmpipe builds machine code for each program the first time it is drawn with a state it has not
// met: the blend, the depth test and writes, whether colour is written, the target's pixel format and
// depth buffer, and the kind of every texture it samples (format, filter, wrap, power-of-two sides).
// A build takes milliseconds and maps the compiler's code back into memory (driver_code_pages.h), so
// the renderer builds every state it can draw while a scene warms up. DrawState names one such state
// as the renderer makes it; each program has one vertex layout, so the program stands for that too.
// DrawStateLog keeps those drawn so far and those first drawn after a warm-up had ended: what the
// warm-up missed.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine::render {

enum class DrawProgram : std::uint8_t {
  Mesh,                   // lit per pixel, untextured
  MeshTextured,           // lit per pixel, textured
  MeshPerVertex,          // lit at the corners, untextured
  MeshTexturedPerVertex,  // lit at the corners, textured
  Layer,                  // 2D quads, textured
  LayerPlain,             // 2D quads, plain colour
  LayerPicture,           // the layer's picture on its cells
  Sky,                    // the sky, into its texture
  PictureCopy,            // a render texture over the whole target (the sky's)
};
inline constexpr int kDrawPrograms = 9;

enum class DrawTarget : std::uint8_t {
  Window,   // with a depth buffer
  Texture,  // a render texture: RGBA8, no depth
};

enum class DrawBlend : std::uint8_t {
  Off,
  Alpha,          // colour by its alpha, alpha over (1 - alpha)
  Premultiplied,  // (1, 1 - alpha)
};

enum class DrawDepth : std::uint8_t {
  None,
  TestAndWrite,  // less or equal
  Test,          // less or equal, no writes
  HoldOut,       // always passes and writes, no colour written
};

inline constexpr int kNoTexture = -1;

struct DrawState {
  DrawProgram program = DrawProgram::Mesh;
  DrawTarget target = DrawTarget::Window;
  DrawBlend blend = DrawBlend::Off;
  DrawDepth depth = DrawDepth::None;
  int texture = kNoTexture;  // the sampled texture's Texture::Kind, or kNoTexture

  [[nodiscard]] std::uint32_t Key() const {
    return static_cast<std::uint32_t>(texture + 1) << 16 | static_cast<std::uint32_t>(program) << 8 |
           static_cast<std::uint32_t>(target) << 6 | static_cast<std::uint32_t>(blend) << 3 |
           static_cast<std::uint32_t>(depth);
  }
  bool operator==(const DrawState& o) const { return Key() == o.Key(); }
};

class DrawStateLog {
 public:
  // A draw in `state`, made while a warm-up was on or not.
  void Drew(const DrawState& state, bool warming);
  [[nodiscard]] bool Seen(const DrawState& state) const;
  [[nodiscard]] std::size_t Count() const { return seen_.size(); }  // states drawn so far
  // The states first drawn outside a warm-up, in the order they came.
  [[nodiscard]] const std::vector<DrawState>& FirstDrawnLate() const { return late_; }

 private:
  std::vector<std::uint32_t> seen_;  // keys, sorted
  std::vector<DrawState> late_;
};

}  // namespace engine::render
