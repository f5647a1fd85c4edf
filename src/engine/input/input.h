#pragma once
// Input: what the player's keys, pointer and keyboard text did, as seen by one frame.
//
// Frame contract. Once per frame, in the frame's input phase, the driver calls Update(source, dt):
// the "this frame" flags of the previous frame are cleared, the source delivers every event that
// happened since its last pump, and the axes move. So an event that happened before frame N's input
// phase is seen as "went down" / "went up" during exactly frame N, and never again; "held" stays true
// from that frame until the frame that sees the release. A press and a release between two input
// phases give both flags in the same frame, with the key not held afterwards.
//
// The primary pointer is mouse button 0 and the first touch together: it is down while either is.
// Positions are in drawable pixels with the origin at the bottom-left corner (y grows upwards).
//
// Axes "Horizontal" (left/right arrows, A/D) and "Vertical" (down/up arrows, S/W) go from -1 to 1.
// GetAxisRaw is -1, 0 or 1 from the keys held; GetAxis eases towards it at 3 units per second of
// unscaled time (and back to 0 at 3 per second), jumping to 0 first when the direction reverses.
// An unknown axis name logs an error and reads 0.
//
// Game controller (pad.h): buttons as keys are (held, went down, went up in this frame), axes as last
// reported; every connected controller feeds the same one.
//
// Focus: while the window is unfocused every held key and the pointer are released (their releases
// are reported as went-up), since the platform may never tell us about releases that happen elsewhere.
// Going to the background (a phone's home button) also loses focus, and is flagged for that frame of
// its own: the platform may end a backgrounded application without another word.

#include <array>
#include <bitset>
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <string_view>
#include <utility>

#include "engine/input/key.h"
#include "engine/input/pad.h"

namespace engine {

class InputSource;
struct InputEvent;

// Which physical device drove a pointer event; the primary pointer merges them.
enum class PointerDevice { Mouse, Touch };

class Input {
 public:
  // --- The input phase (the frame loop calls this once per frame) ---
  void Update(InputSource& source, float unscaledDeltaTime);

  // Split form of Update, for drivers that deliver events themselves.
  void BeginFrame();
  void EndFrame(float unscaledDeltaTime);

  // --- Event sinks: sources call these between BeginFrame and EndFrame ---
  void OnKeyDown(Key key);  // a repeat of a held key changes nothing
  void OnKeyUp(Key key);
  // Mouse buttons 0 (left), 1 (right), 2 (middle); touch uses button 0. Position in pixels, y up.
  void OnPointerDown(PointerDevice device, int button, glm::vec2 pixels);
  void OnPointerUp(PointerDevice device, int button, glm::vec2 pixels);
  void OnPointerMove(glm::vec2 pixels);
  // Wheel notches: y up (away from the user) is positive, x right; added up over the frame.
  void OnMouseWheel(glm::vec2 notches);
  void OnTextInput(std::string_view utf8);
  void OnPadButton(PadButton button, bool down);
  void OnPadAxis(PadAxis axis, float value);  // -1..1; the stick's and trigger's buttons follow
  void OnFocusLost();
  void OnFocusGained();
  void OnEnteringBackground();  // also loses focus
  void OnQuitRequested();
  void OnWindowResized(glm::ivec2 drawablePixels);

  // --- Keys ---
  [[nodiscard]] bool GetKey(Key key) const { return held_[KeyIndex(key)]; }
  [[nodiscard]] bool GetKeyDown(Key key) const { return down_[KeyIndex(key)]; }
  [[nodiscard]] bool GetKeyUp(Key key) const { return up_[KeyIndex(key)]; }
  [[nodiscard]] bool anyKeyDown() const { return down_.any(); }

  // --- Pointer: button 0 is the primary pointer (mouse left or first touch) ---
  [[nodiscard]] bool GetMouseButton(int button) const;
  [[nodiscard]] bool GetMouseButtonDown(int button) const;
  [[nodiscard]] bool GetMouseButtonUp(int button) const;
  // The latest pointer position in pixels, y up; z is always 0 (screen points are 3-vectors in game code).
  [[nodiscard]] glm::vec3 mousePosition() const { return {pointer_.x, pointer_.y, 0.0F}; }
  // The wheel notches of this frame (0 when the wheel did not turn).
  [[nodiscard]] glm::vec2 mouseScrollDelta() const { return wheel_; }
  // True once any touch event arrived: the game is being played with fingers.
  [[nodiscard]] bool touchSupported() const { return touchSeen_; }

