// LobbyManeger: Go and the departure. The timeline after the press:
//   0.0 - 1.0 s  corner groups and Go slide out (ease-in-out elastic)
//   0.0 s        the ship is shown
//   3.0 - 3.7 s  the ship flies to (14, 2, -11); its arrival starts FadeOutAndLoad
//   3.0 - 5.5 s  the camera shakes (punch (1, 1, 0), 10 vibrations, elasticity 1)
//   3.2 s        the player figure is taken aboard (destroyed)
//   5.7 - 6.7 s  DimedStart fills 0 -> 1 (ease-out quintic); then the game scene is let in

#include <string>

#include "data/data_manager.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/ui_builders.h"
#include "engine/ui/ui_tweens.h"
#include "lobby/lobby_maneger.h"

namespace lobby {

namespace {

constexpr float kSlideSeconds = 1.0f;
const glm::vec3 kShipAway{14.0f, 2.0f, -11.0f};
constexpr float kShipDelay = 3.0f;
constexpr float kShipSeconds = 0.7f;
const glm::vec3 kCameraPunch{1.0f, 1.0f, 0.0f};
constexpr float kShakeSeconds = 2.5f;
constexpr int kShakeVibrations = 10;
constexpr float kShakeElasticity = 1.0f;
constexpr float kFigureTakenAfter = 3.2f;
constexpr float kFadeDelay = 2.0f;
constexpr float kFadeSeconds = 1.0f;

void SlideOut(const engine::Ref<engine::GameObject>& group, float x) {
  if (!group) return;
  engine::ui::tween::AnchorPosX(engine::ui::RectOf(*group), x, kSlideSeconds).SetEase(engine::Ease::InOutElastic);
}

}  // namespace

void LobbyManeger::GetGoButton() {
  data::DataManeger* store = dataManeger.get();
  // Go is not interactable then, but Enter, Space and the bot reach this too.
  if (store == nullptr || isStarted || store->GetEnergy() <= 0) return;
  store->AddEnergy(-1);
  isStarted = true;
  if (GoButton) GoButton->SetInteractable(false);
  store->SaveStarsData();
  store->SaveItemsData();
  store->SaveSettingsData();

  SlideOut(左下, -320.0f);
  SlideOut(右上, 210.0f);
  SlideOut(左上, -320.0f);
  if (GoButton) SlideOut(engine::Ref<engine::GameObject>(GoButton->gameObject()), 210.0f);

  Show(Ship, true);
  if (MainCamera)
    engine::tween::PunchPosition(*MainCamera, kCameraPunch, kShakeSeconds, kShakeVibrations, kShakeElasticity)
        .SetDelay(kShipDelay);
  if (Ship) {
    engine::Ref<LobbyManeger> self(*this);
    engine::tween::Move(*Ship, kShipAway, kShipSeconds).SetDelay(kShipDelay).OnComplete([self] {
      if (self) self->FadeOutAndLoad();
    });
  } else {
    engine::Log::Error("LobbyManeger: no Ship; the fade starts without it");
    Invoke("FadeOutAndLoad", kShipDelay + kShipSeconds);
  }
  if (LobbyPlayer) engine().Destroy(*LobbyPlayer, kFigureTakenAfter);
}

void LobbyManeger::FadeOutAndLoad() {
  if (!DimedStart) {
    engine::Log::Error("LobbyManeger: no DimedStart; the game scene comes in without the fade");
    if (asyncGame) asyncGame->allowSceneActivation = true;
    return;
  }
  DimedStart->gameObject().SetActive(true);
  engine::Ref<LobbyManeger> self(*this);
  engine::Ref<engine::ui::Image> fade = DimedStart;
  engine::tween::Value(*DimedStart, 0.0f, 1.0f, kFadeSeconds,
                       [fade](float v) {
                         if (fade) fade->SetFillAmount(v);
                       })
      .SetDelay(kFadeDelay)
      .SetEase(engine::Ease::OutQuint)
      .OnComplete([self] {
        if (!self) return;
        // Pressed before LoadGame had run, the load starts here; it comes in as soon as it is built.
        if (!self->asyncGame) self->LoadGame();
        if (self->asyncGame) self->asyncGame->allowSceneActivation = true;
      });
}

}  // namespace lobby
