#pragma once
// A finger's tap (the mouse's left button) through the engine's input, for hands that play the game as
// a player does (the autoplay bot): down and up before the same frame, so the UI sees a click in that
// frame's input phase. It goes where a finger would and is taken by whatever is on top there; it
// becomes part of a recorded session like any other press.
//
// One finger for the whole engine: taps asked for in one frame are made one frame after another, in
// the order asked (two in the same frame would be one click, at the second place).

#include <deque>
#include <glm/vec2.hpp>

#include "engine/core/engine.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace engine::ui {

// At the middle of the element's rectangle on the screen.
void TapOn(Engine& engine, GameObject& element);
// At a point in drawable pixels, y up.
void TapAt(Engine& engine, glm::vec2 pixels);

// The finger: hands its next tap to the engine's scripted input at the end of each frame.
class Finger final : public EngineService {
 public:
  explicit Finger(Engine& engine);
  ~Finger() override;
  Finger(const Finger&) = delete;
  Finger& operator=(const Finger&) = delete;

  void Tap(glm::vec2 pixels) { taps_.push_back(pixels); }

 private:
  Engine& engine_;
  std::deque<glm::vec2> taps_;
  int hook_ = 0;
};

}  // namespace engine::ui
