// The boot scene: a first launch asks for a name and loads nothing until OK; a later launch goes
// straight to loading; the bot names itself; the executable starts here and keeps the name.

#include "scenes/boot_scene.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "data/loading_screen.h"
#include "data/profile_fixture.h"
#include "engine/app/app.h"
#include "engine/core/settings.h"
#include "engine/input/input_system.h"
#include "engine/ui/input_field.h"
#include "lobby/name_entry.h"
#include "scenes/game_setup.h"

namespace {

// Launches the boot scene inside the test's own engine, as often as a test needs, and keeps
// handles to the store, the name window and the loader of the latest launch.
class BootSceneTest : public test_support::ProfileTest {
 protected:
  void SetUp() override {
    ProfileTest::SetUp();
    // Opened once per test and not per launch, so a name saved in the first launch is there for
    // the second.
    engine::Settings::Open((folder_ / "settings.json").string());
  }
  void TearDown() override {
    ProfileTest::TearDown();
    // Closed last, so the settings are still open while the base tears down.
    engine::Settings::Close();
  }
  // A new launch into the boot scene, with a lobby that only counts its builds.
  void Launch(bool autoplay = false) {
    // Start comes first because the registrations below go to the engine it leaves in engine_.
    store = &Start();
    engine_->RegisterScene("Boot", autoplay ? scenes::BuildBootWithAutoplay : scenes::BuildBoot);
    engine_->RegisterScene("Lobby", [this](engine::Engine& e) -> engine::SceneBuild {
      ++lobbyBuilds;
      // Stopping at one half gives the loading screen a known progress to show before the lobby is
      // finished.
      co_yield 0.5f;
      e.CreateObject("LobbyStandIn");
    });
    ASSERT_TRUE(engine_->LoadSceneNow("Boot"));
    // Taken before the first frame, since a kept name hides the window. The reference still lets a
    // test ask about it afterwards.
    window = engine_->FindWithTag("WriteNameWin");
    ASSERT_NE(window, nullptr) << "the name window is shown when the scene starts";
    loading = engine_->Find("AwakeLoad")->GetComponent<data::AwakeLoad>();
    Frames(1);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_->Frame(1.0f / 60.0f);
  }
  // Looks below the window's Body and returns null both when the object is missing and when it
  // lacks the component, so tests assert on the result. The window must still exist.
  template <class T>
  T* Part(const char* name) const {
    engine::Transform* t = window->transform().Find(std::string("Body/") + name);
    return t != nullptr ? t->gameObject().GetComponent<T>() : nullptr;
  }
  [[nodiscard]] bool InTheLobby() const { return engine_->currentSceneName() == "Lobby"; }

