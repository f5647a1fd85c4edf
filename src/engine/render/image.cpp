/*
 * Finds pixels counted from the bottom in rows stored from the top, and writes images as PNG
 * through stb, whose implementation is compiled here and so must not be compiled in a second
 * source file.
 */
#include "engine/render/image.h"

#include <cassert>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace engine::render {

const std::uint8_t* Image::PixelFromBottom(int x, int y) const {
  assert(x >= 0 && x < width && y >= 0 && y < height);
  // With height 3, y = 0 is stored row 2.
  const auto row = static_cast<std::size_t>(height - 1 - y);
  return rgba.data() + (row * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
}

bool WritePng(const std::string& path, const Image& image, std::string* error) {
  // stb reads width * height * 4 bytes unchecked, so a shorter buffer has to be refused first.
  if (image.Empty() || image.rgba.size() != static_cast<std::size_t>(image.width) *
                                                static_cast<std::size_t>(image.height) * 4) {
    if (error != nullptr) *error = "cannot write " + path + ": the image is empty or its size is wrong";
    return false;
  }
  if (stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4) == 0) {
    if (error != nullptr) *error = "cannot write " + path + ": the file could not be created";
    return false;
  }
  return true;
}

}  // namespace engine::render
