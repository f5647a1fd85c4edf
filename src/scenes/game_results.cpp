/*
 * Builds the results screen on a canvas of order 20 and connects it to the director in both
 * directions. The director first receives the panels, texts and buttons it has to show or fill,
 * then three buttons get listeners that call back into it. Last comes one object carrying both
 * advert components, which the director also keeps.
 */
#include "scenes/game_results.h"

#include "ads/banner_ad_manager.h"
#include "ads/game_scene_ad_manager.h"
#include "engine/core/engine.h"
#include "run/run_director.h"
#include "scenes/results_ui.h"

namespace scenes {

void BuildGameResults(engine::Engine& e, run::マネージャー& director) {
  // Over the HUD (10), under nothing the game draws; the adverts draw over everything by themselves.
  const ResultsScreen screen = BuildResultsScreen(e, 20);
  // Each handle in the screen is dereferenced without a test, so BuildResultsScreen must have
  // filled them all by now.
  director.Dimed = screen.dimmer->gameObject();
  director.GameOverPanel = *screen.results.panel;
  director.GOCoinCount = *screen.results.coins;
  director.GOScoreCount = *screen.results.score;
  director.LevelText = *screen.results.level;
  director.XPBar = screen.results.xpBar->gameObject();
  director.XPText = *screen.results.xpText;
  director.ContinueButton = screen.results.continueButton->gameObject();
  director.BackButton = screen.results.backButton->gameObject();
  director.LevelUPPanel = *screen.levelUp.panel;
  director.LUPLevelText = *screen.levelUp.level;
  director.LevelUpImage = *screen.levelUp.image;
  director.LevelUpRewards = *screen.levelUp.rewards;
  director.LevelUpBack = *screen.levelUp.back;
  director.LoadingPanel = *screen.loadingPanel;
  director.MessagePanel = *screen.message.panel;
  director.BottomText = *screen.message.text;

  // The listeners hold this Ref by value, because the local names here are gone by the time a
  // button is pressed.
  engine::Ref<run::マネージャー> self(director);
  screen.levelUp.okButton->onClick.AddListener(director, [self] { self->LevelUPContinue(); });
  screen.results.continueButton->onClick.AddListener(director, [self] { self->Continue(); });
  screen.results.backButton->onClick.AddListener(director, [self] { self->Back(); });

  engine::GameObject& ads = e.CreateObject("Ads");
  director.adManager = ads.AddComponent<ads::GameSceneAdManager>();
  director.bannerManager = ads.AddComponent<ads::BannerAdManager>();
}

}  // namespace scenes
