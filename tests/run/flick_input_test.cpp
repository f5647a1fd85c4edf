// The flick reader: how a swipe's offset is classified, a held swipe that repeats, and the item bar,
// from which a press is never a swipe.

#include "run/flick_input.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "data/profile_fixture.h"
#include "engine/core/background_saves.h"
#include "engine/input/input_system.h"
#include "items/ui/item_bar.h"
#include "track_fixture.h"

namespace {

struct FlickCase {
  glm::vec2 offset;
  run::Flick flick;
};

class FlickClassification : public ::testing::TestWithParam<FlickCase> {};

TEST_P(FlickClassification, NeedsMoreThanFifteenPixelsAlongTheStrictlyLargerAxis) {
  EXPECT_EQ(run::ClassifyFlick(GetParam().offset), GetParam().flick)
      << "(" << GetParam().offset.x << ", " << GetParam().offset.y << ")";
}

INSTANTIATE_TEST_SUITE_P(
    Offsets, FlickClassification,
    ::testing::Values(FlickCase{{16, 0}, run::Flick::Right}, FlickCase{{15, 0}, run::Flick::Touch},
                      FlickCase{{16, 16}, run::Flick::Touch}, FlickCase{{10, -20}, run::Flick::Down},
                      FlickCase{{-16, 5}, run::Flick::Left}, FlickCase{{-15, 0}, run::Flick::Touch},
                      FlickCase{{3, 16}, run::Flick::Up}, FlickCase{{0, 15}, run::Flick::Touch},
                      FlickCase{{-40, -40}, run::Flick::Touch}, FlickCase{{0, 0}, run::Flick::Touch}));

// The runner on the track with its flick reader, a profile store whose deck the test sets, and an item
// bar whose pointer flag the test sets as the UI would.
class FlickTest : public TrackTest {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() / ("rr-flick-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder_);
    ASSERT_TRUE(engine::Paths::SetDataFolder(folder_.string()));
    data::SetCurrentConfig(test_support::TestConfig());
  }
  void TearDown() override {
    engine::WaitForBackgroundSaves();  // the profile's saves still on their way write into the folder
    std::filesystem::remove_all(folder_);
  }

  void Equip(bool withItems) {
    engine.BeginBatch();
    store = &data::CreateProfileStore(engine, items::ItemDataBase({test_support::MakeItem("Magnet", 1, 0)}));
    engine.EndBatch();
    if (withItems) {
      store->Deck = {store->AllItemList[0]};
      store->DeckItemsCount = {2};
    }
    engine::GameObject& barObject = engine.CreateObject("ItemBar");
    barObject.SetTag("ItemManeger");
    bar = &barObject.AddComponent<items::ItemManeger>();
    bar->SetEnabled(false);  // only its flag takes part here
    reader = &runnerObject->AddComponent<run::スマホフリック>();
  }

  engine::ScriptedInputSource& script() { return engine.Service<engine::InputSystem>().script(); }
  float y() const { return runnerObject->transform().position().y; }

  std::filesystem::path folder_;
  data::DataManeger* store = nullptr;
  items::ItemManeger* bar = nullptr;
  run::スマホフリック* reader = nullptr;
};

TEST_F(FlickTest, AHeldSwipeToTheRightRepeatsUpToTheEdgeLane) {
  Equip(true);
  runner->InpuLeft();
  Step(20);
  ASSERT_EQ(runner->Lane, 0);
  script().PressPointer({200, 400});
  Step();
  script().MovePointer({240, 402});
  Step();
  EXPECT_EQ(runner->Lane, 1);
  Step(5);  // 0.1 s: still locked
  EXPECT_EQ(runner->Lane, 1);
  Step(10);
  EXPECT_EQ(runner->Lane, 2);
  Step(30);
  EXPECT_EQ(runner->Lane, 2);
  script().ReleasePointer();
  Step();
  EXPECT_FALSE(reader->touch);
}

TEST_F(FlickTest, APressThatStartsOnTheBarNeverJumpsEvenAfterLeavingIt) {
  Equip(true);
  bar->OnPointer = true;
  script().PressPointer({900, 200});
  Step();
  bar->OnPointer = false;  // the finger slides off the bar, upwards
  for (int i = 1; i <= 10; ++i) {
    script().MovePointer({900, 200 + 20.0f * static_cast<float>(i)});
    Step();
  }
  EXPECT_FALSE(reader->touch);
  EXPECT_NEAR(y(), 0.0f, 0.01f);
  script().ReleasePointer();
  Step();

  // The same swipe begun off the bar jumps.
  script().PressPointer({500, 800});
  Step();
  script().MovePointer({500, 840});
  Step(3);
  EXPECT_GT(y(), 1.0f);
}

TEST_F(FlickTest, WithAnEmptyDeckTheBarIsNeverConsulted) {
  Equip(false);
  EXPECT_TRUE(reader->noitem);
  EXPECT_FALSE(reader->itemManeger);
  bar->OnPointer = true;  // a stale bar would block every swipe
  script().PressPointer({500, 800});
  Step();
  script().MovePointer({500, 840});
  Step(3);
  EXPECT_GT(y(), 1.0f);
}

TEST_F(FlickTest, APointerLessThanAPixelFromTheStartIsNotClassified) {
  Equip(true);
  script().PressPointer({300, 300});
  Step();
  script().MovePointer({300.6f, 300.5f});
  Step();
  EXPECT_TRUE(reader->touch);
  EXPECT_EQ(reader->touchEndPos, glm::vec3(0.0f));
  script().MovePointer({300.0f, 280.0f});
  Step();
  EXPECT_EQ(reader->touchEndPos, glm::vec3(300.0f, 280.0f, 0.0f));
  EXPECT_TRUE(runner->isSliding);
}

TEST_F(FlickTest, WithoutAProfileStoreSwipesStillWork) {
  reader = &runnerObject->AddComponent<run::スマホフリック>();
  EXPECT_TRUE(reader->noitem);
  script().PressPointer({500, 800});
  Step();
  script().MovePointer({500, 840});
  Step(3);
  EXPECT_GT(y(), 1.0f);
}

}  // namespace
