/*
 * Draws a 3D scene and a 2D layer over it with OpenGL ES 3.0, and keeps GL copies of the meshes
 * and textures used. A frame runs BeginFrame, PlanLayer if opaque quads are to hide the scene,
 * DrawScene, DrawLayer and EndFrame. MeshFor and TextureFor upload what a draw needs, and EndFrame
 * frees the copies whose owners have gone. A warm-up draws the expected combinations of program,
 * target, blend, depth and texture kind into one pixel ahead of real frames; drawStates_ is told
 * of the draws, so a state already seen is not listed again.
 */
#include "engine/render/gles_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/gles_mipmaps.h"
#include "engine/render/gles_shaders.h"
#include "engine/render/mesh_shapes.h"

namespace engine::render {
namespace {

// A warming frame's time for draws (their compiles and uploads), counted from the frame's start, and
// the sky's strips. A compile may overrun it by several milliseconds, and a scene loading behind the
// warm-up takes its step after the draws: together they stay within two frames' time.
constexpr std::chrono::milliseconds kWarmDrawTime{5};
constexpr int kWarmSkyStrips = 6;

constexpr GLuint kInstanceAttribute = 4;  // 4..7: the model matrix's columns
constexpr int kLayerFloatsPerVertex = 8;  // position 2, uv 2, colour 4

// A textured quad doesn't count, however opaque its colour: the texture's own alpha isn't looked
// at.
bool Opaque(const Layer2DCommand& c) { return c.quad.texture == nullptr && c.quad.color.a >= 1.0f; }

// An opaque plain quad over the whole target, unclipped: nothing drawn before it shows.
bool CoversTarget(const Layer2DCommand& c, glm::vec2 target) {
  if (!Opaque(c) || c.clip >= 0) return false;
  const auto [lo, hi] = BoundsOf(c.quad.corners);
  // The box around the quad is not proof enough: a diamond's box can reach past the target while
  // the target's corners stay bare. So the quad's corners must be corners of that box.
  for (const glm::vec2& p : c.quad.corners) {
    if ((p.x != lo.x && p.x != hi.x) || (p.y != lo.y && p.y != hi.y)) return false;  // turned
  }
  return lo.x <= 0.0f && lo.y <= 0.0f && hi.x >= target.x && hi.y >= target.y;
}

// With a buffer bound, GL reads the pointer argument of these calls as a byte offset into that
// buffer.
void* Offset(std::size_t bytes) {
  return reinterpret_cast<void*>(bytes);
}  // NOLINT: GL buffer offsets

void SetTextureParameters(const Texture& t) {
  const TextureFilter filter = t.Filter();
  // GL_LINEAR_MIPMAP_NEAREST picks one level and filters inside it. The other two filters read
  // level 0 alone, which fits UploadPixels: it makes further levels just for Linear.
  const GLint minify = filter == TextureFilter::Linear            ? GL_LINEAR_MIPMAP_NEAREST
                       : filter == TextureFilter::LinearNoMipmaps ? GL_LINEAR
                                                                  : GL_NEAREST;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minify);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR);
  const GLint wrap = t.Wrap() == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

// Sends the texture's pixels to the bound GL texture. A texture without mipmaps that the driver already
// holds gets only the rectangle changed since `uploadedVersion` (a glyph atlas adds a few glyphs at a
// time); a mipmapped one is sent whole with its levels made again (gles_mipmaps.h). A coverage texture
// is one red byte a pixel, which the swizzle turns into white at that alpha, so the shaders read it as
// they read RGBA.
void UploadPixels(const Texture& texture, std::uint64_t uploadedVersion) {
  const bool coverage = texture.Format() == TextureFormat::Coverage8;
  const bool mipmaps = !coverage && texture.Filter() == TextureFilter::Linear;
  Texture::ChangedRect changed;
  // Version 0 takes the full path below, since glTexSubImage2D needs storage that already exists.
  // The partial path leaves filters, wrapping and swizzle as the full upload set them.
  if (uploadedVersion != 0 && !mipmaps && texture.ChangedSince(uploadedVersion, changed)) {
    const GLenum format = coverage ? GL_RED : GL_RGBA;
    const std::size_t pixelBytes = coverage ? 1 : 4;
    const std::uint8_t* pixels = coverage ? texture.Coverage().data() : texture.Pixels().rgba.data();
    const auto width = static_cast<std::size_t>(texture.Width());
    glPixelStorei(GL_UNPACK_ALIGNMENT, coverage ? 1 : 4);
    // The rectangle is a window into a wider image, so GL must step a whole image row between its
    // lines. In a coverage texture 512 wide, a rectangle at (8, 2) starts at byte 2 * 512 + 8 =
    // 1032.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, texture.Width());
    glTexSubImage2D(GL_TEXTURE_2D, 0, changed.x, changed.y, changed.width, changed.height, format, GL_UNSIGNED_BYTE,
                    pixels + (static_cast<std::size_t>(changed.y) * width + static_cast<std::size_t>(changed.x)) *
                                 pixelBytes);
    // The row length is context state, not the texture's. The full uploads count on it being 0,
    // which means rows as long as the upload is wide.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    return;
  }
  if (texture.PixelsLetGo()) {
    // Only a renderer other than the one that uploaded it gets here: it has the size, not the pixels.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, texture.Width(), texture.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  } else if (coverage) {
    // Rows of one-byte pixels need not be a multiple of 4 long: at an alignment of 4, a row 5 wide
    // would be read as 8 bytes and the image would shear.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, texture.Width(), texture.Height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                 texture.Coverage().data());
    // Keeps the texture complete with its single level even when SetTextureParameters picks a
    // mipmap filter for it, as it does for a Linear coverage texture. An incomplete texture
    // samples as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
  } else {
    gles::UploadTexture(texture.Pixels(), mipmaps);
  }
  SetTextureParameters(texture);
}

}  // namespace

