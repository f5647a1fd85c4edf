// LobbyManeger: the present-code window. The redemption itself is RedeemPresentCode
// (present_redemption.h); the window stays open for another code.

#include "data/data_manager.h"
#include "engine/core/config.h"
#include "engine/core/log.h"
#include "lobby/lobby_maneger.h"
#include "engine/ui/window.h"
#include "widgets/window_tweens.h"
#include "lobby/present_redemption.h"

namespace lobby {

void LobbyManeger::OpenPresentWin() {
  // Without a panel the dimmer must stay hidden too, since Update ignores Enter and Space while it
  // is active.
  if (!PresentPanel) return;
  engine::ui::OpenWindow(*PresentPanel, widgets::kOpenWindow, Dimed.get());
}

void LobbyManeger::ClosePresntPanel() {
  // Hidden ahead of the panel check, so a missing panel cannot leave the dimmer over the lobby;
  // CloseWindow therefore gets no dimmer.
  Show(Dimed, false);
  if (PresentPanel) engine::ui::CloseWindow(*PresentPanel, widgets::kCloseWindow);
}

void LobbyManeger::PresentDone() {
  if (!dataManeger) return;
  if (!presentCodes_) {
    try {
      // FromConfig runs before emplace, so a throw leaves the optional empty and the next press
      // reads again; after a success the table is reused.
      presentCodes_.emplace(PresentCodeTable::FromConfig());
    } catch (const engine::ConfigError& e) {
      engine::Log::Error(std::string("LobbyManeger: no present codes: ") + e.what());
      return;
    }
  }
  (void)RedeemPresentCode(PresentCodeText ? PresentCodeText->text() : std::string(), *presentCodes_, *dataManeger,
                          [this](std::string message) { BottomMessage(std::move(message)); }, code);
}

}  // namespace lobby
