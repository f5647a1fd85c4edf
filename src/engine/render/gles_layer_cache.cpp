/*
 * Keeps the picture of a 2D layer in a texture while the layer stays the same, and blends only the
 * touched parts of it over the target. Init comes first, as it makes the program and buffers the
 * rest use. Decide then compares the layer with its stored copy and names the way to draw; a fill
 * is wrapped in BeginFill and EndFill, and Composite draws the rectangles that MarkCells worked
 * out. The target size stored by Decide serves all three of those drawing steps.
 */
#include "engine/render/gles_layer_cache.h"

#include <algorithm>
#include <cmath>

#include "engine/render/gles_shaders.h"

namespace engine::render {
namespace {

constexpr int kCell = 16;  // pixels a side: the grid the composite's area is made of

const char* const kCompositeVertex = R"(
layout(location = 0) in vec2 aCorner;  // in pixels
uniform vec2 uTargetSize;
void main() {
  gl_Position = vec4(aCorner / uTargetSize * 2.0 - 1.0, 1.0, 1.0);
}
)";

// The pixels a quad can touch: its corners' box, inside its clip rectangle.
Rect QuadBox(const Layer2DCommand& c, const std::vector<Rect>& clips) {
  const auto [lo, hi] = BoundsOf(c.quad.corners);
  const Rect box{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  return c.clip >= 0 ? box.Intersect(clips[static_cast<std::size_t>(c.clip)]) : box;
}

}  // namespace

GlesLayerCache::~GlesLayerCache() {
  if (vao_ != 0) glDeleteVertexArrays(1, &vao_);
  if (corners_ != 0) glDeleteBuffers(1, &corners_);
  if (warmVao_ != 0) glDeleteVertexArrays(1, &warmVao_);
  if (warmCorners_ != 0) glDeleteBuffers(1, &warmCorners_);
}

bool GlesLayerCache::Init(std::string& error) {
  const std::string vertex = gles::Source({kCompositeVertex});
  if (!composite_.Build(vertex.c_str(), gles::kPictureFragment, "2D layer picture", error)) return false;
  compositeTexture_ = composite_.Uniform("uPicture");
  compositeTargetSize_ = composite_.Uniform("uTargetSize");
  composite_.Use();
  glUniform1i(compositeTexture_, 0);
  // Each vertex array remembers the buffer bound when its attribute pointer is set, so later
  // uploads and draws need no new pointer setup.
  const auto cornerArray = [](GLuint& vao, GLuint& buffer) {
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &buffer);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
  };
  cornerArray(vao_, corners_);
  cornerArray(warmVao_, warmCorners_);
  constexpr auto cell = static_cast<float>(kCell);
  const float warmCell[] = {0, 0, cell, 0, cell, cell, 0, 0, cell, cell, 0, cell};
  // Goes into warmCorners_ because that buffer was bound last; swapping the two calls above would
  // fill the other one.
  glBufferData(GL_ARRAY_BUFFER, sizeof warmCell, warmCell, GL_STATIC_DRAW);
  glBindVertexArray(0);
  picture_.Create();
  return true;
}

// New content is drawn Direct, its first unchanged repeat is a Fill, and further repeats are
// Composite. A layer that changes on every call therefore never pays for a picture.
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
  // Runs through all quads even after a difference, so that the stored copy is complete for the
  // next comparison. A quad without texture counts as id 0, version 0.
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
  // Quads store only a clip index, so a rectangle that changed under the same index shows up only
  // here.
  if (!std::equal(clips.begin(), clips.end(), clips_.begin(), clips_.end(), sameRect)) {
    same = false;
    clips_.assign(clips.begin(), clips.end());
  }
  if (!same) {
    held_ = false;
    return Use::Direct;
  }
  if (held_) return Use::Composite;

  MarkCells(layer, target);
  // Set before anything is drawn: the next unchanged call answers Composite, so the caller must
  // really carry out this fill.
  held_ = true;
  return Use::Fill;
}