// Null, with the reason in `error`, when Init fails. The GL context must be current before the
// call.
std::unique_ptr<GlesRenderer> GlesRenderer::Create(std::string& error) {
  std::unique_ptr<GlesRenderer> r(new GlesRenderer());
  if (!r->Init(error)) return nullptr;
  return r;
}

bool GlesRenderer::Init(std::string& error) {
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  // The character after the ten of the prefix is the major version: "OpenGL ES 3.2" has '3' at
  // index 10. A desktop GL string lacks the prefix and is turned down.
  if (version == nullptr || std::strncmp(version, "OpenGL ES ", 10) != 0 || version[10] < '3') {
    error = std::string("an OpenGL ES 3.0 context is needed, the current one is ") +
            (version != nullptr ? version : "none");
    return false;
  }
  // k is both the index and the choice: bit 0 says textured, the rest is the lighting, so k = 3 is
  // a textured program with lighting 2. MeshProgramFor forms the same index, and DrawProgram's
  // mesh values must run in this order too, because WarmDraw and DrawBatchList convert between
  // them with a plain cast.
  for (int k = 0; k < 4; ++k) {
    if (!BuildMeshProgram(meshPrograms_[k], (k & 1) != 0, static_cast<MeshLighting>(k & ~1), error)) return false;
  }
  if (!pictureCopy_.Init(error)) return false;
  // The sky is handed pictureCopy_, so that is set up first.
  if (!sky_.Init(pictureCopy_, error)) return false;
  if (!layerCache_.Init(error)) return false;
  if (!layer_.Build(gles::kLayerVertex, gles::kLayerFragment, "2D layer", error)) return false;
  if (!layerPlain_.Build(gles::kLayerVertex, gles::kLayerPlainFragment, "2D layer, plain colour", error)) return false;

  lu_ = {layer_.Uniform("uTargetSize"), layer_.Uniform("uTexture")};
  plainTargetSize_ = layerPlain_.Uniform("uTargetSize");
  // Every program is linked: the GLSL compiler's built-in function library (megabytes) can go.
  glReleaseShaderCompiler();
  layer_.Use();
  // A sampler's unit is stored in the program, so setting it once is enough: draws then just bind
  // their texture to GL_TEXTURE0.
  glUniform1i(lu_.texture, 0);

  // One white texel for draws without a texture: TextureFor returns it for null, and untextured
  // warm-up draws bind it.
  const std::uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

  glGenBuffers(1, &instanceBuffer_);
  MeshData triangle = MakePlane(glm::vec2(0.1f));
  // Keeps the plane's first triangle alone: a warm-up draw is there for its state, not its shape.
  triangle.indices.resize(3);
  warmMesh_ = Mesh::Create(std::move(triangle));
  warmTarget_.Create();

  glGenVertexArrays(1, &layerVao_);
  glGenBuffers(1, &layerVertices_);
  glGenBuffers(1, &layerIndices_);
  glBindVertexArray(layerVao_);
  glBindBuffer(GL_ARRAY_BUFFER, layerVertices_);
  constexpr GLsizei stride = kLayerFloatsPerVertex * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, Offset(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, Offset(2 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, Offset(4 * sizeof(float)));
  // The element buffer's binding is part of the vertex array, unlike GL_ARRAY_BUFFER's. That lets
  // CoverLayerQuads fill layerIndices_ with nothing but layerVao_ bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, layerIndices_);
  glBindVertexArray(0);

  // GL holds an error until it is read, so one check at the end covers the calls above.
  if (const GLenum e = glGetError(); e != GL_NO_ERROR) {
    error = "GL error " + std::to_string(e) + " while setting up the renderer";
    return false;
  }
  return true;
}

bool GlesRenderer::BuildMeshProgram(MeshProgram& p, bool textured, MeshLighting lighting, std::string& error) {
  const char* lit = lighting == kPerVertex ? gles::kVertexLitDefine : "";
  // Both stages get the same lighting define, since what the vertex stage hands over has to match
  // what the fragment stage takes in.
  const std::string vertex = gles::Source({lit, gles::kMeshVertex});
  const std::string fragment = gles::Source({textured ? gles::kTexturedDefine : "", lit, gles::kMeshFragment});
  const std::string name = std::string(textured ? "textured mesh" : "mesh") +
                           (lighting == kPerVertex ? " lit per vertex" : "");
  if (!p.program.Build(vertex.c_str(), fragment.c_str(), name, error)) return false;
  gles::Program& g = p.program;
  // Filled by position: this order has to follow the fields of MeshUniforms, and a uniform added
  // in the middle of one must go to the same place in the other.
  p.u = {g.Uniform("uViewProjection"), g.Uniform("uBaseColor"),      g.Uniform("uEmissive"),
         g.Uniform("uTexture"),        g.Uniform("uToLight"),        g.Uniform("uLightColor"),
         g.Uniform("uAmbient"),        g.Uniform("uCameraPosition"), g.Uniform("uFogColor"),
         g.Uniform("uFog"),            g.Uniform("uRim"),            g.Uniform("uRimDirection")};
  g.Use();
  glUniform1i(p.u.texture, 0);
  return true;
}

// Lights at the vertices when the triangles have one normal each (MeshFor sets `flat`) and the
// material has no rim light; otherwise at the pixels. The sum is the index Init built the programs
// under, so a textured flat mesh without rim takes kPerVertex + 1.
const GlesRenderer::MeshProgram& GlesRenderer::MeshProgramFor(const Material& m, const GpuMesh& mesh) const {
  const MeshLighting lighting = mesh.flat && m.rim == glm::vec3(0.0f) ? kPerVertex : kPerPixel;
  return meshPrograms_[(m.texture ? 1 : 0) + lighting];
}

void GlesRenderer::SetViewUniforms(const MeshProgram& p, const SceneView& view) {
  const MeshUniforms& u = p.u;
  p.program.Use();
  // From view_ and not `view`: DrawScene has put the real target's size into view_'s camera, and
  // the projection must match it.
  const glm::mat4 vp = view_.camera.ViewProjection();
  glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, glm::value_ptr(vp));
  // The light's direction points away from the light and the shaders want the way towards it. It
  // must not be zero, as normalising divides by its length.
  const glm::vec3 toLight = -glm::normalize(view.light.direction);
  glUniform3fv(u.toLight, 1, glm::value_ptr(toLight));
  const glm::vec3 lightColor = view.light.color * view.light.intensity;
  glUniform3fv(u.lightColor, 1, glm::value_ptr(lightColor));
  glUniform3fv(u.ambient, 1, glm::value_ptr(view.light.ambient));
  glUniform3fv(u.cameraPosition, 1, glm::value_ptr(view.camera.position));
  glUniform3fv(u.fogColor, 1, glm::value_ptr(view.fog.color));
  const glm::vec3 rimDirection = glm::normalize(view.sky.planet.direction);
  glUniform3fv(u.rimDirection, 1, glm::value_ptr(rimDirection));
}

