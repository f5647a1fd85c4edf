#include "lobby/lobby_autoplay.h"

#include <cstdio>

#include "data/data_manager.h"
#include "engine/core/settings.h"
#include "lobby/first_lobby.h"

namespace lobby {

void LobbyAutoplay::Update() {
  FirstLobby* l = lobby.get();
  if (pressed_ || l == nullptr || !l->GoButton) return;
  if (l->dataManeger && l->dataManeger->username.empty()) {
    // A first start has no name yet, and the ranking takes no record without one.
    l->dataManeger->username = "Autoplay";
    engine::Settings::SetString("_user_name_", l->dataManeger->username);
  }
  if (l->GoButton->interactable()) {
    pressed_ = true;
    l->GoButton->Press();
    return;
  }
  if (!toldNoEnergy_ && l->dataManeger && l->dataManeger->GetEnergy() <= 0) {
    toldNoEnergy_ = true;
    std::printf("lobby: no energy left, waiting for the next point\n");
    std::fflush(stdout);
  }
}

}  // namespace lobby
