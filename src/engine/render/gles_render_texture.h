#pragma once
// A texture the GLES renderer draws into and then copies to the screen pixel for pixel (the sky, the
// 2D layer's picture): RGBA8, nearest, clamped, with its own framebuffer; and the one program that
// copies such a texture. Need a current GLES 3.0 context from Create / Init on.

#include <GLES3/gl3.h>

#include <glm/glm.hpp>
#include <string>

#include "engine/render/gles_program.h"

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

// Copies a render texture over the whole bound target in one triangle; the caller sets depth, blend and
// scissor. One per renderer, shared by whoever copies a picture.
class PictureCopy {
 public:
  PictureCopy() = default;
  ~PictureCopy();
  PictureCopy(const PictureCopy&) = delete;
  PictureCopy& operator=(const PictureCopy&) = delete;

  // False, with a one-line reason, when the program fails to build.
  bool Init(std::string& error);
  void Draw(GLuint texture) const;

 private:
  Program program_;
  GLuint vao_ = 0;
};

}  // namespace engine::render::gles
