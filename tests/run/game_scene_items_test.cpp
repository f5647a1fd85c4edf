// The items in the scene "NewGame" as the game builds it, with a deck in the profile: holding the firing
// control fires the active item into the run, and a finger on the bar slows the game and never swipes.

#include <gtest/gtest.h>

#include <filesystem>

#include "data/profile_fixture.h"
#include "engine/core/background_saves.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/input/input_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "items/ui/effect_timers.h"
#include "items/ui/king_button.h"
#include "items/ui/item_bar.h"
#include "run/run_director.h"
#include "run/runner.h"
#include "scenes/game_scene.h"

namespace {

// Timers on the effect strip now (it keeps hidden ones for the next items).
int ShownTimers(const items::EffectTimeManeger& strip) {
  int shown = 0;
  for (const auto& timer : strip.objs) shown += timer && timer->activeSelf() ? 1 : 0;
  return shown;
}

constexpr float kFrame = 1.0f / 60.0f;

class GameSceneItemsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    folder_ = std::filesystem::temp_directory_path() / ("rr-scene-items-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder_);
    ASSERT_TRUE(engine::Paths::SetDataFolder(folder_.string()));
    data::SetCurrentConfig(test_support::TestConfig());
    engine::Random::Seed(11);
    engine.BeginBatch();
    // One speed-up item (ability 5, cool time 1.5 s, duration 8 s), three of it in the deck.
    store = &data::CreateProfileStore(engine, items::ItemDataBase({test_support::MakeItem("Booster", 5, 1)}));
    engine.EndBatch();
    store->Inventry = store->Deck = {store->AllItemList[0]};
    store->InventryItemsCount = store->DeckItemsCount = {3};
    store->isKing = king_;
    engine.RegisterScene("NewGame", scenes::BuildNewGame);
    ASSERT_TRUE(engine.LoadSceneNow("NewGame"));
    director = engine.Find("マネージャー")->GetComponent<run::マネージャー>();
    bar = engine.FindWithTag("ItemManeger")->GetComponent<items::ItemManeger>();
    Seconds(settle_);  // the opening is over
  }
  void TearDown() override {
    engine::WaitForBackgroundSaves();  // the profile's saves still on their way write into the folder
    std::filesystem::remove_all(folder_);
  }

  void Seconds(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) engine.Frame(kFrame);
  }
  static glm::vec2 At(engine::GameObject& o) { return o.GetComponent<engine::ui::RectTransform>()->position(); }
  engine::ScriptedInputSource& finger() { return engine.Service<engine::InputSystem>().script(); }
  float runnerY() const { return director->Player->gameObject().transform().position().y; }

  bool king_ = false;
  float settle_ = 3.0f;
  std::filesystem::path folder_;
  engine::Engine engine;
  data::DataManeger* store = nullptr;
  run::マネージャー* director = nullptr;
  items::ItemManeger* bar = nullptr;
};

TEST_F(GameSceneItemsTest, HoldingTheFiringControlFiresTheActiveItemIntoTheRun) {
  ASSERT_FALSE(bar->NoDeckItems);
  finger().PressPointer(At(*engine.Find("FireControl")), engine::PointerDevice::Touch);
  Seconds(1.0f);
  EXPECT_TRUE(bar->isTouchCT);
  EXPECT_FLOAT_EQ(director->PlusSpeed, 0.0f);
  Seconds(0.6f);
  EXPECT_FLOAT_EQ(director->PlusSpeed, 5.0f);
  EXPECT_EQ(store->DeckItemsCount, (std::vector<int>{2}));
  auto* strip = engine.FindWithTag("EffectTimeManeger")->GetComponent<items::EffectTimeManeger>();
  ASSERT_EQ(ShownTimers(*strip), 1);
  EXPECT_TRUE(strip->objs[0]->activeSelf());
  finger().ReleasePointer(engine::PointerDevice::Touch);
  Seconds(0.1f);
  EXPECT_FALSE(bar->OnPointer);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);  // the firing control is not the bar
}

