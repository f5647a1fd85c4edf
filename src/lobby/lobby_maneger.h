#pragma once
// LobbyManeger: the controller of the lobby scene "Lobby". It shows the player's profile, waits for
// the player's world rank to decide on the King decorations, loads the game scene in the background,
// and when Go is pressed spends one energy point, saves, plays the departure and lets the game in.
// It owns the lobby's message strip (BottomMessage), its dimmer `Dimed` and its windows.
//
// Life of a visit:
//   Awake        isStarted = false; the profile store found by the tag "DataManeger" (none: an error
//                line; every operation that needs it then does nothing).
//   Start        `Dimed` shown (with `LoadingPanel`, "Connecting…", over it from the scene's start); the
//                store's GetRank is asked to answer this object.
//   ReturnRank   (a message by name; a second one is ignored) hides `Dimed`; rank 1 shows the King
//                decorations, and `BeOneOanel` when the rank kept under "PreviousRank" was not 1; the
//                rank is kept; then LobbyManegerStart.
//   LobbyManegerStart  profile labels, `LoadingPanel` hidden; the Go button slides in after 1 s;
//                LoadGame 1.5 s later (it starts one load only).
//   Update       Enter or Space presses Go while nothing covers the lobby.
//   FixedUpdate  energy, coins and gems (never level or experience), then EnergyCheck.
//   GetGoButton  (only while Go is usable: energy above 0, not pressed yet) departure: one energy,
//                three saves, controls out, ship in and away, camera shake, the figure taken,
//                FadeOutAndLoad, which lets the game scene in 6.7 s after the press (starting its load
//                then if LoadGame has not run yet).
// The rank never waits longer than the back end's own time-out: a failed lookup answers 0 (offline at
// once), and the lobby carries on without the King decorations.
//
// Every field that refers to a scene object is wired by the scene builders (scenes/lobby_scene_parts.h
// lists them); a missing one is skipped (a missing Ship, DimedStart, MessagePanel or rewardAd with a
// line in the log), and the lobby goes on.
//
// The source is split by job:
//   lobby_maneger.cpp     creation, rank, profile, physics step, energy check, scene load, names
//   lobby_departure.cpp   Go and the departure, the fade into the game scene
//   lobby_message.cpp     the bottom message strip
//   lobby_panels.cpp      settings, shop and energy windows; the energy video (ShowAd, GetReward)
//   lobby_ranking.cpp     the ranking panel and the network-failure panel
//   lobby_feedback.cpp    the feedback window
//   lobby_present_code.cpp  the present-code window
// The ranking and feedback fields are declared below in their order; their operations are already in
// the table of names and bound to the lobby's buttons (RANKING, FEEDBACK, GIFT CODE), and do nothing
// until their files fill them in; their windows are built by scenes/lobby_ranking_windows.cpp and
// scenes/lobby_feedback_windows.cpp into the screen's window layer.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/reward_receiver.h"
#include "data/feedback_listener.h"
#include "engine/core/prefab.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "lobby/present_codes.h"

namespace data {
class DataManeger;
}
namespace ads {
class LobbyRewardAd;
}

namespace lobby {

class LobbyManeger : public data::FeedbackListener, public ads::RewardReceiver {
 public:
  // ---- the lobby screen ----
  engine::Ref<ads::LobbyRewardAd> rewardAd;  // the energy video's controller
  engine::Ref<engine::GameObject> MainCamera;  // shaken during the departure
  engine::Ref<data::DataManeger> dataManeger;  // found at creation
  engine::Ref<engine::ui::Text> TextCoin;
  engine::Ref<engine::ui::Text> TextCoinInShop;
  engine::Ref<engine::ui::Text> TextLevel;
  engine::Ref<engine::ui::Text> TextXP;  // "XP/MaxXP"
  engine::Ref<engine::ui::Slider> SliderXP;
  engine::Ref<engine::ui::Text> TextGem;
  engine::Ref<engine::ui::Text> TextGemInShop;
  engine::Ref<engine::ui::Text> TextEnergy;  // "Energy/MaxEnergy"
  engine::Ref<engine::ui::Text> UserNameUI;
  engine::Ref<engine::ui::Button> GoButton;
  engine::Ref<engine::GameObject> NoEnergy;  // shown while energy is 0
  engine::Ref<engine::GameObject> SettingPanel;
  engine::Ref<engine::GameObject> EnergyWindow;
  engine::Ref<engine::GameObject> ShopPanel;
  engine::Ref<engine::ui::Text> EnergyTextinWin;
  engine::Ref<engine::ui::Text> EnergyTimeText;  // refreshed while it is shown
  engine::Ref<engine::GameObject> Dimed;         // one dimmer for every window: the last writer decides
  std::shared_ptr<engine::SceneLoad> asyncGame;  // the game scene, held at activation
  engine::Ref<engine::GameObject> LoadingPanel;  // "Connecting…" over the dimmer until the profile is filled
  engine::Ref<engine::GameObject> 左下;           // corner groups of the lobby's controls
  engine::Ref<engine::GameObject> 右上;
  engine::Ref<engine::GameObject> 左上;
  engine::Ref<engine::ui::Image> DimedStart;  // the fade into the game scene (its fill amount)
  engine::Ref<engine::GameObject> Ship;
  engine::Ref<engine::GameObject> LobbyPlayer;
  engine::Ref<engine::GameObject> MessagePanel;
  engine::Ref<engine::ui::Text> BottomText;
  std::string GameScene = "NewGame";
  engine::Ref<engine::GameObject> BeOneOanel;  // "You are number one!", the first time only
  std::string SaveRankKey = "PreviousRank";
  engine::Ref<engine::GameObject> KingLobbyObjects;  // shown while the player is number one
  bool isStarted = false;                            // Go was pressed