// The context must still be current. Copies go whether or not their owners live on, and a slot of
// warmTextures_ that WarmTexture never filled is 0.
GlesRenderer::~GlesRenderer() {
  for (auto& [id, m] : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vertices);
    glDeleteBuffers(1, &m.indices);
  }
  for (auto& [id, t] : textures_) glDeleteTextures(1, &t.id);
  glDeleteTextures(1, &white_);
  glDeleteBuffers(1, &instanceBuffer_);
  for (const GLuint t : warmTextures_) {
    if (t != 0) glDeleteTextures(1, &t);
  }
  glDeleteVertexArrays(1, &layerVao_);
  glDeleteBuffers(1, &layerVertices_);
  glDeleteBuffers(1, &layerIndices_);
}

// Spreads the warm-up over the coming frames: BeginFrame draws from the list and EndFrame counts
// down. `maxFrames` is a guide, not a hard limit: the warm-up ends early after a frame that
// finished its work, and goes on while listed states remain. A negative count is taken as 0.
void GlesRenderer::WarmUp(int maxFrames) {
  warmFrames_ = std::max(0, maxFrames);
  warmSkyStrips_ = 0;
  ListStatesToWarm();
}

// Draws the whole list in one go, without the time limit, for a moment when nothing is on screen
// yet. It fills current_ itself because no BeginFrame has run and WarmDraw takes the target's size
// from there. The clear at the end wipes the pixel the draws went to.
void GlesRenderer::WarmBeforeFirstFrame(glm::ivec2 targetSize) {
  current_ = FrameStats{};
  current_.targetSize = glm::max(targetSize, glm::ivec2(1));
  ListStatesToWarm();
  for (const DrawState& s : statesToWarm_) WarmDraw(s);
  statesToWarm_.clear();
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Must describe the textures gles::RenderTexture makes: RGBA8, nearest, clamped, at the target's
// size. If one side changes alone, the warm-up prepares a state the real draws don't use.
int GlesRenderer::RenderTextureKind() const {
  return Texture::KindOf(TextureFormat::Rgba8, TextureFilter::Nearest, TextureWrap::Clamp, current_.targetSize.x,
                         current_.targetSize.y);
}

// Lists the states that real draws are expected to reach, less those drawStates_ has seen. The
// entries mirror the Drew calls in DrawScene, DrawBatchList, HoldOutPlannedQuads and DrawLayer: a
// new state there needs its line here, or its first real draw may stall on a compile.
void GlesRenderer::ListStatesToWarm() {
  statesToWarm_.clear();
  const auto want = [&](DrawProgram program, DrawTarget target, DrawBlend blend, DrawDepth depth, int texture) {
    const DrawState s{program, target, blend, depth, texture};
    if (!drawStates_.Seen(s)) statesToWarm_.push_back(s);
  };
  std::vector<int> kinds;
  const std::uint64_t made = Texture::KindsMade();
  // `made` has one bit per kind: a value of 5 (binary 101) lists kinds 0 and 2. Kinds without a
  // texture so far are left out.
  for (int k = 0; k < Texture::kKinds; ++k) {
    if ((made >> k & 1) != 0) kinds.push_back(k);
  }
  constexpr DrawTarget kWindow = DrawTarget::Window, kPicture = DrawTarget::Texture;
  constexpr DrawBlend kOff = DrawBlend::Off, kAlpha = DrawBlend::Alpha;
  for (const DrawProgram p : {DrawProgram::Mesh, DrawProgram::MeshPerVertex}) {
    want(p, kWindow, kOff, DrawDepth::TestAndWrite, kNoTexture);
    want(p, kWindow, kAlpha, DrawDepth::Test, kNoTexture);
  }
  for (const int kind : kinds) {
    for (const DrawProgram p : {DrawProgram::MeshTextured, DrawProgram::MeshTexturedPerVertex}) {
      want(p, kWindow, kOff, DrawDepth::TestAndWrite, kind);
      want(p, kWindow, kAlpha, DrawDepth::Test, kind);
    }
    want(DrawProgram::Layer, kWindow, kAlpha, DrawDepth::None, kind);
    want(DrawProgram::Layer, kPicture, kAlpha, DrawDepth::None, kind);
  }
  for (const DrawTarget target : {kWindow, kPicture}) {
    want(DrawProgram::LayerPlain, target, kAlpha, DrawDepth::None, kNoTexture);
    want(DrawProgram::LayerPlain, target, kOff, DrawDepth::None, kNoTexture);
  }
  want(DrawProgram::LayerPlain, kWindow, kOff, DrawDepth::HoldOut, kNoTexture);
  want(DrawProgram::LayerPicture, kWindow, DrawBlend::Premultiplied, DrawDepth::None, RenderTextureKind());
  want(DrawProgram::Sky, kPicture, kOff, DrawDepth::None, kNoTexture);
  want(DrawProgram::PictureCopy, kWindow, kOff, DrawDepth::Test, RenderTextureKind());
}

// Takes states from the front until the frame's time is gone, but at least one, so the list
// shrinks even when a single compile uses up the whole allowance. What is left stays for the next
// frame and keeps the warm-up from ending.
void GlesRenderer::WarmListedStates() {
  std::size_t done = 0;
  while (done < statesToWarm_.size() && (done == 0 || WarmDrawFits())) WarmDraw(statesToWarm_[done++]);
  statesToWarm_.erase(statesToWarm_.begin(), statesToWarm_.begin() + static_cast<std::ptrdiff_t>(done));
  if (!statesToWarm_.empty()) warmFrameDone_ = false;
}

// Makes one small texture per kind on first request and keeps it for later draws. `kind` indexes
// warmTextures_ directly, so it must be a real kind and not kNoTexture. A texture made earlier is
// returned without being bound.
GLuint GlesRenderer::WarmTexture(int kind) {
  GLuint& t = warmTextures_[kind];
  if (t != 0) return t;
  const std::shared_ptr<Texture> sample = Texture::SampleOfKind(kind);
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  UploadPixels(*sample, 0);
  return t;
}

// Puts the context into the state `s` names, draws one small thing with it, then sets back what
// later code counts on: colour and depth writes, depth function, window framebuffer, viewport and
// no scissor. Blending and culling stay as the draw left them.
void GlesRenderer::WarmDraw(const DrawState& s) {
  if (s.target == DrawTarget::Texture) {
    // One pixel of storage is enough, since the scissor lets no more through.
    warmTarget_.Bind(glm::ivec2(1));
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, current_.targetSize.x, current_.targetSize.y);
  }
  AimWarmDraws();
  glDisable(GL_CULL_FACE);
  if (s.blend == DrawBlend::Off) {
    glDisable(GL_BLEND);
  } else {
    glEnable(GL_BLEND);
    if (s.blend == DrawBlend::Alpha) {
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else {
      glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
  }
  if (s.depth == DrawDepth::None) {
    glDisable(GL_DEPTH_TEST);
  } else {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(s.depth == DrawDepth::HoldOut ? GL_ALWAYS : GL_LEQUAL);
    glDepthMask(s.depth == DrawDepth::Test ? GL_FALSE : GL_TRUE);
  }
  if (s.depth == DrawDepth::HoldOut) glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, s.texture != kNoTexture ? WarmTexture(s.texture) : white_);
  switch (s.program) {
    case DrawProgram::Mesh:
    case DrawProgram::MeshTextured:
    case DrawProgram::MeshPerVertex:
    case DrawProgram::MeshTexturedPerVertex: {
      // DrawProgram's mesh values double as indices into meshPrograms_.
      meshPrograms_[static_cast<int>(s.program)].program.Use();
      glEnable(GL_CULL_FACE);
      glCullFace(GL_BACK);
      glFrontFace(GL_CW);
      // MeshFor leaves the mesh's vertex array bound, and the draw below reads from it.
      const GpuMesh& g = MeshFor(*warmMesh_);
      const glm::mat4 identity(1.0f);
      UploadInstances(&identity, 1);
      glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, Offset(0), 1);
      break;
    }
    case DrawProgram::Layer:
    case DrawProgram::LayerPlain: {
      const gles::Program& program = s.program == DrawProgram::Layer ? layer_ : layerPlain_;
      program.Use();
      Layer2DCommand quad;
      quad.quad.corners = {glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(1, 1), glm::vec2(0, 1)};
      layerData_.clear();
      AppendLayerVertices(quad, layerData_);
      BindLayerQuads(layerData_, 1);
      glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, Offset(0));
      break;
    }
    case DrawProgram::LayerPicture:
      layerCache_.WarmComposite(current_.targetSize, WarmTexture(s.texture));
      break;
    case DrawProgram::Sky:
      sky_.WarmDraw();
      break;
    case DrawProgram::PictureCopy:
      pictureCopy_.Draw(WarmTexture(s.texture));
      break;
  }
  glBindVertexArray(0);
  // The masks hold back glClear as well as draws: with colour left off after a hold-out state, the
  // next clear of the window would change nothing.
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LEQUAL);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, current_.targetSize.x, current_.targetSize.y);
  glDisable(GL_SCISSOR_TEST);
  drawStates_.Drew(s, true);
}

