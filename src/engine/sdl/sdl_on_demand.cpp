// SDL2 is opened at the first call the game makes to it, not linked: this file defines each SDL
// function the game calls and forwards it to libSDL2 (dlopen). A headless game calls none, so it never
// makes the dynamic loader map and bind SDL and the fifty libraries it stands on (X11, Wayland,
// PulseAudio, D-Bus, systemd, codecs, ...).
//
// Without the library, SDL_InitSubSystem fails (SDL_GetError says why), SDL_WasInit reports nothing
// started, SDL_SetHint takes nothing and SDL_Quit has nothing to do, so a window or device that wanted
// SDL reports it as it reports any failed start; the game calls no other function before a start
// succeeded (one that does is stopped with the reason). Code that calls an SDL function not defined there
// does not link: add it to the list.

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <type_traits>

#include "engine/core/shared_library.h"

namespace {

constexpr const char* kSdlLibrary = "libSDL2-2.0.so.0";

struct SdlLibrary {
  const engine::SharedLibrary* library = nullptr;  // null when it cannot be loaded
  std::string failure;                             // why, then
};

const SdlLibrary& Sdl() {
  static const SdlLibrary sdl = [] {
    SdlLibrary s;
    s.library = engine::SharedLibrary::Open(kSdlLibrary, s.failure);
    if (s.library == nullptr) s.failure = "SDL2 could not be loaded: " + s.failure;
    return s;
  }();
  return sdl;
}

// The library's own function of that name; a call without the library, or to a function it lacks, is
// a fault in the game and ends it with the reason.
template <class Function>
Function* Real(const char* name) {
  std::string error = Sdl().failure;
  Function* function = nullptr;
  if (Sdl().library == nullptr || !Sdl().library->Bind(name, function, error)) {
    std::fprintf(stderr, "regolith-rush: %s (%s)\n", error.c_str(), name);
    std::abort();
  }
  return function;
}

}  // namespace

