#pragma once
// --screenshot FILE.png: the frame just ended, written as a PNG. Call after EndFrame (or after
// Engine::Frame, whose render phase ends the frame) and before the window swaps.

#include <string>

#include "engine/render/renderer.h"

namespace engine::render {

// False with a one-line reason in `error` when the renderer has no pixels (null renderer) or the file
// cannot be written.
bool SaveScreenshot(Renderer& renderer, const std::string& path, std::string& error);

}  // namespace engine::render