  data::DataManeger* store = nullptr;
  // These references turn empty when the lobby replaces the boot scene, while the store outlives
  // that change.
  engine::Ref<engine::GameObject> window;
  engine::Ref<data::AwakeLoad> loading;
  // Launch does not reset this, so it counts over all launches of one test.
  int lobbyBuilds = 0;
};

TEST_F(BootSceneTest, AFirstLaunchAsksForANameAndLoadsTheLobbyOnlyAfterOk) {
  Launch();
  EXPECT_TRUE(window->activeInHierarchy());
  auto* field = Part<engine::ui::InputField>("NameInput");
  auto* ok = Part<engine::ui::Button>("OKButton");
  ASSERT_NE(field, nullptr);
  ASSERT_NE(ok, nullptr);
  // Two seconds of frames, far more than the five that a load needs further down, so a load
  // started too early would be noticed.
  Frames(120);
  EXPECT_FALSE(loading->async) << "nothing loads while the player has no name";
  EXPECT_EQ(lobbyBuilds, 0);
  EXPECT_FALSE(ok->interactable());

  field->ActivateInputField();
  // Two spaces inside the name and a full-width space at its end: all three must be gone from the
  // stored name, leaving "NeilA".
  engine_->Service<engine::InputSystem>().script().TypeText("Neil  A\u3000");
  // Lets the typed text reach the field and the OK button become usable.
  Frames(2);
  ASSERT_TRUE(ok->interactable());
  ok->Press();
  EXPECT_EQ(store->username, "NeilA");
  EXPECT_EQ(engine::Settings::GetString("_user_name_"), "NeilA");
  ASSERT_TRUE(loading->async);
  EXPECT_TRUE(window->activeInHierarchy()) << "the window stays until the scene is replaced";
  ok->Press();  // tapped again while loading: still one load
  Frames(5);
  EXPECT_TRUE(InTheLobby());
  EXPECT_EQ(lobbyBuilds, 1);
  EXPECT_EQ(engine_->FindWithTag("DataManeger")->GetComponent<data::DataManeger>(), store) << "the store lives on";
  EXPECT_FALSE(window);

  Launch();  // the next launch: the name is kept and the window never waits
  EXPECT_EQ(store->username, "NeilA");
  EXPECT_FALSE(window->activeSelf());
  EXPECT_TRUE(loading->async);
  Frames(5);
  EXPECT_TRUE(InTheLobby());
}

TEST_F(BootSceneTest, TheLoadingScreenShowsTheBarAndTextOnlyOnceLoadingBegins) {
  Launch();
  ASSERT_TRUE(loading->slider);
  EXPECT_FALSE(loading->slider->gameObject().activeSelf());
  EXPECT_FALSE(loading->loadtext->gameObject().activeSelf());
  store->OKinNameWin();  // as OK would, with the empty name the field holds
  // No frame runs between the call and these checks, so the call itself must show the bar and the
  // text.
  EXPECT_TRUE(loading->slider->gameObject().activeSelf());
  EXPECT_EQ(loading->loadtext->text(), "Loading...0%");
  Frames(1);
  EXPECT_EQ(loading->loadtext->text(), "Loading...0%");  // the builder's first step ends this frame
  Frames(1);
  EXPECT_EQ(loading->loadtext->text(), "Loading...50%");  // the stand-in lobby is halfway built
  EXPECT_FLOAT_EQ(loading->slider->value(), 0.5f);
}

TEST_F(BootSceneTest, TheBotTypesANamePressesOkAndCarriesOnIntoTheLobby) {
  Launch(true);
  ::testing::internal::CaptureStdout();
  // The capture begins after Launch, and the whole output is compared, so the bot must stay silent
  // during Launch's own frame and print its line exactly once in these ten. They also have to
  // cover the load.
  Frames(10);
  const std::string out = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(out, "boot: named the player Autoplay\n");
  EXPECT_EQ(store->username, "Autoplay");
  EXPECT_EQ(engine::Settings::GetString("_user_name_"), "Autoplay");
  EXPECT_TRUE(InTheLobby());
}

// The executable: no --scene opens the boot scene; a start by --scene gets the store first.
class BootLaunchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    // An array and not a literal, because mkdtemp writes the chosen name over the X characters.
    // Each test thus starts with an empty data folder.
    char folder[] = "/tmp/rr-boot-test-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    folder_ = folder;
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // Runs the game headless for `frames`; returns stdout and the scenes the frames were in.
  std::string Run(const std::string& scene, int frames, std::vector<std::string>* scenesSeen = nullptr) {
    engine::CommandLine options;
    options.headless = true;
    options.autoplay = true;
    options.frames = frames;
    options.dataDir = folder_;
    // Left unset for an empty name, so that the program's own choice of first scene is tested.
    if (!scene.empty()) options.scene = scene;
    engine::AppHooks hooks;
    hooks.setup = [scenesSeen](engine::Engine& e, const engine::CommandLine& o) {
      if (!scenes::SetUpGame(e, o)) return false;
      // Counted straight after the game's set-up, so a store that the first scene makes later is
      // not included.
      storesAtSetUp = e.FindGameObjectsWithTag("DataManeger").size();
      engine::GameObject& watcher = e.CreateObject("SceneWatcher");
      // The watcher has to survive the change from Boot to Lobby, or the second scene would never
      // be recorded.
      e.DontDestroyOnLoad(watcher);
      watcher.AddComponent<SceneWatcher>().seen = scenesSeen;
      return true;
    };
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(engine::RunApp(options, hooks), 0);
    return ::testing::internal::GetCapturedStdout();
  }
  // Records a scene only when its name differs from the last entry, so frames in Boot, Boot, Lobby
  // give two entries. With no list it does nothing. The list belongs to the test and must outlive
  // Run.
  class SceneWatcher : public engine::Behaviour {
   public:
    std::vector<std::string>* seen = nullptr;
    void Update() override {
      if (seen != nullptr && (seen->empty() || seen->back() != engine().currentSceneName()))
        seen->push_back(engine().currentSceneName());
    }
  };
  // Static so the set-up hook can write it without capturing the fixture. Each successful set-up
  // overwrites the value of the run before.
  static inline std::size_t storesAtSetUp = 0;
  std::string folder_;
};

TEST_F(BootLaunchTest, AFreshFolderAsksTheBotsNameOnceAndTheNextStartSkipsTheWindow) {
  std::vector<std::string> seen;
  const std::string first = Run("", 200, &seen);
  EXPECT_NE(first.find("boot: named the player Autoplay\n"), std::string::npos) << first;
  EXPECT_EQ(storesAtSetUp, 0u) << "the boot scene makes the store as its own";
  ASSERT_GE(seen.size(), 2u);
  EXPECT_EQ(seen[0], "Boot");
  EXPECT_EQ(seen[1], "Lobby");
  // Read from disk after the program has ended, which shows that the name was really written. The
  // extra parentheses below keep the line from being parsed as a function declaration.
  std::ifstream settings(std::filesystem::path(folder_) / "settings.json");
  const std::string kept((std::istreambuf_iterator<char>(settings)), std::istreambuf_iterator<char>());
  EXPECT_NE(kept.find("\"_user_name_\": \"Autoplay\""), std::string::npos) << kept;

  // Without this the entries of the first run would stay in front, and seen[1] would be its Lobby
  // whatever the second run did.
  seen.clear();
  // The bot is on here too and the folder is the same, so the missing line means that the kept
  // name was used.
  const std::string second = Run("Boot", 60, &seen);
  EXPECT_EQ(second.find("boot: named"), std::string::npos) << second;
  ASSERT_GE(seen.size(), 2u);
  EXPECT_EQ(seen[1], "Lobby");
}

TEST_F(BootLaunchTest, AStartInAnotherSceneGetsTheStoreFirst) {
  std::vector<std::string> seen;
  Run("Lobby", 3, &seen);
  // With no boot scene to make it, the store must already exist when set-up returns.
  EXPECT_EQ(storesAtSetUp, 1u);
  EXPECT_EQ(seen.front(), "Lobby");
}

}  // namespace
