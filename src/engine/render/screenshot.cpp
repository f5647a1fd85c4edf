/*
 * Reads the renderer's pixels into a temporary image and hands it to WritePng; a failed read
 * writes no file.
 */
#include "engine/render/screenshot.h"

namespace engine::render {

bool SaveScreenshot(Renderer& renderer, const std::string& path, std::string& error) {
  Image image;
  if (!renderer.ReadPixels(image)) {
    error = "cannot write " + path + ": this renderer has no pixels to read (headless?)";
    return false;
  }
  return WritePng(path, image, &error);
}

}  // namespace engine::render
