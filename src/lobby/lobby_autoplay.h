#pragma once
// LobbyAutoplay: the autoplay bot's hand in the lobby (--autoplay). Through the lobby's own buttons,
// with a finger's taps through the engine's input (engine/ui/pointer_taps.h), so a recorded session
// replays without the hand:
//   1. waits until the rank has arrived (the dimmer is gone) and Go has slid in; closes "You are number
//      one!" when it comes up;
//   2. opens the ranking, once per visit: waits for the panel (or the network-failure panel), says on
//      stdout what it showed ("ranking: rank 37 (50 on the board)" or "ranking: offline"), looks at it and
//      closes it. While it waits, frames last as long as a player's, as for the video below;
//   3. when energy is below its maximum, opens the energy window, waits for the video to be ready,
//      presses "watch", watches the video to its end and taps the card's close control, waits for the
//      point to arrive and closes the window; a video that is not ready within a few seconds of
//      unscaled time is given up. While it
//      waits for the video, frames last as long as a player's (about 16 ms), so a headless run
//      spends a player's second on it rather than thousands of frames;
//   4. plays its shopping round (shopping_autoplay.h: buy, unlock a slot, equip) when it has one;
//   5. presses Go, once. The departure then plays to its end and lets the run in.
// A player with no name yet (the lobby started directly) is named "Autoplay" first, since the
// ranking takes no record without one. With no energy and no video it says so once on stdout and
// waits for energy to come back.

#include <chrono>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"

namespace data {
class DataManeger;
}

namespace lobby {

class LobbyManeger;
class ShoppingAutoplay;

class LobbyAutoplay : public engine::Behaviour {
 public:
  engine::Ref<LobbyManeger> lobby;
  engine::Ref<engine::ui::Button> energyButton;       // opens the energy window
  engine::Ref<engine::ui::Button> watchButton;        // the energy window's video button
  engine::Ref<engine::ui::Button> closeEnergyButton;  // the energy window's close control
  engine::Ref<engine::ui::Button> rankingButton;      // opens the ranking
  engine::Ref<engine::ui::Button> closeRankingButton; // the ranking panel's close control
  engine::Ref<engine::ui::Button> closeFailedButton;  // the network-failure panel's close control
  engine::Ref<ShoppingAutoplay> shopping;             // the round in the shop and on the item screen

  void Update() override;

 private:
  enum class Phase { Waiting, Ranking, Window, Video, Reward, Go, Done };

  void Enter(Phase phase);
  void AfterRanking(const data::DataManeger& store);  // the video if energy is short, else Go
  [[nodiscard]] double InPhase() const;  // real seconds
  [[nodiscard]] bool GaveUp() const;     // seconds in the phase past the video give-up
  void WaitAtAPlayersPace();

  Phase phase_ = Phase::Waiting;
  double phaseSince_ = 0;
  std::chrono::steady_clock::time_point lastWait_{};
  int energyBefore_ = 0;
  bool rankSeen_ = false;
  bool rankingAnswered_ = false;
  bool skipped_ = false;
  bool toldNoEnergy_ = false;
};

}  // namespace lobby
