#pragma once
// A frame driver feeds the engine its frames: the headless one with a fixed frame length as fast as
// possible, the window one with real time, input events and presentation.

namespace engine {

class FrameDriver {
 public:
  virtual ~FrameDriver() = default;
  // Prepares the next frame and gives its length in seconds; false when the player closed the game.
  virtual bool BeginFrame(float& seconds) = 0;
  // Presents the frame that the engine has just drawn.
  virtual void EndFrame() = 0;
};

class HeadlessDriver : public FrameDriver {
 public:
  explicit HeadlessDriver(float seconds) : seconds_(seconds) {}
  bool BeginFrame(float& seconds) override {
    seconds = seconds_;
    return true;
  }
  void EndFrame() override {}

 private:
  float seconds_;
};

}  // namespace engine
