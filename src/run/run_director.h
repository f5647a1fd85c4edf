#pragma once
// マネージャー: the game scene's controller, the run director. Its object is named "マネージャー" and
// tagged "Manager".
//
// Scene start (Start): find the profile store, set the panels (results and dimmer hidden, start cover
// shown, level-up hidden), find the runner (tag "Player") and hide it, hide the loading panel, play the
// opening (StartAn) and start loading the lobby 1 s later.
// Opening, from the scene start: 0-1 s the cover shrinks away; 1.5 s the ship leaves (arrives 2.2 s);
// 1.7-4.2 s the camera shakes; 2 s the runner is shown; 2.7 s StartRun: first row, the run begins.
// Every frame while the run goes (isEndAn): LocalTime counts; unless Speed is 0 (after game over, the
// track stands still) the speed follows the formula, the score grows by the distance, the ground tiles
// scroll and wrap at z <= -15, every spawned object scrolls and goes back to the pool at z <= -20, and
// the speed lines show while a speed bonus runs.
// A row every 3.5 / Speed s (LocalUpdate, by name): a coin set, and about one row in seven obstacles
// (row_rules.h). A failing spawn (pool number or choice out of range) abandons the rest of its row with
// an error line; the next row is already scheduled.
//
// Fields follow the order of the class as the game declares it; those of the results screen, the
// continue and the adverts are declared here and used by the game-over half (run_director_game_over.cpp).

#include <array>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "ads/reward_receiver.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "run/row_rules.h"

namespace engine {
class CharacterController;
class GameObject;
}  // namespace engine
namespace data {
class DataManeger;
}
namespace ads {
class BannerAdManager;
class GameSceneAdManager;
}  // namespace ads

namespace run {

class ObjecPool;
class プレイヤー;

inline constexpr float kRowSpawnZ = 70.0f;
inline constexpr float kRecycleZ = -20.0f;
inline constexpr float kGroundWrapZ = -15.0f;
inline constexpr float kLaneSpacing = 3.5f;

class マネージャー : public engine::Behaviour, public ads::RewardReceiver {
 public:
  マネージャー();

  engine::Ref<data::DataManeger> dataManeger;
  engine::Ref<ads::GameSceneAdManager> adManager;
  engine::Ref<ads::BannerAdManager> bannerManager;
  engine::Ref<ObjecPool> objecPool;
  engine::Ref<engine::GameObject> MainCamera;
  int 元のレベル = 0;
  bool レベルアップコンテニュー待ち = false;
  bool Continued = false;
  std::vector<engine::Ref<engine::GameObject>> Grounds;
  std::vector<engine::Ref<engine::GameObject>> MoveObjects;
  glm::vec3 SpawmPoint{0.0f};
  float Speed = 20.0f;
  float PlusSpeed = 0.0f;
  std::vector<int> ObjectsSetNo;
  int CoinSetNo = 0;
  int BreakFxNo = 0;
  std::array<int, 3> judge{};
  bool 次空 = false;
  float acceleration = 6.0f;
  float LocalTime = 0.0f;
  int CountCoin = 0;
  engine::Ref<engine::ui::Text> CoinText;
  engine::Ref<engine::GameObject> GameOverPanel;
  engine::Ref<engine::GameObject> Dimed;
  engine::Ref<engine::ui::Text> GOCoinCount;
  float Score = 0.0f;
  engine::Ref<engine::ui::Text> ScoreText;
  engine::Ref<engine::ui::Text> GOScoreCount;
  engine::Ref<engine::GameObject> ContinueButton;
  engine::Ref<プレイヤー> Player;
  engine::Ref<engine::CharacterController> cc;
  engine::Ref<engine::ui::Text> LevelText;
  engine::Ref<engine::GameObject> XPBar;
  engine::Ref<engine::ui::Text> XPText;
  engine::Ref<engine::GameObject> LevelUPPanel;
  engine::Ref<engine::ui::Text> LUPLevelText;
  engine::Ref<engine::ui::Image> LevelUpImage;
  engine::Ref<engine::GameObject> LevelUpRewards;
  engine::Ref<engine::GameObject> LevelUpBack;
  std::shared_ptr<engine::SceneLoad> asyncLobby;
  engine::Ref<engine::GameObject> LoadingPanel;
  engine::Ref<engine::GameObject> BackButton;
  engine::Ref<engine::ui::Image> StartDimed;
  bool isEndAn = false;
  engine::Ref<engine::GameObject> Ship;
  bool ManyCoin = false;
  int CoinLane = 0;
  int PreviousCoinLane = 0;
  std::vector<int> Roring{0, 0, 0};
  engine::Ref<engine::GameObject> MessagePanel;
  engine::Ref<engine::ui::Text> BottomText;
  engine::Ref<engine::GameObject> ConcentratedLine;

  // ---- the run ----
  void StartAn();
  void PlayerAc();
  void StartRun();
  void LocalUpdate();
  void GetCoin(int Amount, engine::GameObject* coin);
  void Break(engine::GameObject& g);

  // ---- the end of the run (run_director_game_over.cpp) ----
  void GameOver();
  void LoadLobby();
  void GOPanel();
  engine::Routine GetXP(int GotXP);
  void LevelUPContinue();
  void Continue();
  void GetReward() override;
  void Back();
  void BottomMessage(std::string text) override;
  engine::Routine ChancelMessage();

  // ---- engine ----
  void Start() override;
  void Update() override;
  [[nodiscard]] const engine::Operations& operations() const override;

 private:
  void SpawnRow();
  [[nodiscard]] RowFields Fields() { return {judge, 次空, CoinLane, PreviousCoinLane, Roring}; }
  void Spawn(int poolNumber, const glm::vec3& position);

  void ShowLevelUp();
  void ResetLevelUp();

  engine::RoutineId messageHide_ = 0;  // the strip's pending ChancelMessage, cancelled by a newer message
  engine::TweenHandle messageSlide_;    // its slide, stopped so an old slide-out cannot hide a new message
  // The level-up panel's three animations, stopped when the player closes it early, so a plate still
  // dropping in cannot land back on the screen after it was parked.
  std::array<engine::TweenHandle, 3> levelUpTweens_;
  bool leaving_ = false;                // Back has banked this run: a second press must not bank it again

  EngineDice dice_;
  RowRules rules_{dice_};
  std::vector<engine::Ref<engine::GameObject>> walking_;  // the copy of MoveObjects walked per frame
  std::string hudScratch_;  // reused so writing the HUD numbers does not allocate
};

}  // namespace run
