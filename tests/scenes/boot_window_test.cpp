// The boot scene in a real window (run under xvfb-run), kept as screenshots to look at
// (screenshots/boot-*.png): the first launch's name window, long and foreign names in the field, the
// loading bar half way, and a second launch. A name of any script stays whole inside the field.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/loading_screen.h"
#include "data/profile_fixture.h"
#include "engine/core/settings.h"
#include "engine/input/input_system.h"
#include "engine/render/frame_shot.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "scenes/boot_scene.h"
#include "widgets/theme.h"

namespace {

class BootWindowTest : public test_support::ProfileTest {
 protected:
  void SetUp() override {
    ProfileTest::SetUp();
    test_support::OpenTestWindow(window_, gles_);
  }
  void TearDown() override {
    if (engine_) engine_->Service<engine::render::RenderSystem>().SetRenderer(nullptr);
    ProfileTest::TearDown();
    engine::Settings::DeleteKey("_user_name_");
  }
  // A launch into the boot scene; the stand-in lobby takes ten frames to build.
  void Launch() {
    store = &Start();
    test_support::DrawInto(*engine_, *gles_, *window_);
    engine_->RegisterScene("Boot", scenes::BuildBoot);
    engine_->RegisterScene("Lobby", [](engine::Engine& e) -> engine::SceneBuild {
      for (int i = 1; i < 10; ++i) co_yield static_cast<float>(i) / 10.0f;
      e.CreateObject("LobbyStandIn");
    });
    ASSERT_TRUE(engine_->LoadSceneNow("Boot"));
    window = engine_->FindWithTag("WriteNameWin");
    ASSERT_NE(window, nullptr);
    field = window->transform().Find("Body/NameInput")->gameObject().GetComponent<engine::ui::InputField>();
    loading = engine_->Find("AwakeLoad")->GetComponent<data::AwakeLoad>();
  }
  engine::render::Image Shoot(const std::string& name) {
    return test_support::FrameAndShoot(*engine_, *gles_, *window_, 1.0f / 60.0f, name);
  }
  // Replaces the typed name as a keyboard would and lets a frame show it.
  void TypeName(const std::string& name) {
    field->SetText("");
    field->ActivateInputField();
    engine_->Service<engine::InputSystem>().script().TypeText(name);
    Shoot("scratch.png");
  }
  // The typed name fits the field's text area, whole.
  void ExpectWholeInTheField(const std::string& what) {
    engine::ui::Text& typed = *field->textComponent;
    const float room = typed.rectTransform().size().x;
    EXPECT_LE(typed.PreferredSize().x, room + 0.5f) << what << " at " << typed.fontSize;
    EXPECT_GE(typed.fontSize, 28.0f) << what;
  }

  std::unique_ptr<engine::render::Window> window_;
  std::unique_ptr<engine::render::GlesRenderer> gles_;
  engine::Ref<engine::GameObject> window;
  engine::ui::InputField* field = nullptr;
  engine::Ref<data::AwakeLoad> loading;
  data::DataManeger* store = nullptr;
};

TEST_F(BootWindowTest, FirstLaunchNamesOfEveryScriptTheBarHalfWayAndASecondLaunch) {
  Launch();
  Shoot("boot-first-launch.png");

  const std::string longest = "宇宙飛行士宇宙飛行士宇宙飛行士宇宙飛行士月面走者";  // 24 wide characters
  TypeName(longest);
  EXPECT_EQ(field->text(), longest);
  ExpectWholeInTheField("24 CJK characters");
  Shoot("boot-name-cjk.png");

  TypeName("WWWWWWWWWWWWWWWWWWWWWWWWW");  // one past the limit: 24 kept
  EXPECT_EQ(field->text(), std::string(24, 'W'));
  ExpectWholeInTheField("24 wide letters");

  TypeName("Luna🚀🌕 Zoë");
  ASSERT_TRUE(field->textComponent);
  const auto& layout = field->textComponent->Layout();
  int replaced = 0;
  for (const auto& glyph : layout.glyphs) replaced += glyph.glyph.replaced ? 1 : 0;
  EXPECT_EQ(layout.glyphs.size(), 9u) << "one glyph per character, the space removed";
  EXPECT_EQ(layout.lines.size(), 1u);
  EXPECT_GE(replaced, 1) << "an emoji no font has shows the replacement glyph";
  ExpectWholeInTheField("emoji");
  Shoot("boot-name-emoji.png");

  TypeName("Neil");
  EXPECT_EQ(field->textComponent->fontSize, widgets::theme::kBodySize) << "a short name takes the full size again";
  Shoot("boot-name-short.png");
  store->OKinNameWin();
  for (int i = 0; i < 5; ++i) Shoot("scratch.png");
  Shoot("boot-loading-half-way.png");  // five of the lobby's ten steps taken
  EXPECT_EQ(loading->loadtext->text().rfind("Loading...50", 0), 0u) << loading->loadtext->text();
  EXPECT_NEAR(loading->slider->value(), 0.5f, 1e-5f);

  Launch();  // the name is kept: no window, the bar at once
  Shoot("boot-second-launch.png");
  EXPECT_FALSE(window->activeSelf());
  EXPECT_TRUE(loading->slider->gameObject().activeInHierarchy());
}

}  // namespace
