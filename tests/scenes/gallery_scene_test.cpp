// The gallery scene headless: it builds without an error, draws every kind of control, and its
// controls answer the pointer.

#include "engine/ui/ui_fixture.h"

#include "scenes/gallery_scene.h"

namespace engine::ui {
namespace {

class GallerySceneTest : public UiTest {
 protected:
  GallerySceneTest() {
    engine.RegisterScene("Gallery", scenes::BuildGallery);
    EXPECT_TRUE(engine.LoadSceneNow("Gallery"));
    Step(3);
  }
  template <class T>
  T& Part(const char* name) {
    GameObject* o = engine.Find(name);
    EXPECT_NE(o, nullptr) << name;
    return *o->GetComponent<T>();
  }
};

TEST_F(GallerySceneTest, BuildsAndDrawsWithoutErrors) {
  EXPECT_EQ(Log::Count(LogLevel::Error), 0);
  EXPECT_GT(engine.Service<UiSystem>().lastDrawList().quads().size(), 200u);
  EXPECT_GT(engine.Service<render::RenderSystem>().renderer().LastFrame().instances, 10);
  auto& list = Part<RecyclingList>("RankingList");
  EXPECT_EQ(list.rowCount(), 1000);
  EXPECT_LE(list.cellsMade(), 5);
}

TEST_F(GallerySceneTest, TheVolumeSliderDragsAndItsLabelFollows) {
  auto& volume = Part<Slider>("Volume");
  const Rect r = volume.fillArea->worldRect();
  DragPointer({r.x + r.width * 0.7f, r.y + r.height / 2}, {r.x + r.width * 0.2f, r.y + r.height / 2});
  EXPECT_NEAR(volume.value(), 20.0f, 1.0f);
  EXPECT_EQ(Part<Text>("VolumeValue").text(), std::to_string(static_cast<int>(volume.value())));
}

TEST_F(GallerySceneTest, TheLockedButtonIgnoresTapsWhileTheWindowButtonOpensTheDimmer) {
  Tap(Centre(RectOf(*engine.Find("LockedButton")).worldRect()));
  EXPECT_EQ(engine.Find("Dimed"), nullptr);
  Tap(Centre(RectOf(*engine.Find("WindowButton")).worldRect()));
  ASSERT_NE(engine.Find("Dimed"), nullptr);
  Step(30);
  // Under the dimmer the controls are out of reach; Close closes it.
  const Rect ranking = RectOf(*engine.Find("Ranking")).worldRect();  // below the window
  EXPECT_EQ(engine.Service<UiSystem>().HitTest({ranking.x + 40, ranking.y + 40}), engine.Find("Dimed"));
  Tap(Centre(RectOf(*engine.Find("CloseButton")).worldRect()));
  EXPECT_EQ(engine.Find("Dimed"), nullptr);
}

}  // namespace
}  // namespace engine::ui