// Marks the grid cells the quads can touch, then joins them into few rectangles and uploads those
// as triangles.
void GlesLayerCache::MarkCells(const Layer2D& layer, glm::ivec2 target) {
  // Rounded up so that a partial cell at the edge counts: 540 pixels give 555 / 16 = 34 columns,
  // the last 12 pixels wide.
  const int columns = (target.x + kCell - 1) / kCell;
  const int rows = (target.y + kCell - 1) / kCell;
  cells_.assign(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows), 0);
  for (const Layer2DCommand& c : layer.Commands()) {
    const Rect box = QuadBox(c, layer.Clips());
    if (box.width <= 0.0f || box.height <= 0.0f) continue;
    const glm::ivec2 lo = glm::clamp(glm::ivec2(glm::floor(glm::vec2(box.x, box.y))), glm::ivec2(0), target);
    // Low edges round down and high edges up, so partly covered pixels count; clamping to the
    // target keeps the cell indices below inside the grid.
    const glm::ivec2 hi = glm::clamp(glm::ivec2(glm::ceil(glm::vec2(box.Right(), box.Top()))), glm::ivec2(0), target);
    if (hi.x <= lo.x || hi.y <= lo.y) continue;
    // The high edge is exclusive, hence the - 1: pixels 10 to 32 touch cells 0 and 1, and cell 2
    // joins only when hi is 33.
    for (int y = lo.y / kCell; y <= (hi.y - 1) / kCell; ++y) {
      std::uint8_t* row = cells_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(columns);
      std::fill(row + lo.x / kCell, row + (hi.x - 1) / kCell + 1, std::uint8_t{1});
    }
  }
  // Each row's runs of touched cells; a run under one of the same columns makes that rectangle taller.
  // The rectangles never overlap, so no pixel is blended twice.
  cornerData_.clear();
  compositedPixels_ = 0;
  // A rectangle is first column, first row, end column, end row in cells, ends exclusive. It
  // becomes two triangles in pixels, cut off at the target's edge.
  const auto emit = [&](const glm::ivec4& r) {
    const glm::ivec2 lo(r.x * kCell, r.y * kCell);
    const glm::ivec2 hi = glm::min(glm::ivec2(r.z, r.w) * kCell, target);
    const auto x0 = static_cast<float>(lo.x), y0 = static_cast<float>(lo.y);
    const auto x1 = static_cast<float>(hi.x), y1 = static_cast<float>(hi.y);
    cornerData_.insert(cornerData_.end(), {x0, y0, x1, y0, x1, y1, x0, y0, x1, y1, x0, y1});
    compositedPixels_ += static_cast<long long>(hi.x - lo.x) * (hi.y - lo.y);
  };
  open_.clear();
  // One pass beyond the last row: it finds no runs, so the closing loop emits every rectangle
  // still open.
  for (int y = 0; y <= rows; ++y) {
    grown_.clear();
    std::size_t below = 0;  // open_ is sorted by column, and so is grown_
    const std::uint8_t* row = cells_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(columns);
    for (int x = 0; y < rows && x < columns;) {
      if (row[x] == 0) {
        ++x;
        continue;
      }
      const int first = x;
      while (x < columns && row[x] != 0) ++x;
      while (below < open_.size() && open_[below].x < first) emit(open_[below++]);
      // Both ends must match to grow. Columns 2 to 5 in rows 0 and 1, then 2 to 4 in row 2, give
      // {2, 0, 5, 2} and a new {2, 2, 4, 3}.
      if (below < open_.size() && open_[below].x == first && open_[below].z == x) {
        grown_.push_back({first, open_[below++].y, x, y + 1});
      } else {
        grown_.push_back({first, y, x, y + 1});
      }
    }
    while (below < open_.size()) emit(open_[below++]);
    std::swap(open_, grown_);
  }
  cornerCount_ = static_cast<GLsizei>(cornerData_.size() / 2);
  glBindBuffer(GL_ARRAY_BUFFER, corners_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(cornerData_.size() * sizeof(float)), cornerData_.data(),
               GL_STATIC_DRAW);
}

void GlesLayerCache::BeginFill() {
  picture_.Bind(target_);
  // A scissor rectangle left on would limit the clear and leave old pixels in the picture.
  glDisable(GL_SCISSOR_TEST);
  // Transparent black leaves the target as it was under Composite's blend, which matters where a
  // marked cell is only partly covered.
  glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  ++fills_;
}

void GlesLayerCache::EndFill() {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, target_.x, target_.y);
}

void GlesLayerCache::Composite() {
  if (cornerCount_ == 0) return;
  composite_.Use();
  glUniform2f(compositeTargetSize_, static_cast<float>(target_.x), static_cast<float>(target_.y));
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_BLEND);
  // Takes the picture's colour as already multiplied by its alpha: at alpha 0.5 the colour is
  // added whole and half of the target stays.
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, picture_.texture());
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, cornerCount_);
  glBindVertexArray(0);
}

// Draws one 16-pixel cell with the composite's program and the given texture. Unlike Composite it
// sets no blend, depth, cull or scissor state, so those must be in place beforehand.
void GlesLayerCache::WarmComposite(glm::ivec2 target, GLuint texture) {
  composite_.Use();
  glUniform2f(compositeTargetSize_, static_cast<float>(target.x), static_cast<float>(target.y));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  glBindVertexArray(warmVao_);
  glDrawArrays(GL_TRIANGLES, 0, 6);
  glBindVertexArray(0);
}

}  // namespace engine::render
