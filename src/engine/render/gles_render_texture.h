#pragma once
// A texture the GLES renderer draws into and then copies to the screen pixel for pixel (the sky, the
// 2D layer's picture): RGBA8, nearest, clamped, with its own framebuffer. Needs a current GLES 3.0
// context from Create on.

#include <GLES3/gl3.h>

#include <glm/glm.hpp>

namespace engine::render::gles {

class RenderTexture {
 public:
  RenderTexture() = default;
  ~RenderTexture();
  RenderTexture(const RenderTexture&) = delete;
  RenderTexture& operator=(const RenderTexture&) = delete;

  void Create();
  // Binds its framebuffer with the viewport on all of it, sized to `size` first when it is not.
  void Bind(glm::ivec2 size);
  [[nodiscard]] GLuint texture() const { return texture_; }

 private:
  GLuint framebuffer_ = 0;
  GLuint texture_ = 0;
  glm::ivec2 size_{0, 0};
};

}  // namespace engine::render::gles
