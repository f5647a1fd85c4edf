#pragma once
// AdService: the advertising SDK's life in the game. One per engine (Engine::Service<AdService>()),
// made on first use from the configuration's "ads" settings (ad_config.h); the advert controllers of
// every scene share it, and it ends with the engine, after every scene object.
//
// Every frame:
//   input phase   the SDK's screen size follows the render target; a press of the primary pointer goes
//                 to the SDK first (the card takes every press while it is up, a banner a press on it);
//                 then the card's video advances by the frame's real (unscaled) time, so it plays on
//                 while the game's time scale is 0. When the engine's frames are its only time
//                 (headless), so does the SDK's whole clock: its loads and events happen here.
//   tween phase   the layer drawer moves to the end of the renderer's list of drawers, so the adverts
//                 are drawn after (over) everything else, including drawers made after this service.
//   render phase  banners, then the video card, into the renderer's 2D layer.
//
// A press the SDK takes still reaches the engine's Input (and so the UI and the game): the input layer
// has no way to keep it back. Game code that reads the pointer itself can ask pressTakenThisFrame().
//
//   auto& ads = engine.Service<ads::AdService>();
//   ads.sdk().Initialize(ads.config().applicationId);
//   auto video = ads.sdk().CreateRewardedAd(ads.config().lobbyRewardedUnitId);

#include <memory>
#include <vector>

#include "ads/ad_config.h"
#include "engine/core/engine.h"
#include "engine/render/layer_2d.h"
#include "platform/ads/mobile_ads.h"

namespace ads {

class OverlayText;

class AdService final : public engine::EngineService {
 public:
  // Reads the configuration (throws engine::ConfigError naming a missing or malformed key) and makes
  // the input system, the render system and the UI system if they are not there yet (the UI's glyphs
  // draw the card's texts).
  explicit AdService(engine::Engine& engine);
  ~AdService() override;
  AdService(const AdService&) = delete;
  AdService& operator=(const AdService&) = delete;

  [[nodiscard]] platform::ads::MobileAds& sdk() { return sdk_; }
  [[nodiscard]] const AdConfig& config() const { return config_; }

  // True when this frame's press of the primary pointer went to an advert (the card or a banner).
  [[nodiscard]] bool pressTakenThisFrame() const { return pressTaken_; }
  // Real seconds the card that is up has been shown (0 while none is up): the picture's clock.
  [[nodiscard]] double cardSeconds() const { return cardSeconds_; }

 private:
  void InputPhase();
  void KeepDrawerLast();
  void Draw(engine::render::Layer2D& layer);

  engine::Engine& engine_;
  const AdConfig config_;
  platform::ads::MobileAds sdk_;
  std::unique_ptr<OverlayText> text_;
  int inputHook_ = 0;
  int orderHook_ = 0;
  int drawer_ = 0;
  bool pressTaken_ = false;
  double cardSeconds_ = 0;
  // What Draw lays out, kept for its room: the screen redraws them every frame.
  std::vector<platform::ads::BannerModel> banners_;
  platform::ads::VideoCardModel card_;
};

// The engine's advert service, made if need be; null when it cannot be made (its reason logged as an
// error the first time, when `failed` is still false; `failed` then stays true and later calls are
// quiet). For controllers, so that a configuration without adverts costs a line, not the scene.
[[nodiscard]] AdService* StartAdService(engine::Engine& engine, bool& failed);

// A finger's tap (engine::ui::TapAt) on the close control of the video card that is up; false when no
// card is up. The press reaches the SDK in the next frame's input phase, as a player's would.
bool TapCardClose(engine::Engine& engine, AdService& ads);

}  // namespace ads
