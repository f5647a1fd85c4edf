// LobbyManeger: the settings, shop and energy windows, and the energy video.
//
// The window motions are the game's (widgets/window_tweens.h): the scale windows open over the shared
// dimmer and close with it hidden at once; a closing window stays shown until its shrink completes and
// keeps its closing scale (0.2) while hidden, so the next opening grows it from there. The shop panel
// drops in from above and leaves the dimmer alone.

#include "ads/lobby_reward_ad.h"
#include "data/data_manager.h"
#include "engine/core/log.h"
#include "engine/ui/window.h"
#include "lobby/lobby_labels.h"
#include "lobby/lobby_maneger.h"
#include "widgets/window_tweens.h"

namespace lobby {

void LobbyManeger::SettingPanelOpen() {
  if (SettingPanel) engine::ui::OpenWindow(*SettingPanel, widgets::kOpenWindow, Dimed.get());
}

void LobbyManeger::SettingPanelClose() {
  if (SettingPanel) engine::ui::CloseWindow(*SettingPanel, widgets::kCloseWindow, Dimed.get());
  else Show(Dimed, false);
}

void LobbyManeger::OpenEnergyWindow() {
  if (dataManeger) WriteLabel(EnergyTextinWin, Fraction(dataManeger->GetEnergy(), dataManeger->GetMaxEnergy()));
  if (EnergyWindow) engine::ui::OpenWindow(*EnergyWindow, widgets::kOpenSmallWindow, Dimed.get());
}

void LobbyManeger::CloseEnergyWindow() {
  if (EnergyWindow) engine::ui::CloseWindow(*EnergyWindow, widgets::kCloseWindow, Dimed.get());
  else Show(Dimed, false);
}

void LobbyManeger::ShopPanelOpen() {
  if (ShopPanel) engine::ui::OpenWindow(*ShopPanel, widgets::kSlideIn);
}

void LobbyManeger::ShopPanelClose() {
  if (ShopPanel) engine::ui::CloseWindow(*ShopPanel, widgets::kSlideOut);
}

void LobbyManeger::ShowAd() {
  if (!rewardAd) {
    engine::Log::Error("LobbyManeger: no rewarded-advert controller (rewardAd) for ShowAd");
    return;
  }
  rewardAd->ShowRewardAd(&gameObject());
}

void LobbyManeger::GetReward() {
  if (dataManeger) dataManeger->AddEnergy(1);
}

}  // namespace lobby
