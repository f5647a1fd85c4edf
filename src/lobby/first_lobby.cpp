/*
 * Runs the lobby from one flag, isStarted, and a scene load whose activation can be held back.
 * Start looks up the store and schedules LoadGame, Update keeps the texts and the Go button in
 * step with the store, and GetGoButton spends the energy and sets the flag. LoadGame and
 * GetGoButton may come in either order: the later one lets the scene in.
 */
#include "lobby/first_lobby.h"

#include <string>

#include "data/data_manager.h"
#include "data/find_profile_store.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input_system.h"

namespace lobby {

namespace {

void Write(const engine::Ref<engine::ui::Text>& text, const std::string& value) {
  // Skips unchanged values, since Refresh comes through here every frame.
  if (text && text->text() != value) text->SetText(value);
}

}  // namespace

const engine::Operations& FirstLobby::operations() const {
  static const engine::Operations table{{"LoadGame", engine::Op(&FirstLobby::LoadGame)},
                                        {"GetGoButton", engine::Op(&FirstLobby::GetGoButton)}};
  return table;
}

void FirstLobby::Start() {
  dataManeger = data::FindProfileStore("FirstLobby", "Go stays unusable");
  if (DepartingPanel) DepartingPanel->SetActive(false);
  Refresh();
  // The string is the key under which operations() lists the method.
  Invoke("LoadGame", 1.5f);
}

void FirstLobby::Update() {
  Refresh();
  // On a desktop keyboard Enter or Space is the Go button.
  const engine::Input& in = engine::InputSystem::Current();
  if (GoButton && GoButton->interactable() && (in.GetKeyDown(engine::Key::Return) || in.GetKeyDown(engine::Key::Space)))
    GetGoButton();
}

void FirstLobby::Refresh() {
  data::DataManeger* store = dataManeger.get();
  if (store == nullptr) {
    if (GoButton) GoButton->SetInteractable(false);
    return;
  }
  Write(CoinText, std::to_string(store->GetCoin()));
  Write(GemText, std::to_string(store->GetGem()));
  Write(LevelText, std::to_string(store->GetLevel()));
  Write(TextEnergy, std::to_string(store->GetEnergy()) + "/" + std::to_string(store->GetMaxEnergy()));
  if (GoButton) GoButton->SetInteractable(!isStarted && store->GetEnergy() > 0);
}

void FirstLobby::LoadGame() {
  asyncGame = engine().LoadSceneAsync("NewGame");
  if (!asyncGame) return;  // logged by the engine; Go then finds nothing to release
  // If Go was pressed at 1.0 s, isStarted is already true when this runs at about 1.5 s, and the
  // scene is not held back.
  asyncGame->allowSceneActivation = isStarted;
}

void FirstLobby::GetGoButton() {
  data::DataManeger* store = dataManeger.get();
  // Tested here as well as on the button, so a repeated call cannot spend a second energy or save
  // again.
  if (isStarted || store == nullptr || store->GetEnergy() <= 0) return;
  store->AddEnergy(-1);
  isStarted = true;
  if (GoButton) GoButton->SetInteractable(false);
  store->SaveStarsData();
  store->SaveItemsData();
  store->SaveSettingsData();
  if (DepartingPanel) DepartingPanel->SetActive(true);
  if (asyncGame) asyncGame->allowSceneActivation = true;
}

}  // namespace lobby