// True outside a warm-up, so a shown frame is not cut short. Once the time is used up it also
// marks the frame unfinished, so that EndFrame counts the warm-up down instead of ending it.
bool GlesRenderer::WarmDrawFits() {
  if (!Warming()) return true;
  if (std::chrono::steady_clock::now() - frameStart_ < kWarmDrawTime) return true;
  warmFrameDone_ = false;
  return false;
}

// Sends the output to the bottom left pixel. The draws still pass through the whole pipeline, so
// the driver has to prepare their state, at next to no cost in pixels.
void GlesRenderer::AimWarmDraws() const {
  glEnable(GL_SCISSOR_TEST);
  glScissor(0, 0, 1, 1);
}

void GlesRenderer::BeginFrame(glm::ivec2 targetSize) {
  plannedOpaque_.clear();
  plannedOpaqueQuads_ = 0;
  // A start time left in frameBegan_ is used once and then dropped: work done before BeginFrame
  // then counts against the warm-up's time too.
  frameStart_ = frameBegan_.value_or(std::chrono::steady_clock::now());
  frameBegan_.reset();
  // Taken as finished until a step of this frame runs out of time, leaves states on the list or
  // finds the sky not ready.
  warmFrameDone_ = true;
  current_ = FrameStats{};
  current_.targetSize = glm::max(targetSize, glm::ivec2(1));
  glViewport(0, 0, current_.targetSize.x, current_.targetSize.y);
  if (Warming()) WarmListedStates();
}