  // --- Game controller ---
  [[nodiscard]] bool GetPadButton(PadButton b) const { return padHeld_[PadIndex(b)]; }
  [[nodiscard]] bool GetPadButtonDown(PadButton b) const { return padDown_[PadIndex(b)]; }
  [[nodiscard]] bool GetPadButtonUp(PadButton b) const { return padUp_[PadIndex(b)]; }
  [[nodiscard]] float GetPadAxis(PadAxis axis) const { return padAxes_[PadIndex(axis)]; }

  // --- Axes ---
  [[nodiscard]] float GetAxis(std::string_view name) const;
  [[nodiscard]] float GetAxisRaw(std::string_view name) const;

  // --- Text typed this frame (UTF-8), for input fields. Backspace and Return arrive as keys. ---
  [[nodiscard]] const std::string& inputString() const { return text_; }
  // Input fields ask for text input while they are being edited (the on-screen keyboard on a phone).
  // The SDL source starts or stops the platform's text input on its next pump.
  void StartTextInput() { textInputWanted_ = true; }
  void StopTextInput() { textInputWanted_ = false; }
  [[nodiscard]] bool textInputWanted() const { return textInputWanted_; }

  // --- Focus and window ---
  [[nodiscard]] bool hasFocus() const { return focused_; }
  [[nodiscard]] bool focusLostThisFrame() const { return focusLost_; }
  [[nodiscard]] bool focusGainedThisFrame() const { return focusGained_; }
  [[nodiscard]] bool enteringBackgroundThisFrame() const { return enteringBackground_; }
  [[nodiscard]] bool quitRequested() const { return quitRequested_; }  // stays true once asked
  [[nodiscard]] bool resizedThisFrame() const { return resized_; }
  [[nodiscard]] glm::ivec2 drawableSize() const { return drawableSize_; }  // as last reported

  // Forgets everything: nothing held, no flags, axes at rest, focused. For a fresh test or scene driver.
  // The listener below stays.
  void Reset();

  // Hears every call of the event sinks above, as the source made it (not what a sink does inside:
  // the releases of a focus loss are not heard again), before the sink acts. For recordings.
  void SetEventListener(std::function<void(const InputEvent&)> listener) { listener_ = std::move(listener); }

 private:
  static constexpr int kMouseButtons = 3;

  void SetPrimaryDown(bool down);
  void FollowAxis(PadButton button, float value);  // a button driven by an axis, with its gap
  void ReleaseAll();
  void Heard(const InputEvent& event) const;
  [[nodiscard]] bool listening() const { return listener_ && inside_ == 0; }

  std::bitset<kKeyCount> held_, down_, up_;
  std::bitset<kPadButtonCount> padHeld_, padDown_, padUp_;
  std::array<float, kPadAxisCount> padAxes_{};

  std::array<bool, kMouseButtons> mouseHeld_{}, mouseDown_{}, mouseUp_{};
  bool touchHeld_ = false;
  bool primaryHeld_ = false, primaryDown_ = false, primaryUp_ = false;
  bool touchSeen_ = false;
  glm::vec2 wheel_{0.0F};
  glm::vec2 pointer_{0.0F, 0.0F};

  float horizontal_ = 0.0F, vertical_ = 0.0F;

  std::string text_;
  bool textInputWanted_ = false;

  bool focused_ = true, focusLost_ = false, focusGained_ = false, enteringBackground_ = false;
  bool quitRequested_ = false, resized_ = false;
  glm::ivec2 drawableSize_{0, 0};

  std::function<void(const InputEvent&)> listener_;
  int inside_ = 0;  // sinks called by a sink: not heard
};

// Something that delivers input events: the SDL event queue, or a test's script.
class InputSource {
 public:
  virtual ~InputSource() = default;
  // Delivers every event since the previous pump to `input`'s event sinks.
  virtual void Pump(Input& input) = 0;
};

}  // namespace engine