TEST_F(GameSceneItemsTest, AFingerOnTheBarSlowsTheGameAndItsSwipeUpNeverJumps) {
  const glm::vec2 slot = At(*bar->slots.at(2));
  finger().PressPointer(slot, engine::PointerDevice::Touch);
  Seconds(0.05f);
  EXPECT_TRUE(bar->OnPointer);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.1f);
  for (int i = 1; i <= 20; ++i) {
    finger().MovePointer(slot + glm::vec2(0.0f, 25.0f * static_cast<float>(i)));
    engine.Frame(kFrame);
    EXPECT_LT(runnerY(), 0.3f) << "frame " << i;
  }
  finger().ReleasePointer(engine::PointerDevice::Touch);
  Seconds(0.1f);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_FALSE(bar->OnPointer);
  EXPECT_LT(runnerY(), 0.3f);
}

class OpeningItemsTest : public GameSceneItemsTest {
 protected:
  void SetUp() override {
    settle_ = 0.0f;
    GameSceneItemsTest::SetUp();
  }
  [[nodiscard]] bool ItemCanvasDrawn() {
    for (engine::GameObject* o = &bar->gameObject(); o != nullptr;
         o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr)
      if (auto* canvas = o->GetComponent<engine::ui::Canvas>()) return canvas->isActiveAndEnabled();
    return false;
  }
};

// Before the runner is on the track the item controls neither show nor act: a finger held on the firing
// control through the opening fires nothing and spends nothing, one on the bar does not slow the
// opening. Once the runner is shown they work.
TEST_F(OpeningItemsTest, TheItemControlsWaitForTheRunnerAndSpendNothingBefore) {
  Seconds(0.2f);
  EXPECT_FALSE(ItemCanvasDrawn());
  finger().PressPointer(At(*bar->slots.at(2)), engine::PointerDevice::Touch);
  Seconds(0.1f);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_FALSE(bar->OnPointer);
  finger().ReleasePointer(engine::PointerDevice::Touch);
  finger().PressPointer(At(*engine.Find("FireControl")), engine::PointerDevice::Touch);
  Seconds(1.5f);  // 1.8 s: the cool time of 1.5 s has passed, the runner is not shown yet
  EXPECT_FALSE(director->Player->gameObject().activeInHierarchy());
  EXPECT_FALSE(bar->isTouchCT);
  EXPECT_EQ(store->DeckItemsCount, (std::vector<int>{3}));
  EXPECT_EQ(bar->DeckCount, (std::vector<int>{3}));
  auto* strip = engine.FindWithTag("EffectTimeManeger")->GetComponent<items::EffectTimeManeger>();
  EXPECT_EQ(ShownTimers(*strip), 0);
  finger().ReleasePointer(engine::PointerDevice::Touch);
  Seconds(0.4f);  // 2.2 s: the runner is on the track
  EXPECT_TRUE(ItemCanvasDrawn());
  finger().PressPointer(At(*engine.Find("FireControl")), engine::PointerDevice::Touch);
  Seconds(1.6f);
  EXPECT_EQ(store->DeckItemsCount, (std::vector<int>{2}));
  EXPECT_FLOAT_EQ(director->PlusSpeed, 5.0f);
  finger().ReleasePointer(engine::PointerDevice::Touch);
}

class KingSceneTest : public GameSceneItemsTest {
 protected:
  void SetUp() override {
    king_ = true;
    GameSceneItemsTest::SetUp();
  }
};

// The timer shows the runner's own length of the effect: with it set to 3 s, the timer and the effect
// both last 3 s.
TEST_F(KingSceneTest, TheKingPressStartsTheRunnersKingEffectAndItsTimer) {
  struct Restore {
    ~Restore() { run::プレイヤー::KingItemTime = 5.0f; }
  } restore;
  run::プレイヤー::KingItemTime = 3.0f;
  auto* button = engine.Find("KingButton")->GetComponent<engine::ui::Button>();
  EXPECT_FALSE(button->interactable());
  Seconds(15.0f);  // 18 s of game time since the scene started
  ASSERT_TRUE(button->interactable());
  button->Press();
  EXPECT_TRUE(director->Player->useKingItem);
  EXPECT_FLOAT_EQ(director->PlusSpeed, 10.0f);
  auto* strip = engine.FindWithTag("EffectTimeManeger")->GetComponent<items::EffectTimeManeger>();
  ASSERT_EQ(ShownTimers(*strip), 1);
  EXPECT_FLOAT_EQ(strip->EffactMaxTime[0], 3.0f);
  Seconds(3.1f);
  EXPECT_FALSE(director->Player->useKingItem);
  EXPECT_FLOAT_EQ(director->PlusSpeed, 0.0f);
}

}  // namespace
