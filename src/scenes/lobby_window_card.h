#pragma once
// The card of a lobby window: a rounded panel centred on the screen with a title and a round close
// control at its top right, built hidden. Its children are placed from the card's edges.

#include <string>

#include <glm/glm.hpp>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace scenes {

engine::GameObject& MakeLobbyWindow(engine::GameObject& canvas, const std::string& name, const std::string& title,
                                    glm::vec2 size, engine::Ref<engine::ui::Button>& close);

// A one-line label that does not wrap.
engine::ui::Text& LobbyLabel(engine::GameObject& parent, const std::string& name, const std::string& text,
                             float size, glm::vec4 colour, bool bold, engine::ui::TextAlign align);

}  // namespace scenes
