/*
 * Keeps a colour texture with the framebuffer that draws into it, and a program that copies such a
 * texture to the bound target. Create makes the GL names, and Bind gives the texture its storage,
 * so both must run before the texture is drawn into or read.
 */
#include "engine/render/gles_render_texture.h"

#include "engine/render/gles_shaders.h"

namespace engine::render::gles {

RenderTexture::~RenderTexture() {
  if (framebuffer_ != 0) glDeleteFramebuffers(1, &framebuffer_);
  if (texture_ != 0) glDeleteTextures(1, &texture_);
}

void RenderTexture::Create() {
  glGenFramebuffers(1, &framebuffer_);
  glGenTextures(1, &texture_);
}

void RenderTexture::Bind(glm::ivec2 size) {
  // size_ starts at 0 x 0, so the first Bind with a real size allocates. A changed size allocates
  // again, and what the texture held is lost.
  if (size != size_) {
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    size_ = size;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, size.x, size.y);
}

PictureCopy::~PictureCopy() {
  if (vao_ != 0) glDeleteVertexArrays(1, &vao_);
}

bool PictureCopy::Init(std::string& error) {
  const std::string vertex = Source({kFullScreenTriangle, kPictureVertex});
  if (!program_.Build(vertex.c_str(), kPictureFragment, "picture copy", error)) return false;
  program_.Use();
  glUniform1i(program_.Uniform("uPicture"), 0);
  glGenVertexArrays(1, &vao_);
  return true;
}

void PictureCopy::Draw(GLuint texture) const {
  program_.Use();
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  glBindVertexArray(vao_);
  // The vertex array has no attributes enabled, so the vertex shader has to place the three
  // corners by itself.
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
}

}  // namespace engine::render::gles
