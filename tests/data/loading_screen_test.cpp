// The loading screens: the text and bar for the engine's progress, following a real background load
// frame by frame, and what happens when the load is asked for twice or cannot begin.

#include "data/loading_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/ui_builders.h"

namespace {

TEST(LoadingText, ShowsTheEngineProgressOverNineTenthsInAFloatsDefaultText) {
  struct Case {
    float engine;
    float bar;
    const char* text;
  };
  const Case cases[] = {
      {0.0f, 0.0f, "Loading...0%"},
      {0.45f, 0.5f, "Loading...50%"},
      {0.5f, 0.5555556f, "Loading...55.55556%"},
      {0.9f, 1.0f, "Loading...100%"},
      {1.0f, 1.0f, "Loading...100%"},
      {0.00009f, 0.0001f, "Loading...0.01%"},
      {0.3f, 0.3333333f, "Loading...33.33334%"},  // 0.3f / 0.9f is 0.33333334f
  };
  for (const Case& c : cases) {
    const float shown = data::ShownProgress(c.engine);
    EXPECT_FLOAT_EQ(shown, c.bar) << c.engine;
    EXPECT_EQ(data::LoadingText(shown), c.text) << c.engine;
  }
  EXPECT_EQ(data::ShownProgress(0.9f), 1.0f) << "the bar is full when the scene waits for activation";
}

class LoadingScreenTest : public ::testing::Test {
 protected:
  LoadingScreenTest() {
    engine::Log::SetEcho(false);
    engine::Log::ClearCaptured();
    // A scene built in four steps, reported as 0.2, 0.5 and 0.8 of the way.
    e.RegisterScene("Target", [this](engine::Engine& en) -> engine::SceneBuild {
      ++builds;
      for (float p : {0.2f, 0.5f, 0.8f}) co_yield p;
      en.CreateObject("TargetObject");
    });
    e.RegisterScene("Start", [](engine::Engine&) -> engine::SceneBuild { co_return; });
    EXPECT_TRUE(e.LoadSceneNow("Start"));
  }
  template <class Screen>
  Screen& MakeScreen(const std::string& sceneName) {
    engine::GameObject& canvas = engine::ui::MakeCanvas(e, "Canvas");
    engine::GameObject& object = engine::ui::MakeGroup(canvas, "AwakeLoad");
    Screen& screen = object.AddComponent<Screen>();
    screen.slider = engine::ui::MakeSlider(object, "Bar", 0.0f, 1.0f, 0.0f, false);
    screen.loadtext = engine::ui::MakeLabel(object, "Text", "");
    if (!sceneName.empty()) screen.SceneName = sceneName;
    return screen;
  }
  // Frames until the current scene changes (at most `limit`), with what the screen showed in each,
  // as a watcher that outlives the scene saw it late in the frame.
  std::vector<std::string> FramesUntilLoaded(data::LoadingScreen& screen, int limit = 20) {
    engine::GameObject& watcherObject = e.CreateObject("Watcher");
    e.DontDestroyOnLoad(watcherObject);
    Watcher& watcher = watcherObject.AddComponent<Watcher>();
    watcher.screen = screen;
    for (int i = 0; i < limit && e.currentSceneName() != "Target"; ++i) e.Frame(1.0f / 60.0f);
    return watcher.shown;
  }
  class Watcher : public engine::Behaviour {
   public:
    engine::Ref<data::LoadingScreen> screen;
    std::vector<std::string> shown;
    void LateUpdate() override {
      if (screen) shown.push_back(screen->loadtext->text() + " bar " + std::to_string(screen->slider->value()));
    }
  };

  engine::Engine e;
  int builds = 0;
};

TEST_F(LoadingScreenTest, AwakeLoadFollowsTheLoadFrameByFrameUntilTheSceneTakesOver) {
  data::AwakeLoad& screen = MakeScreen<data::AwakeLoad>("Target");
  EXPECT_EQ(screen.SceneName, "Target");
  e.Frame(1.0f / 60.0f);
  EXPECT_FALSE(screen.async) << "nothing loads before ReadScene";
  screen.ReadScene();
  ASSERT_TRUE(screen.async);
  EXPECT_EQ(screen.loadtext->text(), "Loading...0%");
  const engine::Ref<data::LoadingScreen> ref(screen);
  const std::vector<std::string> shown = FramesUntilLoaded(screen);
  // The builder takes one step at the end of each frame; the built scene waits at 0.9 (a full bar)
  // for one frame, then takes over.
  const std::vector<std::string> expected = {
      "Loading...0% bar 0.000000",  "Loading...20% bar 0.200000",  "Loading...50% bar 0.500000",
      "Loading...80% bar 0.800000", "Loading...100% bar 1.000000",
  };
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(e.currentSceneName(), "Target");
  EXPECT_NE(e.Find("TargetObject"), nullptr);
  EXPECT_FALSE(ref) << "the loading screen went with its scene";
}

TEST_F(LoadingScreenTest, AwakeLoadLoadsTheLobbyByDefaultAndOnceHoweverOftenItIsAsked) {
  data::AwakeLoad fresh;
  EXPECT_EQ(fresh.SceneName, "Lobby");
  data::AwakeLoad& screen = MakeScreen<data::AwakeLoad>("Target");
  screen.ReadScene();
  e.Frame(1.0f / 60.0f);
  screen.ReadScene();  // OK tapped again while loading
  EXPECT_TRUE(screen.CallOperation("ReadScene"));
  FramesUntilLoaded(screen);
  EXPECT_EQ(e.currentSceneName(), "Target");
  EXPECT_EQ(builds, 1);
}

TEST_F(LoadingScreenTest, LoadManegerStartsWithItsScene) {
  data::LoadManeger& screen = MakeScreen<data::LoadManeger>("Target");
  const std::vector<std::string> shown = FramesUntilLoaded(screen);
  ASSERT_EQ(shown.size(), 5u);
  EXPECT_EQ(shown.front(), "Loading...0% bar 0.000000");
  EXPECT_EQ(shown.back(), "Loading...100% bar 1.000000");
  EXPECT_EQ(e.currentSceneName(), "Target");
}

TEST_F(LoadingScreenTest, AnUnknownSceneLoadsNothingAndTheScreenStays) {
  data::AwakeLoad& screen = MakeScreen<data::AwakeLoad>("NoSuchScene");
  screen.ReadScene();
  EXPECT_FALSE(screen.async);
  EXPECT_TRUE(engine::Log::Contains("NoSuchScene"));
  for (int i = 0; i < 5; ++i) e.Frame(1.0f / 60.0f);
  EXPECT_EQ(e.currentSceneName(), "Start");
  EXPECT_NE(e.Find("AwakeLoad"), nullptr);
}

}  // namespace