  // ---- the ranking panel (lobby_ranking.cpp) ----
  bool RoadFlag = false;
  std::string userName;
  int userScore = 0;
  int userRank = 0;
  std::vector<std::string> rName;
  std::vector<int> rScore;
  engine::Ref<engine::GameObject> NetworkFailedPanel;
  engine::Ref<engine::GameObject> RankingPanel;
  engine::Ref<engine::ui::Text> userNameUI;
  engine::Ref<engine::ui::Text> userScoreUI;
  engine::Ref<engine::ui::Text> userRankUI;
  engine::Ref<engine::GameObject> RankN1UI;
  engine::Ref<engine::GameObject> RankN2UI;
  engine::Ref<engine::GameObject> RankN3UI;
  std::vector<engine::Ref<engine::ui::Text>> rNameUI;
  std::vector<engine::Ref<engine::ui::Text>> rScoreUI;
  engine::Ref<engine::GameObject> Content;
  engine::Prefab List_Me;

  // ---- the feedback and present-code windows (lobby_feedback.cpp, lobby_present_code.cpp) ----
  engine::Ref<engine::GameObject> FeedBackPanel;
  engine::Ref<engine::ui::Button> SendButton;
  engine::Ref<engine::ui::Text> FeedBackText;
  engine::Ref<engine::GameObject> PresentPanel;
  engine::Ref<engine::ui::Text> PresentCodeText;
  std::string code;

  // ---- the lobby screen (lobby_maneger.cpp, lobby_departure.cpp, lobby_message.cpp) ----
  void ReturnRank(int rank);
  void LobbyManegerStart();
  void EnergyCheck();
  void LoadGame();
  void GetGoButton();
  void FadeOutAndLoad();
  void BottomMessage(std::string text) override;
  engine::Routine ChancelMessage();

  // ---- panels (lobby_panels.cpp) ----
  void SettingPanelOpen();
  void SettingPanelClose();
  void ShopPanelOpen();
  void ShopPanelClose();
  void OpenEnergyWindow();
  void CloseEnergyWindow();
  void ShowAd();
  void GetReward() override;

  // ---- ranking (lobby_ranking.cpp) ----
  void OpenRanking();
  engine::Routine RankingData();
  void FaildNet() override;
  void OpenRankingPanel();
  // The panels' close controls (scene wiring): hide the panel; the filled ranking stays for the visit.
  void CloseRankingPanel();
  void CloseNetworkFailedPanel();

  // ---- feedback and present codes (lobby_feedback.cpp, lobby_present_code.cpp) ----
  void OpenFeedbackWin();
  void CloseFeedBackWin();
  void SendFeedBack();
  void OpenPresentWin();
  void ClosePresntPanel();
  void PresentDone();
  void HideDimed() override;

  // ---- engine ----
  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void Update() override;  // Enter or Space presses Go
  [[nodiscard]] const engine::Operations& operations() const override;

  // True once ReturnRank has run (the lobby is past its wait for the network).
  [[nodiscard]] bool rankArrived() const { return rankArrived_; }

 private:
  // Shows or hides a wired object; a missing one is skipped (its absence was logged at wiring).
  static void Show(const engine::Ref<engine::GameObject>& object, bool shown);
  void RefreshCurrencies();

  bool rankArrived_ = false;
  bool rankingFetching_ = false;  // a ranking fetch is out; the button waits for it
  bool feedbackSending_ = false;  // a feedback send is out; Send waits for its answer
  std::optional<PresentCodeTable> presentCodes_;  // read from the configuration at the first code
  engine::RoutineId messageHide_ = 0;  // the strip's pending ChancelMessage, cancelled by a newer message
  engine::TweenHandle messageSlide_;    // its slide, stopped so an old slide-out cannot hide a new message
};

}  // namespace lobby