// Finds the mesh's GL copy, or uploads it when its id is new, and leaves its vertex array bound
// either way; the draws rely on that. The data is read once per id, so later changes to a mesh are
// not sent.
GlesRenderer::GpuMesh& GlesRenderer::MeshFor(const Mesh& mesh) {
  auto it = meshes_.find(mesh.Id());
  if (it != meshes_.end()) {
    glBindVertexArray(it->second.vao);
    return it->second;
  }
  GpuMesh g;
  // A weak reference, so the copy here doesn't keep the mesh alive; ReleaseUnowned deletes it once
  // the owner is gone.
  g.owner = mesh.Weak();
  const MeshData& d = mesh.Data();
  glGenVertexArrays(1, &g.vao);
  glBindVertexArray(g.vao);
  glGenBuffers(1, &g.vertices);
  glBindBuffer(GL_ARRAY_BUFFER, g.vertices);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(d.vertices.size() * sizeof(Vertex)),
               d.vertices.data(), GL_STATIC_DRAW);
  constexpr GLsizei stride = sizeof(Vertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, color)));
  // The model matrices are always at the start of the instance buffer: a vertex array whose pointers
  // change between draws is one the GL may stop merging into one binding, and llvmpipe then builds
  // the vertex program again for the new layout, mid-run.
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  // A matrix attribute fills four locations, one per column, 16 bytes apart. A divisor of 1 moves
  // on per instance instead of per vertex.
  for (GLuint c = 0; c < 4; ++c) {
    glEnableVertexAttribArray(kInstanceAttribute + c);
    glVertexAttribDivisor(kInstanceAttribute + c, 1);
    glVertexAttribPointer(kInstanceAttribute + c, 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4),
                          Offset(c * sizeof(glm::vec4)));
  }
  glGenBuffers(1, &g.indices);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.indices);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(d.indices.size() * sizeof(std::uint32_t)),
               d.indices.data(), GL_STATIC_DRAW);
  g.indexCount = static_cast<GLsizei>(d.indices.size());
  // Flat means that the three corners of a triangle have exactly equal normals, for the whole
  // mesh; the loop stops at the first triangle that differs. The i + 2 bound skips an incomplete
  // triangle at the end, and a mesh with no triangle counts as flat.
  g.flat = true;
  for (std::size_t i = 0; g.flat && i + 2 < d.indices.size(); i += 3) {
    const glm::vec3& n = d.vertices[d.indices[i]].normal;
    g.flat = d.vertices[d.indices[i + 1]].normal == n && d.vertices[d.indices[i + 2]].normal == n;
  }
  return meshes_.emplace(mesh.Id(), g).first->second;
}

// Leaves a texture that was never sent alone: that one waits for its first draw.
void GlesRenderer::SendIfChanged(const Texture& texture) {
  const auto it = textures_.find(texture.Id());
  if (it != textures_.end() && it->second.version != texture.Version()) TextureFor(&texture);
}

// Gives the GL name for a texture, sending its pixels when it is new here or its version has moved
// on. It binds the texture only when it uploads, so callers bind the name they get back.
GLuint GlesRenderer::TextureFor(const Texture* texture) {
  if (texture == nullptr) return white_;
  GpuTexture& g = textures_[texture->Id()];
  if (g.id != 0 && g.version == texture->Version()) return g.id;
  if (g.id == 0) {
    glGenTextures(1, &g.id);
    g.owner = texture->Weak();
  }
  glBindTexture(GL_TEXTURE_2D, g.id);
  // g.version is still the version last sent, from which UploadPixels works out the changed
  // rectangle. It moves on only after the upload.
  UploadPixels(*texture, g.version);
  g.version = texture->Version();
  texture->MarkUploaded();
  return g.id;
}

// Order matters: the sky's texture is prepared and the window cleared, then planned quads are held
// out in the depth buffer, opaque batches drawn, the sky copied in, and transparent batches
// blended on top. With the sky after the opaque batches, the depth test spares the pixels they
// cover, and transparent surfaces find it already behind them.
void GlesRenderer::DrawScene(const SceneView& view, std::span<const DrawItem> items) {
  view_ = view;
  view_.camera.viewportSize = glm::vec2(current_.targetSize);
  bool skyRendered = false;
  if (view.sky.enabled && !Warming()) {
    skyRendered = sky_.Prepare(view_.camera, view.sky, current_.targetSize);
  } else if (view.sky.enabled) {
    // The first strip is one row, so that the sky's program compiles in a frame of its own.
    const int rows = warmSkyStrips_++ == 0 ? 1 : (current_.targetSize.y + kWarmSkyStrips - 1) / kWarmSkyStrips;
    // For a target 1080 high the first warming call asks for 1 row and later ones for (1080 + 5) /
    // 6 = 180. Rounding up means six such strips cover a height that 6 doesn't divide.
    skyRendered = sky_.Prepare(view_.camera, view.sky, current_.targetSize, rows);
    warmFrameDone_ = warmFrameDone_ && sky_.Ready();
  }
  if (skyRendered) drawStates_.Drew({DrawProgram::Sky, DrawTarget::Texture}, Warming());
  // glClear obeys the scissor box and the depth mask, so both are opened first.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  // With a sky enabled, its horizon colour is what shows behind the scene while the sky isn't
  // ready and drawSky returns without drawing.
  const glm::vec4 clear = view.sky.enabled ? glm::vec4(view.sky.horizonColor, 1.0f) : view.clearColor;
  glClearColor(clear.r, clear.g, clear.b, clear.a);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (Warming()) {
    AimWarmDraws();
  } else {
    HoldOutPlannedQuads();
  }

  current_.culled += BuildBatches(items, view.camera.position, view_.camera.ViewProjection(), batches_);
  const auto drawSky = [&] {
    if (!view.sky.enabled || !sky_.Ready()) return;
    sky_.Draw(current_);
    drawStates_.Drew(
        {DrawProgram::PictureCopy, DrawTarget::Window, DrawBlend::Off, DrawDepth::Test, RenderTextureKind()},
        Warming());
  };
  if (batches_.models.empty()) {
    drawSky();
    return;
  }

  // Uniform values belong to a program, so the whole set gets the view now and DrawBatchList can
  // switch programs without sending it again.
  for (const MeshProgram& p : meshPrograms_) SetViewUniforms(p, view);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // Our frame is left-handed and the projection keeps it unmirrored on screen, so the faces that point
  // at the camera (cross product towards it) arrive clockwise.
  glFrontFace(GL_CW);
  glDisable(GL_BLEND);
  DrawBatchList(batches_.opaque, false);
  if (view.sky.enabled) {
    drawSky();
    glEnable(GL_CULL_FACE);
  }
  glEnable(GL_BLEND);
  // Alpha has its own factors so that it adds up as coverage. Over an opaque pixel, an alpha of
  // 0.25 gives 0.25 + 0.75 = 1; with GL_SRC_ALPHA for alpha too it would be 0.0625 + 0.75 =
  // 0.8125.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Transparent surfaces are tested against the depth but don't write it, or one of them would cut
  // out another drawn after it. Writes must come back on afterwards.
  glDepthMask(GL_FALSE);
  DrawBatchList(batches_.transparent, true);
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
  glDisable(GL_SCISSOR_TEST);
}

