#pragma once
// LobbyAutoplay: the autoplay bot's hand in the lobby (--autoplay): it presses Go as soon as Go is
// usable, having named the player "Autoplay" if nobody has a name yet. With no energy left it says so
// once on stdout and waits for energy to come back.

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace lobby {

class FirstLobby;

class LobbyAutoplay : public engine::Behaviour {
 public:
  engine::Ref<FirstLobby> lobby;

  void Update() override;

 private:
  bool pressed_ = false;
  bool toldNoEnergy_ = false;
};

}  // namespace lobby
