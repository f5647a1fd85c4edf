#pragma once
// SdlInputSource: the player's real input, from SDL's event queue.
//
// Pump drains the whole SDL event queue (SDL_PollEvent), so it must be the only code that polls SDL
// events; it also reports quit requests, window resizes and focus changes through the Input. SDL's
// event subsystem must be initialised first (SDL_Init with SDL_INIT_VIDEO or SDL_INIT_EVENTS).
//
// Coordinates: SDL gives mouse positions in window points with y down and touches normalised to 0..1;
// the source converts both to drawable pixels with y up, using the window's size in points and in
// pixels. Attach the window and the source reads both itself (again on every resize); without a window
// it uses the geometry last given to SetWindowGeometry (1 × 1 until then).
//
// Touch: the first finger down is the primary pointer until it lifts; SDL's mouse events synthesised
// from touches (and touches synthesised from the mouse) are ignored, so one press is never counted twice.
//
// Game controllers: attaching a window starts SDL's game controller subsystem; every controller is
// opened as SDL reports it (those already plugged in and any plugged in later, mid-run included) and
// closed when it is unplugged or the source ends.
//
// Text input: Pump starts or stops SDL's text input (the on-screen keyboard on a phone) to follow
// Input::textInputWanted().

#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <optional>
#include <utility>
#include <vector>

#include "engine/input/input.h"
#include "engine/input/key.h"

struct SDL_Window;
struct _SDL_GameController;
typedef struct _SDL_GameController SDL_GameController;
union SDL_Event;

namespace engine {

class SdlInputSource : public InputSource {
 public:
  SdlInputSource() = default;
  SdlInputSource(const SdlInputSource&) = delete;
  SdlInputSource& operator=(const SdlInputSource&) = delete;
  ~SdlInputSource() override;

  void AttachWindow(SDL_Window* window);  // may be null to detach
  void SetWindowGeometry(glm::ivec2 windowPoints, glm::ivec2 drawablePixels);

  void Pump(Input& input) override;

  // One SDL event, as Pump handles it (exposed so tests can feed events without a queue).
  void Handle(const SDL_Event& event, Input& input);

  // Sees every event Pump takes from the queue, before the Input does: for the window's own needs
  // (display changes, render resets) now that nothing else may poll.
  void SetEventListener(std::function<void(const SDL_Event&)> listener) { listener_ = std::move(listener); }

 private:
  void ReadWindowGeometry();
  void OpenController(int deviceIndex);
  void CloseController(std::int32_t instanceId);

  SDL_Window* window_ = nullptr;
  glm::ivec2 windowPoints_{1, 1};
  glm::ivec2 drawablePixels_{1, 1};
  std::optional<std::int64_t> primaryFinger_;
  std::function<void(const SDL_Event&)> listener_;
  bool controllersStarted_ = false;
  std::vector<std::pair<std::int32_t, SDL_GameController*>> controllers_;  // by joystick instance id
};

// The engine button of an SDL game controller button (SDL_GameControllerButton), or none.
[[nodiscard]] std::optional<PadButton> PadButtonFromSdl(int button);

// The engine key of an SDL keycode (SDL_Keycode), or none for keys the engine does not report.
[[nodiscard]] std::optional<Key> KeyFromSdlKeycode(std::int32_t keycode);

// A window point (y down) to drawable pixels (y up). Pixel centres: point (0, 0) is the top-left
// corner, so it maps to (0, drawable height).
[[nodiscard]] glm::vec2 WindowPointToPixels(glm::vec2 point, glm::ivec2 windowPoints,
                                            glm::ivec2 drawablePixels);

// A touch position normalised to 0..1 (y down) to drawable pixels (y up).
[[nodiscard]] glm::vec2 TouchToPixels(glm::vec2 normalised, glm::ivec2 drawablePixels);

}  // namespace engine
