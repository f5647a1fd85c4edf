// LobbyManeger: the settings, shop and energy windows, and the energy video.
//
// The scale windows open over the shared dimmer and close with it hidden at once; a closing window
// stays shown until its shrink completes, and keeps its closing scale (0.2) while hidden, so the next
// opening grows it from there. The shop panel drops in from above and leaves the dimmer alone.

#include "ads/lobby_reward_ad.h"
#include "data/data_manager.h"
#include "engine/core/log.h"
#include "engine/ui/ui_builders.h"
#include "engine/ui/ui_tweens.h"
#include "lobby/lobby_labels.h"
#include "lobby/lobby_maneger.h"
#include "lobby/lobby_window_scale.h"

namespace lobby {

namespace {

constexpr float kShopShownY = 0.0f;
constexpr float kShopHiddenY = 1000.0f;

}  // namespace

void LobbyManeger::SettingPanelOpen() {
  if (!SettingPanel) return;
  Show(Dimed, true);
  Grow(*SettingPanel, 1.0f);
}

void LobbyManeger::SettingPanelClose() {
  Show(Dimed, false);
  if (SettingPanel) Shrink(*SettingPanel);
}

void LobbyManeger::OpenEnergyWindow() {
  if (dataManeger) WriteLabel(EnergyTextinWin, Fraction(dataManeger->GetEnergy(), dataManeger->GetMaxEnergy()));
  if (!EnergyWindow) return;
  Show(Dimed, true);
  Grow(*EnergyWindow, 0.7f);
}

void LobbyManeger::CloseEnergyWindow() {
  Show(Dimed, false);
  if (EnergyWindow) Shrink(*EnergyWindow);
}

void LobbyManeger::ShopPanelOpen() {
  if (!ShopPanel) return;
  ShopPanel->SetActive(true);
  engine::ui::tween::AnchorPosY(engine::ui::RectOf(*ShopPanel), kShopShownY, 0.4f).SetEase(engine::Ease::OutBounce);
}

void LobbyManeger::ShopPanelClose() {
  if (!ShopPanel) return;
  engine::Ref<engine::GameObject> ref = ShopPanel;
  engine::ui::tween::AnchorPosY(engine::ui::RectOf(*ShopPanel), kShopHiddenY, 0.3f)
      .SetEase(engine::Ease::InOutQuint)
      .OnComplete([ref] {
        if (ref) ref->SetActive(false);
      });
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
