#include "engine/render/gles_layer_cache.h"

#include <algorithm>
#include <cmath>

#include "engine/render/gles_shaders.h"

namespace engine::render {
namespace {

// The pixels a quad can touch: its corners' box, inside its clip rectangle.
Rect QuadBox(const Layer2DCommand& c, const std::vector<Rect>& clips) {
  const auto [lo, hi] = BoundsOf(c.quad.corners);
  const Rect box{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  return c.clip >= 0 ? box.Intersect(clips[static_cast<std::size_t>(c.clip)]) : box;
}

}  // namespace

void GlesLayerCache::Init(const gles::PictureCopy& copy) {
  copy_ = &copy;
  picture_.Create();
}

GlesLayerCache::Use GlesLayerCache::Decide(const Layer2D& layer, std::span<const float> vertices,
                                           glm::ivec2 target) {
  const std::vector<Layer2DCommand>& cmds = layer.Commands();
  bool same = target == target_ && std::equal(vertices.begin(), vertices.end(), vertices_.begin(), vertices_.end());
  if (!same) {
    target_ = target;
    vertices_.assign(vertices.begin(), vertices.end());
  }
  // Texture and clip per quad: the same vertices can show other pixels.
  if (textures_.size() != cmds.size() * 2 || clipOfQuad_.size() != cmds.size()) {
    same = false;
    textures_.resize(cmds.size() * 2);
    clipOfQuad_.resize(cmds.size());
  }
  for (std::size_t i = 0; i < cmds.size(); ++i) {
    const Texture* t = cmds[i].quad.texture;
    const std::uint64_t id = t != nullptr ? t->Id() : 0;
    const std::uint64_t version = t != nullptr ? t->Version() : 0;
    if (textures_[i * 2] != id || textures_[i * 2 + 1] != version || clipOfQuad_[i] != cmds[i].clip) {
      same = false;
      textures_[i * 2] = id;
      textures_[i * 2 + 1] = version;
      clipOfQuad_[i] = cmds[i].clip;
    }
  }
  const std::vector<Rect>& clips = layer.Clips();
  const auto sameRect = [](const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
  };
  if (!std::equal(clips.begin(), clips.end(), clips_.begin(), clips_.end(), sameRect)) {
    same = false;
    clips_.assign(clips.begin(), clips.end());
  }
  if (!same) {
    held_ = false;
    return Use::Direct;
  }
  if (held_) return Use::Composite;

  glm::vec2 lo(static_cast<float>(target.x), static_cast<float>(target.y));
  glm::vec2 hi(0.0f);
  for (const Layer2DCommand& c : cmds) {
    const Rect box = QuadBox(c, clips);
    if (box.width <= 0.0f || box.height <= 0.0f) continue;
    lo = glm::min(lo, glm::vec2(box.x, box.y));
    hi = glm::max(hi, glm::vec2(box.Right(), box.Top()));
  }
  const glm::ivec2 x0y0 = glm::clamp(glm::ivec2(glm::floor(lo)), glm::ivec2(0), target);
  const glm::ivec2 x1y1 = glm::clamp(glm::ivec2(glm::ceil(hi)), glm::ivec2(0), target);
  bounds_ = {x0y0, glm::max(x0y0, x1y1)};
  held_ = true;
  return Use::Fill;
}

void GlesLayerCache::BeginFill() {
  picture_.Bind(target_);
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  ++fills_;
}

void GlesLayerCache::EndFill() {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, target_.x, target_.y);
}

void GlesLayerCache::Composite() {
  if (bounds_.z <= bounds_.x || bounds_.w <= bounds_.y) return;
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_SCISSOR_TEST);
  glScissor(bounds_.x, bounds_.y, bounds_.z - bounds_.x, bounds_.w - bounds_.y);
  copy_->Draw(picture_.texture());
  glDisable(GL_SCISSOR_TEST);
}

}  // namespace engine::render
