/*
 * Folds the calls a source makes between BeginFrame and EndFrame into the state one frame sees.
 * BeginFrame clears the edges, wheel and text, the On... sinks then update the held state, and
 * EndFrame eases the two axes from the keys still held. Key, button and focus sinks raise an edge
 * flag only on a real change. Each sink passes its call to the listener before acting, and sinks
 * that call other sinks raise inside_ meanwhile, so a listener hears the outer call alone.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/input/input_event.h"

namespace engine {
namespace {

// Ease rates of the named axes, in units per second; the feel of a classic keyboard axis.
constexpr float kAxisSensitivity = 3.0F;
constexpr float kAxisGravity = 3.0F;

// Never overshoots: the step is cut off at target from either side. maxStep must not be negative,
// which EndFrame ensures by clamping dt.
float MoveTowards(float value, float target, float maxStep) {
  if (value < target) return std::min(value + maxStep, target);
  return std::max(value - maxStep, target);
}

// From 0.5 towards -1 with dt 0.1, the reversal resets the value to 0 and the step then takes it
// to -0.3. Towards 0 the same step gives 0.2.
float EaseAxis(float value, float target, float dt) {
  if (target != 0.0F && value != 0.0F && (target > 0.0F) != (value > 0.0F)) value = 0.0F;  // snap on reversal
  const float rate = target != 0.0F ? kAxisSensitivity : kAxisGravity;
  return MoveTowards(value, target, rate * dt);
}

// A sink called by another sink while it lasts: the outer call is the event.
struct Inside {
  // A count, not a flag: OnEnteringBackground calls OnFocusLost, which has a guard too, and the
  // inner guard's end must not reopen listening while the outer sink still runs.
  explicit Inside(int& depth) : depth_(depth) { ++depth_; }
  ~Inside() { --depth_; }
  Inside(const Inside&) = delete;
  Inside& operator=(const Inside&) = delete;
  int& depth_;
};

InputEvent Event(InputEvent::Kind kind, int code = 0, glm::vec2 at = glm::vec2(0.0F)) {
  InputEvent e;
  e.kind = kind;
  e.code = code;
  e.at = at;
  return e;
}

}  // namespace

// Call only when listening() is true; an empty std::function throws when called.
void Input::Heard(const InputEvent& event) const { listener_(event); }

void Input::Update(InputSource& source, float unscaledDeltaTime) {
  BeginFrame();
  source.Pump(*this);
  EndFrame(unscaledDeltaTime);
}

// Held keys and buttons, pointer position, pad axes, focus and the quit request carry over; only
// what belongs to a single frame is cleared.
void Input::BeginFrame() {
  down_.reset();
  up_.reset();
  padDown_.reset();
  padUp_.reset();
  mouseDown_.fill(false);
  mouseUp_.fill(false);
  primaryDown_ = primaryUp_ = false;
  text_.clear();
  focusLost_ = focusGained_ = enteringBackground_ = false;
  resized_ = false;
  wheel_ = glm::vec2(0.0F);
}

void Input::EndFrame(float unscaledDeltaTime) {
  // A negative delta counts as 0, so the axes stand still instead of stepping the wrong way.
  const float dt = std::max(unscaledDeltaTime, 0.0F);
  horizontal_ = EaseAxis(horizontal_, GetAxisRaw("Horizontal"), dt);
  vertical_ = EaseAxis(vertical_, GetAxisRaw("Vertical"), dt);
}

void Input::OnKeyDown(Key key) {
  // The listener also hears repeats and unknown keys, which the check below drops.
  if (listening()) Heard(Event(InputEvent::Kind::KeyDown, static_cast<int>(key)));
  const std::size_t i = KeyIndex(key);
  // The range test must come first, since the bitset index is unchecked. A repeat leaves down_
  // alone, so holding a key gives one edge.
  if (i >= kKeyCount || held_[i]) return;
  held_[i] = true;
  down_[i] = true;
}

void Input::OnKeyUp(Key key) {
  if (listening()) Heard(Event(InputEvent::Kind::KeyUp, static_cast<int>(key)));
  const std::size_t i = KeyIndex(key);
  // Releasing a key that is not held raises no edge; ReleaseAll relies on this when it runs
  // through every key.
  if (i >= kKeyCount || !held_[i]) return;
  held_[i] = false;
  up_[i] = true;
}

// Edges come from the merged state: a finger landing while the left button is held gives no second
// press, and the release comes only when both are up.
void Input::SetPrimaryDown(bool down) {
  if (down == primaryHeld_) return;
  primaryHeld_ = down;
  (down ? primaryDown_ : primaryUp_) = true;
}

void Input::OnPointerDown(PointerDevice device, int button, glm::vec2 pixels) {
  if (listening()) {
    InputEvent e = Event(InputEvent::Kind::PointerDown, button, pixels);
    e.device = device;
    Heard(e);
  }
  pointer_ = pixels;
  // Touch is one flag whatever the button, kept apart from mouseHeld_ so that lifting a finger
  // cannot release a held mouse button.
  if (device == PointerDevice::Touch) {
    touchSeen_ = true;
    touchHeld_ = true;
  } else if (button >= 0 && button < kMouseButtons) {
    const auto b = static_cast<std::size_t>(button);
    if (!mouseHeld_[b]) mouseDown_[b] = true;
    mouseHeld_[b] = true;
  }
  SetPrimaryDown(touchHeld_ || mouseHeld_[0]);
}

void Input::OnPointerUp(PointerDevice device, int button, glm::vec2 pixels) {
  if (listening()) {
    InputEvent e = Event(InputEvent::Kind::PointerUp, button, pixels);
    e.device = device;
    Heard(e);
  }
  pointer_ = pixels;
  if (device == PointerDevice::Touch) {
    touchHeld_ = false;
  } else if (button >= 0 && button < kMouseButtons) {
    const auto b = static_cast<std::size_t>(button);
    if (mouseHeld_[b]) mouseUp_[b] = true;
    mouseHeld_[b] = false;
  }
  SetPrimaryDown(touchHeld_ || mouseHeld_[0]);
}

void Input::OnPointerMove(glm::vec2 pixels) {
  if (listening()) Heard(Event(InputEvent::Kind::PointerMove, 0, pixels));
  pointer_ = pixels;
}

void Input::OnMouseWheel(glm::vec2 notches) {
  if (listening()) Heard(Event(InputEvent::Kind::Wheel, 0, notches));
  wheel_ += notches;
}

void Input::OnTextInput(std::string_view utf8) {
  if (listening()) {
    InputEvent e = Event(InputEvent::Kind::Text);
    e.text = std::string(utf8);
    Heard(e);
  }
  text_.append(utf8);
}

// Goes through the normal sinks so that whatever was held gets its went-up edge. The caller must
// hold an Inside guard, or the listener would hear each release as an event of its own.
void Input::ReleaseAll() {
  for (std::size_t i = 0; i < kKeyCount; ++i) OnKeyUp(static_cast<Key>(i));
  for (std::size_t b = 0; b < mouseHeld_.size(); ++b) {
    if (mouseHeld_[b]) mouseUp_[b] = true;
    mouseHeld_[b] = false;
  }
  touchHeld_ = false;
  SetPrimaryDown(false);
  for (std::size_t i = 0; i < kPadButtonCount; ++i) OnPadButton(static_cast<PadButton>(i), false);
  // Zeroed directly, as the loop above has already released the buttons that follow these axes.
  padAxes_.fill(0.0F);
}

void Input::OnFocusLost() {
  if (listening()) Heard(Event(InputEvent::Kind::FocusLost));
  // Made after the listener call: with the guard up first, listening() would be false and the
  // focus loss itself would go unheard.
  const Inside inside(inside_);
  if (!focused_) return;
  focused_ = false;
  focusLost_ = true;
  ReleaseAll();
}

void Input::OnFocusGained() {
  if (listening()) Heard(Event(InputEvent::Kind::FocusGained));
  // Keys held at the loss stay released until a new OnKeyDown arrives.
  if (focused_) return;
  focused_ = true;
  focusGained_ = true;
}

void Input::OnPadButton(PadButton button, bool down) {
  if (listening()) Heard(Event(down ? InputEvent::Kind::PadDown : InputEvent::Kind::PadUp, static_cast<int>(button)));
  // The index is not range checked here, so callers must pass a real button, never Count.
  const std::size_t i = PadIndex(button);
  if (down == padHeld_[i]) return;
  padHeld_[i] = down;
  (down ? padDown_ : padUp_)[i] = true;
}

void Input::FollowAxis(PadButton button, float value) {
  const bool held = padHeld_[PadIndex(button)];
  if (!held && value >= kPadPressAt) OnPadButton(button, true);
  if (held && value < kPadReleaseBelow) OnPadButton(button, false);
}

void Input::OnPadAxis(PadAxis axis, float value) {
  // The listener gets the value before clamping; delivering the event later clamps it again.
  if (listening()) Heard(Event(InputEvent::Kind::PadAxis, static_cast<int>(axis), glm::vec2(value, 0.0F)));
  const Inside inside(inside_);
  value = std::clamp(value, -1.0F, 1.0F);
  padAxes_[PadIndex(axis)] = value;
  switch (axis) {
    case PadAxis::LeftX:
      // One axis drives two opposite buttons by flipping the sign. A jump from 0.8 to -0.8
      // releases StickRight and presses StickLeft in the same call.
      FollowAxis(PadButton::StickRight, value);
      FollowAxis(PadButton::StickLeft, -value);
      break;
    case PadAxis::LeftY:
      FollowAxis(PadButton::StickUp, value);
      FollowAxis(PadButton::StickDown, -value);
      break;
    case PadAxis::RightTrigger:
      FollowAxis(PadButton::RightTrigger, value);
      break;
    case PadAxis::Count:
      break;
  }
}

void Input::OnEnteringBackground() {
  if (listening()) Heard(Event(InputEvent::Kind::EnteringBackground));
  const Inside inside(inside_);
  enteringBackground_ = true;
  // Does nothing if focus was already lost, so the background flag may be set without a focus
  // edge.
  OnFocusLost();
}

void Input::OnQuitRequested() {
  if (listening()) Heard(Event(InputEvent::Kind::Quit));
  // BeginFrame leaves this set; only Reset clears it.
  quitRequested_ = true;
}

void Input::OnWindowResized(glm::ivec2 drawablePixels) {
  if (listening()) Heard(Event(InputEvent::Kind::Resize, 0, glm::vec2(drawablePixels)));
  resized_ = true;
  drawableSize_ = drawablePixels;
}

bool Input::GetMouseButton(int button) const {
  // Button 0 answers for mouse and touch merged. Other numbers are range checked before indexing,
  // so -1 or 3 reads false.
  if (button == 0) return primaryHeld_;
  return button > 0 && button < kMouseButtons && mouseHeld_[static_cast<std::size_t>(button)];
}

bool Input::GetMouseButtonDown(int button) const {
  if (button == 0) return primaryDown_;
  return button > 0 && button < kMouseButtons && mouseDown_[static_cast<std::size_t>(button)];
}

bool Input::GetMouseButtonUp(int button) const {
  if (button == 0) return primaryUp_;
  return button > 0 && button < kMouseButtons && mouseUp_[static_cast<std::size_t>(button)];
}

float Input::GetAxisRaw(std::string_view name) const {
  // Opposite keys cancel to 0, and two keys of the same side still count as 1.
  auto pair = [this](Key negA, Key negB, Key posA, Key posB) {
    const bool negative = GetKey(negA) || GetKey(negB);
    const bool positive = GetKey(posA) || GetKey(posB);
    return (positive ? 1.0F : 0.0F) - (negative ? 1.0F : 0.0F);
  };
  if (name == "Horizontal") return pair(Key::LeftArrow, Key::A, Key::RightArrow, Key::D);
  if (name == "Vertical") return pair(Key::DownArrow, Key::S, Key::UpArrow, Key::W);
  Log::Error("Input axis '" + std::string(name) +
             "' is not set up; the axes are \"Horizontal\" and \"Vertical\".");
  return 0.0F;
}

float Input::GetAxis(std::string_view name) const {
  if (name == "Horizontal") return horizontal_;
  if (name == "Vertical") return vertical_;
  return GetAxisRaw(name);  // logs the unknown name
}

void Input::Reset() {
  // Set aside because assigning a fresh Input would wipe the listener along with everything else.
  std::function<void(const InputEvent&)> listener = std::move(listener_);
  *this = Input();
  listener_ = std::move(listener);
}

}  // namespace engine
