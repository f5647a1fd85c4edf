// The boot scene's part of the profile store: the name check when the scene starts and the name
// window's OK.
#include "data/data_manager.h"
#include "data/loading_screen.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/settings.h"
#include "lobby/name_entry.h"

namespace data {

namespace {

constexpr const char* kNameWindowTag = "WriteNameWin";
constexpr const char* kLoadingScreen = "AwakeLoad";

// Starts the boot scene's loading screen, or says why it cannot.
void LoadTheLobby() {
  engine::GameObject* screen = engine::Find(kLoadingScreen);
  AwakeLoad* load = screen != nullptr ? screen->GetComponent<AwakeLoad>() : nullptr;
  if (load == nullptr) {
    engine::Log::Error("DataManeger: no loading screen (object \"AwakeLoad\" with AwakeLoad); the lobby is not loaded");
    return;
  }
  load->ReadScene();
}

}  // namespace

void DataManeger::Start() {
  engine::GameObject* window = engine::FindWithTag(kNameWindowTag);
  if (window == nullptr) {
    engine::Log::Info("DataManeger: no name window in this scene; no name is asked");
    return;
  }
  if (username.empty()) {
    window->SetActive(true);
    return;
  }
  window->SetActive(false);
  LoadTheLobby();
}

void DataManeger::OKinNameWin() {
  engine::GameObject* window = engine::FindWithTag(kNameWindowTag);
  lobby::WriteTextWinInput* input = window != nullptr ? window->GetComponent<lobby::WriteTextWinInput>() : nullptr;
  if (input == nullptr) {
    engine::Log::Error("DataManeger: OK without a name window (tag \"WriteNameWin\" with WriteTextWinInput)");
    return;
  }
  username = input->_name;
  engine::Settings::SetString(userNameKey, username);
  LoadTheLobby();
}

}  // namespace data
