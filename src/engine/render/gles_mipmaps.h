#pragma once
// Mipmaps made on the CPU and uploaded level by level.
//
// glGenerateMipmap is a draw on the GPU's side: on a software driver its first call compiles blit
// shaders (about 100 ms per texture shape on llvmpipe, inside whatever frame first shows a texture),
// and every later call re-filters the whole texture. Our textures are small and change rarely, so
// halving them here costs a few milliseconds once per change and no compile at all.


#include "engine/render/image.h"

namespace engine::render::gles {

// The next level down: floor(width / 2) by floor(height / 2) (at least 1), each texel the rounded mean
// of the 2 x 2 texels above it (of the one row or column left when a side is 1), in straight RGBA.
void HalveImage(const Image& source, Image& half);

// Uploads `image` as level 0 of the bound GL_TEXTURE_2D and, with `mipmaps`, every level below it down
// to 1 x 1; without, the texture has the one level (GL_TEXTURE_MAX_LEVEL 0). The levels are made in
// two buffers that go with the call: textures with mipmaps upload once or seldom, and a buffer kept
// for the largest of them would be megabytes held for nothing.
void UploadTexture(const Image& image, bool mipmaps);

}  // namespace engine::render::gles
