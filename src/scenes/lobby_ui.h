#pragma once
// Small builders the lobby's screen and windows share (lobby_screen.cpp, lobby_windows.cpp and the
// later windows' files).

#include <string>

#include <glm/glm.hpp>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/window.h"
#include "widgets/theme.h"

namespace lobby {
class LobbyManeger;
}

namespace scenes {

// A coloured disc with a glyph on it (the lobby's icons); `size` across. Place it afterwards.
engine::ui::Image& GlyphDisc(engine::GameObject& parent, const char* name, const char* glyph, glm::vec4 colour,
                             float size, glm::vec4 glyphColour = widgets::theme::kTextDark);

// Clicks of `button` call `operation` on the lobby controller (nothing once it is gone).
void Bind(engine::ui::Button& button, lobby::LobbyManeger& lobby, void (lobby::LobbyManeger::*operation)());

// A rail: a full-screen group scaled `factor` about `corner` (fractions of the parent), on which
// anchored positions count `factor` canvas units each. An element placed on it and scaled back by
// OnRail looks, and lays out its children, in canvas units while its slides go `factor` times as far:
// for the Go button and the shop panel, whose slides are fixed and shorter than they are.
engine::GameObject& SlideRail(engine::GameObject& parent, const char* name, glm::vec2 corner, float factor);
void OnRail(engine::GameObject& element, float factor);

// A lobby window (ui::MakeWindow: title, close control "Close", "Content"), hidden at the closing
// scale 0.2, from which the scale windows grow when they open.
engine::ui::Window MakeLobbyWindow(engine::GameObject& parent, const char* name, const std::string& title,
                                   glm::vec2 size);

}  // namespace scenes