// Each function, bound at its first call. PARAMS and ARGS are its parameter list and the call's.
#define RR_SDL_FORWARD(RESULT, NAME, PARAMS, ARGS)                                            \
  extern "C" RESULT SDLCALL NAME PARAMS {                                                     \
    static decltype(&NAME) const real = Real<std::remove_pointer_t<decltype(&NAME)>>(#NAME); \
    return real ARGS;                                                                         \
  }
// The same for the calls a start of SDL makes first: without the library each answers as SDL does
// when it fails to start (WITHOUT: what it returns then).
#define RR_SDL_FORWARD_OR(RESULT, NAME, PARAMS, ARGS, WITHOUT)                                \
  extern "C" RESULT SDLCALL NAME PARAMS {                                                     \
    if (Sdl().library == nullptr) return WITHOUT;                                             \
    static decltype(&NAME) const real = Real<std::remove_pointer_t<decltype(&NAME)>>(#NAME); \
    return real ARGS;                                                                         \
  }

RR_SDL_FORWARD_OR(int, SDL_InitSubSystem, (Uint32 flags), (flags), -1)
RR_SDL_FORWARD_OR(Uint32, SDL_WasInit, (Uint32 flags), (flags), 0)
RR_SDL_FORWARD_OR(const char*, SDL_GetError, (void), (), Sdl().failure.c_str())
RR_SDL_FORWARD_OR(SDL_bool, SDL_SetHint, (const char* name, const char* value), (name, value), SDL_FALSE)
RR_SDL_FORWARD_OR(void, SDL_Quit, (void), (), void())

RR_SDL_FORWARD(void, SDL_QuitSubSystem, (Uint32 flags), (flags))
RR_SDL_FORWARD(void, SDL_Delay, (Uint32 ms), (ms))
RR_SDL_FORWARD(Uint64, SDL_GetPerformanceCounter, (void), ())
RR_SDL_FORWARD(Uint64, SDL_GetPerformanceFrequency, (void), ())
RR_SDL_FORWARD(int, SDL_PollEvent, (SDL_Event * event), (event))

RR_SDL_FORWARD(SDL_Window*, SDL_CreateWindow, (const char* title, int x, int y, int w, int h, Uint32 flags),
               (title, x, y, w, h, flags))
RR_SDL_FORWARD(void, SDL_DestroyWindow, (SDL_Window * window), (window))
RR_SDL_FORWARD(Uint32, SDL_GetWindowID, (SDL_Window * window), (window))
RR_SDL_FORWARD(void, SDL_GetWindowSize, (SDL_Window * window, int* w, int* h), (window, w, h))
RR_SDL_FORWARD(void, SDL_GetWindowSizeInPixels, (SDL_Window * window, int* w, int* h), (window, w, h))
RR_SDL_FORWARD(void, SDL_SetWindowSize, (SDL_Window * window, int w, int h), (window, w, h))
RR_SDL_FORWARD(int, SDL_SetWindowFullscreen, (SDL_Window * window, Uint32 flags), (window, flags))
RR_SDL_FORWARD(SDL_GLContext, SDL_GL_CreateContext, (SDL_Window * window), (window))
RR_SDL_FORWARD(void, SDL_GL_DeleteContext, (SDL_GLContext context), (context))
RR_SDL_FORWARD(void, SDL_GL_GetDrawableSize, (SDL_Window * window, int* w, int* h), (window, w, h))
RR_SDL_FORWARD(int, SDL_GL_MakeCurrent, (SDL_Window * window, SDL_GLContext context), (window, context))
RR_SDL_FORWARD(int, SDL_GL_SetAttribute, (SDL_GLattr attr, int value), (attr, value))
RR_SDL_FORWARD(int, SDL_GL_SetSwapInterval, (int interval), (interval))
RR_SDL_FORWARD(void, SDL_GL_SwapWindow, (SDL_Window * window), (window))

RR_SDL_FORWARD(SDL_bool, SDL_IsTextInputActive, (void), ())
RR_SDL_FORWARD(void, SDL_StartTextInput, (void), ())
RR_SDL_FORWARD(void, SDL_StopTextInput, (void), ())
RR_SDL_FORWARD(int, SDL_NumJoysticks, (void), ())
RR_SDL_FORWARD(SDL_JoystickID, SDL_JoystickGetDeviceInstanceID, (int device_index), (device_index))
RR_SDL_FORWARD(SDL_bool, SDL_IsGameController, (int joystick_index), (joystick_index))
RR_SDL_FORWARD(SDL_GameController*, SDL_GameControllerOpen, (int joystick_index), (joystick_index))
RR_SDL_FORWARD(void, SDL_GameControllerClose, (SDL_GameController * controller), (controller))
RR_SDL_FORWARD(SDL_bool, SDL_GameControllerGetAttached, (SDL_GameController * controller), (controller))
RR_SDL_FORWARD(int, SDL_GameControllerRumble,
               (SDL_GameController * controller, Uint16 low, Uint16 high, Uint32 duration_ms),
               (controller, low, high, duration_ms))
RR_SDL_FORWARD(int, SDL_NumHaptics, (void), ())
RR_SDL_FORWARD(SDL_Haptic*, SDL_HapticOpen, (int device_index), (device_index))
RR_SDL_FORWARD(void, SDL_HapticClose, (SDL_Haptic * haptic), (haptic))
RR_SDL_FORWARD(int, SDL_HapticRumbleSupported, (SDL_Haptic * haptic), (haptic))
RR_SDL_FORWARD(int, SDL_HapticRumbleInit, (SDL_Haptic * haptic), (haptic))
RR_SDL_FORWARD(int, SDL_HapticRumblePlay, (SDL_Haptic * haptic, float strength, Uint32 length),
               (haptic, strength, length))

RR_SDL_FORWARD(int, SDL_BuildAudioCVT,
               (SDL_AudioCVT * cvt, SDL_AudioFormat src_format, Uint8 src_channels, int src_rate,
                SDL_AudioFormat dst_format, Uint8 dst_channels, int dst_rate),
               (cvt, src_format, src_channels, src_rate, dst_format, dst_channels, dst_rate))
RR_SDL_FORWARD(int, SDL_ConvertAudio, (SDL_AudioCVT * cvt), (cvt))
