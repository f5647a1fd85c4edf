// LobbyManeger: creation, the wait for the rank, the profile labels, the physics-step refresh, the
// energy check and the background load of the game scene. See lobby_maneger.h.

#include "lobby/lobby_maneger.h"

#include <string>

#include "data/data_manager.h"
#include "data/find_profile_store.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/settings.h"
#include "engine/input/input_system.h"
#include "engine/ui/focus_navigation.h"
#include "engine/ui/ui_builders.h"
#include "engine/ui/ui_tweens.h"
#include "lobby/lobby_labels.h"

namespace lobby {

using engine::Log;

const engine::Operations& LobbyManeger::operations() const {
  using L = LobbyManeger;
  static const engine::Operations table{
      {"ReturnRank", engine::Op(&L::ReturnRank)},
      {"LobbyManegerStart", engine::Op(&L::LobbyManegerStart)},
      {"EnergyCheck", engine::Op(&L::EnergyCheck)},
      {"LoadGame", engine::Op(&L::LoadGame)},
      {"GetGoButton", engine::Op(&L::GetGoButton)},
      {"FadeOutAndLoad", engine::Op(&L::FadeOutAndLoad)},
      {"BottomMessage", engine::Op(&L::BottomMessage)},
      {"SettingPanelOpen", engine::Op(&L::SettingPanelOpen)},
      {"SettingPanelClose", engine::Op(&L::SettingPanelClose)},
      {"ShopPanelOpen", engine::Op(&L::ShopPanelOpen)},
      {"ShopPanelClose", engine::Op(&L::ShopPanelClose)},
      {"OpenEnergyWindow", engine::Op(&L::OpenEnergyWindow)},
      {"CloseEnergyWindow", engine::Op(&L::CloseEnergyWindow)},
      {"ShowAd", engine::Op(&L::ShowAd)},
      {"GetReward", engine::Op(&L::GetReward)},
      {"OpenRanking", engine::Op(&L::OpenRanking)},
      {"FaildNet", engine::Op(&L::FaildNet)},
      {"OpenRankingPanel", engine::Op(&L::OpenRankingPanel)},
      {"OpenFeedbackWin", engine::Op(&L::OpenFeedbackWin)},
      {"CloseFeedBackWin", engine::Op(&L::CloseFeedBackWin)},
      {"SendFeedBack", engine::Op(&L::SendFeedBack)},
      {"OpenPresentWin", engine::Op(&L::OpenPresentWin)},
      {"ClosePresntPanel", engine::Op(&L::ClosePresntPanel)},
      {"PresentDone", engine::Op(&L::PresentDone)}};
  return table;
}

void LobbyManeger::Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void LobbyManeger::Awake() {
  isStarted = false;
  dataManeger = data::FindProfileStore("LobbyManeger", "the lobby shows nothing and Go stays unusable");
}

void LobbyManeger::Start() {
  Show(Dimed, true);
  if (dataManeger) dataManeger->GetRank(&gameObject());
}

void LobbyManeger::ReturnRank(int rank) {
  if (rankArrived_) {
    // The store answers once per GetRank; a second answer (a message by name from elsewhere) must not
    // start a second load of the game scene.
    Log::Warning("LobbyManeger: a second rank (" + std::to_string(rank) + ") ignored");
    return;
  }
  rankArrived_ = true;
  Show(Dimed, false);
  if (rank == 1 && engine::Settings::GetInt(SaveRankKey, 0) != 1) Show(BeOneOanel, true);
  engine::Settings::SetInt(SaveRankKey, rank);
  Show(KingLobbyObjects, rank == 1);
  LobbyManegerStart();
}

void LobbyManeger::LobbyManegerStart() {
  data::DataManeger* store = dataManeger.get();
  if (store == nullptr) return;
  WriteLabel(UserNameUI, store->username);
  RefreshCurrencies();
  WriteLabel(TextLevel, std::to_string(store->GetLevel()));  // also sets MaxXP, read below
  WriteLabel(TextXP, Fraction(store->GetXP(), store->GetMaxXP()));
  if (SliderXP) {
    SliderXP->SetMaxValue(static_cast<float>(store->GetMaxXP()));
    SliderXP->SetValue(static_cast<float>(store->GetXP()));
  }
  Show(LoadingPanel, false);
  Show(Ship, false);
  Show(NoEnergy, false);
  if (GoButton) {
    GoButton->SetInteractable(false);
    engine::ui::tween::AnchorPosX(engine::ui::RectOf(*GoButton), -13.0f, 0.5f)
        .SetDelay(1.0f)
        .SetEase(engine::Ease::OutBack);
  }
  Invoke("LoadGame", 1.5f);
}

void LobbyManeger::RefreshCurrencies() {
  const data::DataManeger& store = *dataManeger;
  WriteLabel(TextEnergy, Fraction(store.GetEnergy(), store.GetMaxEnergy()));
  WriteLabel(TextCoin, std::to_string(store.GetCoin()));
  if (TextCoin) WriteLabel(TextCoinInShop, TextCoin->text());
  WriteLabel(TextGem, std::to_string(store.GetGem()));
  WriteLabel(TextGemInShop, std::to_string(store.GetGem()));
}

void LobbyManeger::Update() {
  // On a desktop keyboard Enter or Space is the Go button, while no window or wait covers the lobby and
  // no focus is shown (then Enter presses the focused button instead).
  if (!GoButton || !GoButton->interactable() || (Dimed && Dimed->activeSelf())) return;
  if (const auto* focus = engine().FindService<engine::ui::FocusNavigation>(); focus != nullptr && focus->shown()) return;
  const engine::Input& in = engine::InputSystem::Current();
  if (in.GetKeyDown(engine::Key::Return) || in.GetKeyDown(engine::Key::Space)) GoButton->Press();
}

void LobbyManeger::FixedUpdate() {
  data::DataManeger* store = dataManeger.get();
  if (store == nullptr) return;
  WriteLabel(EnergyTextinWin, Fraction(store->GetEnergy(), store->GetMaxEnergy()));
  if (EnergyTimeText && EnergyTimeText->gameObject().activeInHierarchy() && EnergyTimeText->enabled())
    WriteLabel(EnergyTimeText, store->GetEnergyAddTime());
  RefreshCurrencies();
  EnergyCheck();
}

void LobbyManeger::EnergyCheck() {
  const data::DataManeger* store = dataManeger.get();
  if (store == nullptr) return;
  // Above 0 rather than "not 0": a damaged save can hold a negative count, which must not buy a run.
  if (store->GetEnergy() > 0) {
    if (GoButton && !isStarted) GoButton->SetInteractable(true);
    Show(NoEnergy, false);
  } else {
    if (GoButton) GoButton->SetInteractable(false);
    Show(NoEnergy, true);
  }
}

void LobbyManeger::LoadGame() {
  EnergyCheck();
  if (asyncGame) {
    Log::Warning("LobbyManeger: the game scene is loading already");
    return;
  }
  asyncGame = engine().LoadSceneAsync(GameScene);
  if (!asyncGame) {
    Log::Error("LobbyManeger: the game scene \"" + GameScene + "\" could not be loaded");
    return;
  }
  asyncGame->allowSceneActivation = false;
}

}  // namespace lobby
