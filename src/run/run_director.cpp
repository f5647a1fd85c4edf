/*
 * Runs the track from the opening until the run stops. Start prepares the scene and plays the
 * opening, whose delayed calls end in StartRun, which spawns the first row and lets Update work.
 * From then on two paths share MoveObjects: LocalUpdate reschedules itself and appends what each
 * row spawns, while Update scrolls the entries and hands those past the recycling line back to the
 * pool. GetCoin and Break take objects off that list earlier. A Speed of 0 halts both paths.
 */
#include "run/run_director.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "data/data_manager.h"
#include "data/find_profile_store.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/character_controller.h"
#include "engine/tween/tweens.h"
#include "run/ground_scroll.h"
#include "run/object_pool.h"
#include "run/runner.h"
#include "run/speed_and_score.h"
#include "run/track_objects.h"

namespace run {

namespace {

// The w part comes first, so this is the identity rotation.
const glm::quat kNoRotation{1.0f, 0.0f, 0.0f, 0.0f};

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

// Sixteen characters hold any 32-bit int with its sign (at most 11), and assigning into the
// caller's string reuses its capacity.
void WriteInt(int value, std::string& out) {
  char buffer[16];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.assign(buffer, ec == std::errc() ? end : buffer);
}

}  // namespace

マネージャー::マネージャー() = default;

// Maps the names given to Invoke to methods, so a method renamed here must also be renamed in the
// Invoke calls. The table is built once, on the first call.
const engine::Operations& マネージャー::operations() const {
  static const engine::Operations table{
      {"PlayerAc", engine::Op(&マネージャー::PlayerAc)},   {"StartRun", engine::Op(&マネージャー::StartRun)},
      {"LocalUpdate", engine::Op(&マネージャー::LocalUpdate)}, {"LoadLobby", engine::Op(&マネージャー::LoadLobby)},
      {"GOPanel", engine::Op(&マネージャー::GOPanel)},      {"GameOver", engine::Op(&マネージャー::GameOver)},
      {"LevelUPContinue", engine::Op(&マネージャー::LevelUPContinue)}, {"Continue", engine::Op(&マネージャー::Continue)},
      {"GetReward", engine::Op(&マネージャー::GetReward)},  {"Back", engine::Op(&マネージャー::Back)},
      {"BottomMessage", engine::Op(&マネージャー::BottomMessage)}};
  return table;
}

// =====================================================================================================
// [SECTION] Scene start and the opening
// =====================================================================================================

void マネージャー::Start() {
  // More than the track ever holds (rows from the spawn point back to the recycling line): moving
  // and walking them never grows a list in the middle of a run.
  constexpr std::size_t kMostOnTheTrack = 256;
  MoveObjects.reserve(kMostOnTheTrack);
  walking_.reserve(kMostOnTheTrack);
  dataManeger = data::FindProfileStore("マネージャー", "the run's results are not banked");
  Show(GameOverPanel, false);
  Show(Dimed, false);
  if (StartDimed) StartDimed->gameObject().SetActive(true);
  Show(LevelUPPanel, false);
  if (engine::GameObject* runner = engine::FindWithTag("Player")) {
    // Both references are taken before the runner is hidden, so PlayerAc can show it again through
    // Player.
    Player = runner->GetComponent<プレイヤー>();
    cc = runner->GetComponent<engine::CharacterController>();
    runner->SetActive(false);
  } else {
    engine::Log::Error("マネージャー: no runner tagged \"Player\" in the scene");
  }
  Show(LoadingPanel, false);
  StartAn();
  Invoke("LoadLobby", 1.0f);
}

void マネージャー::StartAn() {
  auto& tweens = engine::tween::System();
  if (engine::ui::Image* cover = StartDimed.get()) {
    // The callbacks hold a Ref and test it, so one that fires after the image is gone does
    // nothing.
    engine::Ref<engine::ui::Image> ref(cover);
    tweens.Value(*cover, 1.0f, 0.0f, 1.0f, [ref](float v) {
          if (ref) ref->SetFillAmount(v);
        })
        .SetEase(engine::Ease::OutQuint)
        .OnComplete([ref] {
          if (ref) ref->gameObject().SetActive(false);
        });
  }
  if (engine::GameObject* ship = Ship.get()) {
    ship->SetActive(true);
    engine::Ref<マネージャー> self(this);
    tweens.Move(*ship, glm::vec3(13.0f, 2.0f, -10.0f), 0.7f).SetDelay(1.5f).OnComplete([self] {
      // The 1.5 s delay, the 0.7 s move and this 0.5 s add up to 2.7 s, the wait used when there
      // is no ship.
      if (self) self->Invoke("StartRun", 0.5f);
    });
  } else {
    // Without a ship the run still has to begin when the ship would have left.
    engine::Log::Error("マネージャー: no Ship in the scene");
    Invoke("StartRun", 2.7f);
  }
  if (engine::GameObject* camera = MainCamera.get())
    tweens.PunchPosition(*camera, glm::vec3(1.0f, 1.0f, 0.0f), 2.5f, 10, 1.0f).SetDelay(1.7f);
  Invoke("PlayerAc", 2.0f);
}

void マネージャー::PlayerAc() {
  if (Player) Player->gameObject().SetActive(true);
}

void マネージャー::StartRun() {
  // Spawns the first row and, through LocalUpdate's own Invoke, starts the chain of later rows.
  LocalUpdate();
  isEndAn = true;
  Show(Ship, false);
}

// =====================================================================================================
// [SECTION] Every frame: speed, score, scrolling and recycling
// =====================================================================================================

void マネージャー::Update() {
  if (!isEndAn) return;
  const float dt = engine::Time::deltaTime();
  LocalTime += dt;
  // Zero is the stop mark: without this return the next line would compute a fresh speed and set
  // the track moving again. LocalTime has already advanced, so it keeps counting during a stop.
  if (Speed == 0.0f) return;
  Speed = RunSpeed(PlusSpeed, LocalTime, acceleration);
  Score += Speed * dt;
  if (ScoreText) {
    // The number is formatted into a reused string, and the text is touched only when the digits
    // shown have changed.
    WriteScore(Score, hudScratch_);
    if (hudScratch_ != ScoreText->text()) ScoreText->SetText(hudScratch_);
  }

  ScrollGround(Grounds, Speed * dt, SpawmPoint);

  const glm::vec3 step(0.0f, 0.0f, -Speed * dt);

  // Entries are erased from MoveObjects inside the loop, which would invalidate iterators into it,
  // so the loop walks a copy.
  walking_.assign(MoveObjects.begin(), MoveObjects.end());
  for (const engine::Ref<engine::GameObject>& ref : walking_) {
    engine::GameObject* object = ref.get();
    if (object == nullptr) {
      std::erase(MoveObjects, ref);
      continue;
    }
    object->transform().Translate(step, engine::Space::Self);
    if (object->transform().position().z <= kRecycleZ) {
      std::erase(MoveObjects, ref);
      if (objecPool) objecPool->DesObject(*object);
    }
  }
  // Drops the references but keeps the capacity for the next frame.
  walking_.clear();

  Show(ConcentratedLine, PlusSpeed != 0.0f);
}

// =====================================================================================================
// [SECTION] Rows
// =====================================================================================================

void マネージャー::LocalUpdate() {
  // The next row is scheduled before this one spawns, so a throw cannot break the chain. At Speed
  // 20 the wait is 3.5 / 20 = 0.175 s, in which the track moves 3.5 units. At Speed 0 nothing is
  // scheduled, which avoids dividing by zero and ends the chain.
  if (Speed != 0.0f) Invoke("LocalUpdate", 3.5f / Speed);
  try {
    SpawnRow();
  } catch (const std::out_of_range& e) {
    engine::Log::Error(std::string("マネージャー: row abandoned: ") + e.what());
  }
}

void マネージャー::Spawn(int poolNumber, const glm::vec3& position) {
  // Uses the exception type that LocalUpdate and Break catch, so a scene without a pool costs a
  // log line for each attempt.
  if (!objecPool) throw std::out_of_range("no object pool in the scene");
  MoveObjects.emplace_back(objecPool->InsObject(poolNumber, position, kNoRotation));
}

void マネージャー::SpawnRow() {
  // These are references to the director's own fields: the rules' calls below change CoinLane,
  // judge and Roring directly.
  const RowFields f = Fields();
  rules_.DrawCoinLane(f);
  Spawn(CoinSetNo, glm::vec3(kLaneSpacing * static_cast<float>(CoinLane), 0.0f, kRowSpawnZ));
  // The second set shares the lane and row of the first, one unit higher.
  if (ManyCoin) Spawn(CoinSetNo, glm::vec3(kLaneSpacing * static_cast<float>(CoinLane), 1.0f, kRowSpawnZ));

  if (rules_.DrawObstacleRow(f, static_cast<int>(ObjectsSetNo.size()))) {
    for (int lane = 0; lane < 3; ++lane) {
      if (RowRules::LaneHeldFree(f, lane)) continue;
      const int p = ObjectsSetNo.at(static_cast<size_t>(judge[static_cast<size_t>(lane)]));
      // Lanes 0, 1 and 2 become x = -3.5, 0 and 3.5, the same positions that coin lanes -1, 0 and
      // 1 use.
      Spawn(p, glm::vec3(kLaneSpacing * static_cast<float>(lane - 1), 0.0f, kRowSpawnZ));
      if (p == kAnimatedPool || p == kRollingPool) {
        // Spawn has just appended the object, so back() is the one for this lane; nothing may be
        // added to the list in between.
        OnActivePlayAn* play = MoveObjects.back()->GetComponent<OnActivePlayAn>();
        if (play == nullptr) throw std::out_of_range("pool " + std::to_string(p) + " has no OnActivePlayAn");
        // The value passed follows the run's speed: Speed 20 gives 0.4, and 50 gives 1.
        play->OnSpawn(Speed / 50.0f);
      }
      RowRules::Spawned(f, lane, p);
    }
  }
  // Reached only when no spawn threw; after an abandoned row PreviousCoinLane keeps its old value,
  // and the next draw starts from there.
  RowRules::EndRow(f);
}

// =====================================================================================================
// [SECTION] Coins and breaking
// =====================================================================================================

void マネージャー::GetCoin(int Amount, engine::GameObject* coin) {
  // A null coin, or one already being destroyed, skips the removal, but the amount below is still
  // counted.
  if (coin != nullptr && !coin->pendingDestroy()) {
    std::erase(MoveObjects, engine::Ref<engine::GameObject>(coin));
    if (objecPool) {
      objecPool->DesObject(*coin);
    } else {
      coin->SetActive(false);
    }
  }
  CountCoin += Amount;
  if (CoinText) {
    WriteInt(CountCoin, hudScratch_);
    CoinText->SetText(hudScratch_);
  }
}

void マネージャー::Break(engine::GameObject& g) {
  std::erase(MoveObjects, engine::Ref<engine::GameObject>(&g));
  // The position is copied before the object goes back to the pool, since the effect has to appear
  // where the object stood.
  const glm::vec3 where = g.transform().position();
  try {
    // Going through Spawn puts the effect on MoveObjects, so it scrolls with the track and is
    // recycled like the rest. Its height is fixed at 1.3, whatever the object's own.
    Spawn(BreakFxNo, glm::vec3(where.x, 1.3f, where.z));
  } catch (const std::out_of_range& e) {
    // The set is already off the scroll list: leaving it shown would park it on the track for good,
    // so a missing effect only costs the sparkle.
    engine::Log::Error(std::string("マネージャー: no break effect: ") + e.what());
  }
  if (objecPool) {
    objecPool->DesObject(g);
  } else {
    g.SetActive(false);
  }
}

}  // namespace run
