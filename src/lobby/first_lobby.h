#pragma once
// FirstLobby: a small lobby so that a run can end somewhere and the next one begin. It shows the
// player's coins, gems, level and energy (refreshed every frame: energy regenerates while it is up),
// starts loading the game scene "NewGame" 1.5 s after it starts (activation held back), and its Go
// button spends one energy, saves the stars, items and settings records and lets the game scene in.
//
// Go is usable while energy is above 0 and Go has not been pressed. Pressed before the game scene
// has started loading, the departure waits for the load. Without a profile store (tag "DataManeger")
// the lobby says so in the log and Go stays unusable.

#include <memory>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace data {
class DataManeger;
}

namespace lobby {

class FirstLobby : public engine::Behaviour {
 public:
  engine::Ref<data::DataManeger> dataManeger;
  engine::Ref<engine::ui::Text> CoinText;
  engine::Ref<engine::ui::Text> GemText;
  engine::Ref<engine::ui::Text> LevelText;
  engine::Ref<engine::ui::Text> TextEnergy;  // "Energy/MaxEnergy"
  engine::Ref<engine::ui::Button> GoButton;
  engine::Ref<engine::GameObject> DepartingPanel;  // shown from Go until the game scene takes over
  std::shared_ptr<engine::SceneLoad> asyncGame;
  bool isStarted = false;

  void LoadGame();
  void GetGoButton();

  void Start() override;
  void Update() override;
  [[nodiscard]] const engine::Operations& operations() const override;

 private:
  void Refresh();
};

}  // namespace lobby