// Draws batches in the order given and skips program and material calls that would repeat the last
// ones. Materials are compared by address, so two with equal contents are still sent separately.
void GlesRenderer::DrawBatchList(const std::vector<DrawBatch>& batches, bool transparent) {
  const Material* bound = nullptr;
  const MeshProgram* program = nullptr;
  for (const DrawBatch& b : batches) {
    if (!WarmDrawFits()) break;
    const Material& m = *b.material;
    const GpuMesh& g = MeshFor(*b.mesh);
    const MeshProgram* wanted = &MeshProgramFor(m, g);
    if (wanted != program) {
      program = wanted;
      program->program.Use();
      bound = nullptr;  // the material's uniforms are the program's own
    }
    if (&m != bound) {
      bound = &m;
      const MeshUniforms& u = program->u;
      glUniform4fv(u.baseColor, 1, glm::value_ptr(m.baseColor));
      glUniform3fv(u.emissive, 1, glm::value_ptr(m.emissive));
      glUniform3fv(u.rim, 1, glm::value_ptr(m.rim));
      const Fog& f = view_.fog;
      const bool fog = f.enabled && m.fog;
      // Sends start, scale and an on/off switch: fog from 20 to 120 gives 20, 1 / 100 = 0.01 and
      // 1. The floor of 1e-3 keeps equal start and end from dividing by zero.
      glUniform3f(u.fog, f.start, 1.0f / std::max(f.end - f.start, 1e-3f), fog ? 1.0f : 0.0f);
      if (m.texture) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, TextureFor(m.texture.get()));
      }
    }
    UploadInstances(batches_.models.data() + b.firstInstance, b.instanceCount);
    glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, Offset(0),
                            static_cast<GLsizei>(b.instanceCount));
    // The program's place in meshPrograms_ is its DrawProgram value.
    drawStates_.Drew({static_cast<DrawProgram>(program - meshPrograms_), DrawTarget::Window,
                      transparent ? DrawBlend::Alpha : DrawBlend::Off,
                      transparent ? DrawDepth::Test : DrawDepth::TestAndWrite,
                      m.texture ? m.texture->Kind() : kNoTexture},
                     Warming());
    ++current_.drawCalls;
    ++current_.sceneBatches;
    current_.instances += static_cast<int>(b.instanceCount);
    if (program == &meshPrograms_[kPerVertex] || program == &meshPrograms_[kPerVertex + 1])
      current_.litPerVertex += static_cast<int>(b.instanceCount);
    current_.triangles += static_cast<long long>(g.indexCount / 3) * b.instanceCount;
  }
}

// Puts the matrices at the start of the one shared buffer, where MeshFor aimed the attributes.
// Room grows at least twofold: with room for 100, a batch of 120 makes it 200. New storage keeps
// the buffer's name, so vertex arrays made earlier stay valid.
void GlesRenderer::UploadInstances(const glm::mat4* models, std::size_t count) {
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  if (instanceRoom_ < count) {
    instanceRoom_ = std::max(count, instanceRoom_ * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceRoom_ * sizeof(glm::mat4)), nullptr, GL_STREAM_DRAW);
  }
  // Overwrites the last batch's matrices. GL keeps commands in order, so draws already issued
  // still see their own.
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(count * sizeof(glm::mat4)), models);
}

// Appends 4 vertices of 8 floats, 32 per quad, in the layout Init's attribute pointers describe; a
// change to one needs the other and kLayerFloatsPerVertex changed too.
void GlesRenderer::AppendLayerVertices(const Layer2DCommand& c, std::vector<float>& out) {
  for (int k = 0; k < 4; ++k) {
    const glm::vec2 p = c.quad.corners[static_cast<std::size_t>(k)];
    const glm::vec2 uv = c.quad.uvs[static_cast<std::size_t>(k)];
    const glm::vec4 col = c.quad.color;
    out.insert(out.end(), {p.x, p.y, uv.x, uv.y, col.r, col.g, col.b, col.a});
  }
}

// The vertex array is bound first because CoverLayerQuads writes to the element buffer through it.
// It stays bound for the caller's draw.
void GlesRenderer::BindLayerQuads(const std::vector<float>& vertices, std::size_t quads) {
  glBindVertexArray(layerVao_);
  CoverLayerQuads(quads);
  glBindBuffer(GL_ARRAY_BUFFER, layerVertices_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
               GL_STREAM_DRAW);
}

// Makes sure the index buffer reaches `quads` quads. The pattern depends on the quad's number
// alone, so it is written again only to grow: quad 2 has vertices 8 to 11 and indices 8, 9, 10, 8,
// 10, 11.
void GlesRenderer::CoverLayerQuads(std::size_t quads) {
  if (layerIndexQuads_ >= quads) return;
  layerIndexQuads_ = std::max<std::size_t>(quads, layerIndexQuads_ * 2);
  std::vector<std::uint32_t> idx;
  idx.reserve(layerIndexQuads_ * 6);
  for (std::uint32_t q = 0; q < layerIndexQuads_; ++q) {
    const std::uint32_t v = q * 4;
    idx.insert(idx.end(), {v, v + 1, v + 2, v, v + 2, v + 3});
  }
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(std::uint32_t)), idx.data(),
               GL_STATIC_DRAW);
}

