#pragma once
// What sending feedback needs of the screen that asked for it: the lobby controller (LobbyManeger)
// implements this. The profile store holds it by a safe reference, so a lobby left before the answer
// arrives is simply not told.

#include <string>

#include "engine/core/behaviour.h"

namespace data {

class FeedbackListener : public engine::Behaviour {
 public:
  // Hides the dimmer and shows the network-failure panel.
  virtual void FaildNet() = 0;
  // Hides the full-screen dimmer `Dimed`.
  virtual void HideDimed() = 0;
  // Shows a short message in the strip at the bottom of the screen.
  virtual void BottomMessage(std::string message) = 0;
};

}  // namespace data
