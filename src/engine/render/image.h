#pragma once
// An RGBA8 image in memory, top row first: what screenshots read back and what textures are made of.

#include <cstdint>
#include <string>
#include <vector>

namespace engine::render {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, rows from the top

  [[nodiscard]] bool Empty() const { return width <= 0 || height <= 0; }
  // Pixel at (x, y) with y counted from the BOTTOM row, like screen coordinates. Asserts in range.
  [[nodiscard]] const std::uint8_t* PixelFromBottom(int x, int y) const;
};

// Writes the image as a PNG file. False, with a one-line reason in `error` when given, on failure.
bool WritePng(const std::string& path, const Image& image, std::string* error = nullptr);

}  // namespace engine::render