// Belongs between BeginFrame, which empties the plan, and DrawScene, which uses it. Give it the
// layer DrawLayer will draw: the scene is left out under the planned quads, and without them the
// clear colour would show there.
void GlesRenderer::PlanLayer(const Layer2D& layer) {
  plannedOpaque_.clear();
  plannedOpaqueQuads_ = 0;
  // A texture the driver holds that changed since it was sent (the glyph atlas gaining glyphs, an item
  // picture painted) is sent again now, before the frame's first draw. Sent at its first draw, in the
  // middle of the frame, it waits for llvmpipe to rasterise the draws queued so far (5-12 ms for a few
  // glyphs of the atlas): the update is held until no queued draw may still read the texture.
  const Texture* sent = nullptr;
  for (const Layer2DCommand& c : layer.Commands()) {
    // Skips a repeat with no other texture in between; one that comes back later is asked about
    // again and found up to date.
    if (c.quad.texture == nullptr || c.quad.texture == sent) continue;
    sent = c.quad.texture;
    SendIfChanged(*sent);
  }
  for (const Layer2DCommand& c : layer.Commands()) {
    // A clipped quad shows only in part, and the hold-out draws without a scissor, so it would
    // hide too much of the scene.
    if (!Opaque(c) || c.clip >= 0) continue;
    AppendLayerVertices(c, plannedOpaque_);
    ++plannedOpaqueQuads_;
  }
}

void GlesRenderer::HoldOutPlannedQuads() {
  if (plannedOpaqueQuads_ == 0) return;
  // The quads' own triangles, so exactly their pixels: an opaque plain quad is drawn without blending,
  // and what is under it never shows. At depth 0 every 3D draw there fails the depth test.
  BindLayerQuads(plannedOpaque_, static_cast<std::size_t>(plannedOpaqueQuads_));
  layerPlain_.Use();
  glUniform2f(plainTargetSize_, static_cast<float>(current_.targetSize.x), static_cast<float>(current_.targetSize.y));
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  // GL writes no depth while the test is off, so it is turned on with a function that lets
  // everything pass. Depth writes themselves were turned on by DrawScene before its clear.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_ALWAYS);
  // A range of 0 to 0 puts the fragments at depth 0 whatever z the shader gives. It must be
  // widened again below, or the scene would be flattened onto the near plane too.
  glDepthRangef(0.0f, 0.0f);
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  glDrawElements(GL_TRIANGLES, plannedOpaqueQuads_ * 6, GL_UNSIGNED_INT, Offset(0));
  drawStates_.Drew({DrawProgram::LayerPlain, DrawTarget::Window, DrawBlend::Off, DrawDepth::HoldOut}, Warming());
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthRangef(0.0f, 1.0f);
  glDepthFunc(GL_LEQUAL);
  glBindVertexArray(0);
  ++current_.drawCalls;
  current_.sceneHiddenQuads += plannedOpaqueQuads_;
}

