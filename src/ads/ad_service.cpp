#include "ads/ad_service.h"

#include <exception>
#include <string>

#include "ads/ad_overlay.h"
#include "engine/core/log.h"
#include "engine/input/input_system.h"
#include "engine/render/render_system.h"
#include "engine/ui/pointer_taps.h"
#include "engine/ui/ui_system.h"

namespace ads {

namespace {

platform::ads::AdSettings SdkSettings(const AdConfig& config, const engine::Engine& engine) {
  platform::ads::AdSettings settings = config.sdk;
  settings.frameTime = engine.clock().framesAreTime;
  return settings;
}

}  // namespace

AdService::AdService(engine::Engine& engine)
    : engine_(engine), config_(ReadAdConfig()), sdk_(SdkSettings(config_, engine)) {
  // The systems this one builds on come first, so their hooks run before ours in every phase.
  (void)engine_.Service<engine::InputSystem>();
  auto& ui = engine_.Service<engine::ui::UiSystem>();
  auto& render = engine_.Service<engine::render::RenderSystem>();
  text_ = std::make_unique<OverlayText>(ui.fonts(), ui.atlas());
  inputHook_ = engine_.AddPhaseHook(engine::Phase::Input, [this] { InputPhase(); });
  orderHook_ = engine_.AddPhaseHook(engine::Phase::Tweens, [this] { KeepDrawerLast(); });
  drawer_ = render.AddLayerDrawer([this](engine::render::Layer2D& layer) { Draw(layer); });
}

AdService::~AdService() {
  engine_.RemovePhaseHook(inputHook_);
  engine_.RemovePhaseHook(orderHook_);
  if (auto* render = engine_.FindService<engine::render::RenderSystem>()) render->RemoveLayerDrawer(drawer_);
}

void AdService::InputPhase() {
  const glm::ivec2 size = engine_.Service<engine::render::RenderSystem>().TargetSize();
  sdk_.SetScreenSize(size.x, size.y);

  const engine::Input& in = engine_.Service<engine::InputSystem>().input();
  pressTaken_ = false;
  if (in.GetMouseButtonDown(0)) {
    // The SDK measures from the top-left corner, y down; the input from the bottom-left, y up.
    const glm::vec3 p = in.mousePosition();
    pressTaken_ = sdk_.PointerPressed(p.x, static_cast<float>(size.y) - p.y);
  }

  const double dt = engine_.clock().unscaledDeltaTime;
  sdk_.Tick(dt);
  cardSeconds_ = sdk_.videoCardShown() ? cardSeconds_ + dt : 0.0;
}

void AdService::KeepDrawerLast() {
  // Drawers run in the order they were added; adding ours again puts it after any added since.
  auto& render = engine_.Service<engine::render::RenderSystem>();
  render.RemoveLayerDrawer(drawer_);
  drawer_ = render.AddLayerDrawer([this](engine::render::Layer2D& layer) { Draw(layer); });
}

void AdService::Draw(engine::render::Layer2D& layer) {
  // A frame no one sees: the overlay keeps nothing of its drawing, so there is nothing to keep up.
  if (!engine_.Service<engine::render::RenderSystem>().layerWanted()) return;
  sdk_.Banners(banners_);
  const bool card = sdk_.VideoCard(card_);
  if (banners_.empty() && !card) return;
  const auto height = static_cast<float>(engine_.Service<engine::render::RenderSystem>().TargetSize().y);
  for (const auto& banner : banners_) DrawBanner(layer, banner, height, *text_);
  if (card) DrawVideoCard(layer, card_, height, cardSeconds_, *text_);
}

AdService* StartAdService(engine::Engine& engine, bool& failed) {
  if (failed) return nullptr;
  try {
    return &engine.Service<AdService>();
  } catch (const std::exception& e) {
    failed = true;
    engine::Log::Error(std::string("Adverts are off: ") + e.what());
    return nullptr;
  }
}

bool TapCardClose(engine::Engine& engine, AdService& ads) {
  const std::optional<platform::ads::VideoCardModel> card = ads.sdk().VideoCard();
  if (!card) return false;
  // The card measures from the top-left corner, y down; the input from the bottom-left, y up.
  const auto height = static_cast<float>(engine.Service<engine::render::RenderSystem>().TargetSize().y);
  const platform::ads::ScreenRect& close = card->closeButton;
  engine::ui::TapAt(engine, {close.x + close.width * 0.5f, height - (close.y + close.height * 0.5f)});
  return true;
}

}  // namespace ads
