// The item abilities of the runner: what each fired item does to the runner, the director and the
// track. Every timed end is a routine of the runner started with the ability (InvokebyIE); nothing
// cancels them, so a lost run or a continue leaves them to run out, and only leaving the scene ends them.
//
// Bonuses that add (speed, King speed, jump power) stack and each use takes off its own share; coin
// doubling and coin release set a flag that the first timer to end clears, as in the game's design.

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "items/items.h"
#include "platform/haptics/vibrate.h"
#include "run/rumbles.h"
#include "run/run_director.h"
#include "run/runner.h"

namespace run {

namespace {
constexpr float kShortEffectSeconds = 2.0f;  // the magnet aura and the coin-release burst
constexpr float kCoinReleaseSeconds = 10.0f; // whatever the item's Duration
constexpr float kUsualJumpPower = 0.67f;
constexpr float kJumpPowerBonus = 0.25f;
constexpr float kSpeedUpBonus = 5.0f;
constexpr float kKingSpeedBonus = 10.0f;
constexpr float kBreakAheadReach = 10.0f;
const glm::quat kNoRotation{1.0f, 0.0f, 0.0f, 0.0f};
}  // namespace

engine::Routine プレイヤー::InvokebyIE(float waitTime, engine::InlineFunction<void()> action) {
  co_await engine::WaitForSeconds(waitTime);
  action();
}

void プレイヤー::PlaceEffect(const engine::Prefab& effect, float lifetime, engine::GameObject* parent) {
  if (!effect) return;  // a scene without effect art still gets the abilities
  engine::GameObject& made = parent != nullptr
                                 ? engine().Instantiate(effect, parent)
                                 : engine().Instantiate(effect, transform().position(), kNoRotation);
  engine::Destroy(made, lifetime);
}

// Summing ±0.25 in single precision does not always land back on 0.67 when two power-ups overlap, and
// the fall-off test compares with 0.67 exactly; the setting is therefore derived from the count.
void プレイヤー::SetJumpPowerUps(int running) {
  jumpPowerUps_ = running;
  jumppowerSetting = kUsualJumpPower;
  for (int i = 0; i < running; ++i) jumppowerSetting += kJumpPowerBonus;
}

bool プレイヤー::ReadyForItems() const {
  return enabled() && gameObject().activeInHierarchy();
}

bool プレイヤー::UseItem(int AbilityNo, float Duration) {
  engine::Log::Info("UseItem!! AbilityNo=" + std::to_string(AbilityNo));
  if (!enabled()) return false;  // the run is lost
  if (!gameObject().activeInHierarchy()) {
    engine::Log::Error("プレイヤー: an item fired before the runner is on the track does nothing");
    return false;
  }
  Play(UseItemCrip);
  if (AbilityNo < 1 || static_cast<size_t>(AbilityNo) > ItemSE.size()) {
    engine::Log::Error("プレイヤー: no ItemSE entry for AbilityNo " + std::to_string(AbilityNo));
    return false;
  }
  Play(ItemSE[static_cast<size_t>(AbilityNo - 1)]);

  const engine::Ref<マネージャー> director = manager;
  if (!director && AbilityNo != items::kJumpPowerUp && AbilityNo != items::kCoinDoubling) {
    engine::Log::Error("プレイヤー: no director for AbilityNo " + std::to_string(AbilityNo));
    return false;
  }
  platform::haptics::Vibrate(kItemRumble);
  switch (AbilityNo) {
    case items::kMagnet:
      PlaceEffect(IEMagnetEffect, kShortEffectSeconds, &gameObject());
      for (engine::GameObject* coin : engine::FindGameObjectsWithTag("Coin")) {
        coin->SetActive(false);
        director->GetCoin(1, coin);
      }
      break;
    case items::kCoinDoubling:
      CoinMagnification = 2;
      StartCoroutine(InvokebyIE(Duration, [this] { CoinMagnification = 1; }));
      for (engine::GameObject* coin : engine::FindGameObjectsWithTag("Coin")) PlaceEffect(IECoinStarFX, Duration, coin);
      break;
    case items::kCoinRelease:
      PlaceEffect(IEReleaseCoin, kShortEffectSeconds, nullptr);
      director->ManyCoin = true;
      StartCoroutine(InvokebyIE(kCoinReleaseSeconds, [director] {
        if (director) director->ManyCoin = false;
      }));
      break;
    case items::kJumpPowerUp:
      PlaceEffect(IEPowerUpRed, Duration, &gameObject());
      SetJumpPowerUps(jumpPowerUps_ + 1);
      StartCoroutine(InvokebyIE(Duration, [this] { SetJumpPowerUps(jumpPowerUps_ - 1); }));
      break;
    case items::kSpeedUp:
      PlaceEffect(IEPowerUpBlue, Duration, &gameObject());
      director->PlusSpeed += kSpeedUpBonus;
      StartCoroutine(InvokebyIE(Duration, [director] {
        if (director) director->PlusSpeed -= kSpeedUpBonus;
      }));
      break;
    case items::kBreakBrittle:
      for (engine::GameObject* set : engine::FindGameObjectsWithTag("BrittleSet")) director->Break(*set);
      break;
    case items::kBreakAhead: {
      engine::RaycastHit hit;
      if (engine::Physics::Raycast(transform().position(), transform().forward(), hit, kBreakAheadReach) &&
          hit.gameObject != nullptr)
        director->Break(*hit.gameObject);
      break;
    }
    default:
      break;
  }
  return true;
}

void プレイヤー::UseKingItem() {
  if (!gameObject().activeInHierarchy()) {
    engine::Log::Error("プレイヤー: the King item before the runner is on the track does nothing");
    return;
  }
  useKingItem = true;
  platform::haptics::Vibrate(kItemRumble);
  const engine::Ref<マネージャー> director = manager;
  if (director) director->PlusSpeed += kKingSpeedBonus;
  StartCoroutine(InvokebyIE(KingItemTime, [this, director] {
    useKingItem = false;
    if (director) director->PlusSpeed -= kKingSpeedBonus;
  }));
}

}  // namespace run