// Draws the quads to the window, or goes through the layer's picture when layerCache_ finds the
// layer unchanged. Composite skips the quads altogether; Fill draws them into the picture and
// blends it over the window in the same frame. Otherwise the quads go out in layer order, in runs
// that share texture, clip and blending.
void GlesRenderer::DrawLayer(const Layer2D& layer) {
  const auto& cmds = layer.Commands();
  if (cmds.empty()) return;
  layerData_.clear();
  layerData_.reserve(cmds.size() * 4 * kLayerFloatsPerVertex);
  for (const Layer2DCommand& c : cmds) AppendLayerVertices(c, layerData_);
  current_.quads += static_cast<int>(cmds.size());
  // Warming frames show none of it: the picture is left alone.
  const GlesLayerCache::Use use =
      Warming() ? GlesLayerCache::Use::Direct : layerCache_.Decide(layer, layerData_, current_.targetSize);
  const DrawState composite{DrawProgram::LayerPicture, DrawTarget::Window, DrawBlend::Premultiplied, DrawDepth::None,
                            RenderTextureKind()};
  if (use == GlesLayerCache::Use::Composite) {
    layerCache_.Composite();
    drawStates_.Drew(composite, Warming());
    ++current_.drawCalls;
    ++current_.layerRuns;
    return;
  }

  // Hidden quads are uploaded as well, so that a command's number is also its quad's place in the
  // buffers.
  BindLayerQuads(layerData_, cmds.size());

  const auto targetW = static_cast<float>(current_.targetSize.x);
  const auto targetH = static_cast<float>(current_.targetSize.y);
  layerPlain_.Use();
  glUniform2f(plainTargetSize_, targetW, targetH);
  layer_.Use();
  glUniform2f(lu_.targetSize, targetW, targetH);
  // Matches the program left in use just above, so the loop below switches only when a run needs
  // the other one.
  const gles::Program* program = &layer_;
  if (use == GlesLayerCache::Use::Fill) layerCache_.BeginFill();
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glActiveTexture(GL_TEXTURE0);
  // What lies under a quad that covers the whole target in opaque colour (a full-screen card) is
  // never seen: it is left out.
  std::uint32_t shown = 0;
  // Searched from the top, as the last covering quad hides the most. If that is command 6 of 10,
  // drawing starts at 6, the covering quad itself; without one, `shown` stays 0.
  for (std::size_t i = cmds.size(); i-- > 0;) {
    if (CoversTarget(cmds[i], glm::vec2(current_.targetSize))) {
      shown = static_cast<std::uint32_t>(i);
      break;
    }
  }
  SplitRuns(layer, runs_);
  // Opaque plain quads need no blend, which reads every pixel under them: runs of plain quads are cut
  // where their opacity changes, and the opaque ones drawn with blending off (the same pixels).
  splitRuns_.clear();
  for (const Layer2DRun& run : runs_) {
    const std::uint32_t end = run.first + run.count;
    // Cuts off the hidden start of a run: commands 4 to 8 with `shown` at 6 leave 3 quads from 6.
    // A run wholly below `shown` is dropped by the next line.
    std::uint32_t first = std::max(run.first, shown);
    if (first >= end) continue;
    if (cmds[first].quad.texture != nullptr) {
      splitRuns_.push_back({first, end - first});
      continue;
    }
    // i goes one past the last quad so that the final stretch is closed here too; testing i == end
    // first keeps cmds[end] from being read. Opaque, opaque, translucent from command 0 becomes
    // {0, 2} and {2, 1}.
    for (std::uint32_t i = first + 1; i <= end; ++i) {
      if (i == end || Opaque(cmds[i]) != Opaque(cmds[first])) {
        splitRuns_.push_back({first, i - first});
        first = i;
      }
    }
  }
  // Follows the GL_BLEND state, which was enabled above, so the switch is called only on a change.
  bool blending = true;
  for (const Layer2DRun& run : splitRuns_) {
    if (!WarmDrawFits()) break;
    const Layer2DCommand& head = cmds[run.first];
    const bool blend = !Opaque(head);
    if (blend != blending) {
      blending = blend;
      if (blend) {
        glEnable(GL_BLEND);
      } else {
        glDisable(GL_BLEND);
      }
    }
    // Plain colour needs no texture fetch: the cheaper program for the same pixels.
    const gles::Program* wanted = head.quad.texture != nullptr ? &layer_ : &layerPlain_;
    if (wanted != program) {
      program = wanted;
      program->Use();
    }
    if (head.quad.texture != nullptr) glBindTexture(GL_TEXTURE_2D, TextureFor(head.quad.texture));
    if (Warming()) {
      AimWarmDraws();
    } else if (head.clip >= 0) {
      const Rect& r = layer.Clips()[static_cast<std::size_t>(head.clip)];
      // The clip is rounded outwards so that pixels it covers in part are kept: from x 10.4 to
      // 20.2 the scissor starts at 10 and is 21 - 10 = 11 wide.
      const auto x0 = static_cast<GLint>(std::floor(r.x));
      const auto y0 = static_cast<GLint>(std::floor(r.y));
      glEnable(GL_SCISSOR_TEST);
      glScissor(x0, y0, static_cast<GLsizei>(std::ceil(r.Right())) - x0,
                static_cast<GLsizei>(std::ceil(r.Top())) - y0);
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    // Six indices of 4 bytes per quad: a run of 2 quads from command 3 draws 12 indices from byte
    // 3 * 6 * 4 = 72.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.count * 6), GL_UNSIGNED_INT,
                   Offset(static_cast<std::size_t>(run.first) * 6 * sizeof(std::uint32_t)));
    drawStates_.Drew({head.quad.texture != nullptr ? DrawProgram::Layer : DrawProgram::LayerPlain,
                      use == GlesLayerCache::Use::Fill ? DrawTarget::Texture : DrawTarget::Window,
                      blend ? DrawBlend::Alpha : DrawBlend::Off, DrawDepth::None,
                      head.quad.texture != nullptr ? head.quad.texture->Kind() : kNoTexture},
                     Warming());
    ++current_.drawCalls;
    ++current_.layerRuns;
  }
  // The last run's clip must not cut the composite below or the draws of the next frame.
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_BLEND);
  glBindVertexArray(0);
  if (use == GlesLayerCache::Use::Fill) {
    // EndFill binds the window again, which is where the composite has to go.
    layerCache_.EndFill();
    layerCache_.Composite();
    drawStates_.Drew(composite, Warming());
    ++current_.drawCalls;
    ++current_.layerRuns;
  }
}

// Owners may vanish at some other point of the frame; their GL objects wait until here, after the
// frame's draws have been issued. erase returns the next entry, so the loops step on only when
// they keep one.
void GlesRenderer::ReleaseUnowned() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.owner.expired()) {
      glDeleteVertexArrays(1, &it->second.vao);
      glDeleteBuffers(1, &it->second.vertices);
      glDeleteBuffers(1, &it->second.indices);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.owner.expired()) {
      glDeleteTextures(1, &it->second.id);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

// During a warm-up this also decides whether it goes on. With 3 frames left, a finished frame
// makes it 0 and an unfinished one 2; while states are listed the count doesn't drop below 1.
void GlesRenderer::EndFrame() {
  if (Warming()) {
    // The one pixel the draws went to shows the clear colour again, like the rest.
    glDisable(GL_SCISSOR_TEST);
    glClear(GL_COLOR_BUFFER_BIT);
    // States still to warm keep it on past `maxFrames`: each frame draws one at least.
    warmFrames_ = warmFrameDone_ ? 0 : std::max(warmFrames_ - 1, statesToWarm_.empty() ? 0 : 1);
  }
  ReleaseUnowned();
  // Copied at the end, so last_ describes a whole frame while current_ is being filled again.
  last_ = current_;
}

// Reads the bound framebuffer at the size of the last ended frame. On an empty size or a GL error
// it returns false before touching `out`.
bool GlesRenderer::ReadPixels(Image& out) {
  const glm::ivec2 size = last_.targetSize;
  if (size.x <= 0 || size.y <= 0) return false;
  std::vector<std::uint8_t> bottomUp(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  if (glGetError() != GL_NO_ERROR) return false;
  out.width = size.x;
  out.height = size.y;
  out.rgba.resize(bottomUp.size());
  const std::size_t row = static_cast<std::size_t>(size.x) * 4;
  // GL's first row is the bottom one and the image's is the top one, so rows are copied in
  // reverse: of 3 rows, row 0 of `out` comes from row 2.
  for (int y = 0; y < size.y; ++y) {
    std::memcpy(out.rgba.data() + static_cast<std::size_t>(y) * row,
                bottomUp.data() + static_cast<std::size_t>(size.y - 1 - y) * row, row);
  }
  for (std::size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;  // a screenshot is opaque
  return true;
}

}  // namespace engine::render
