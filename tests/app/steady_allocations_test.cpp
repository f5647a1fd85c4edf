// What the game does every frame allocates nothing once its lists have grown: sounds played over and
// over, a drag held across frames, the character mover pushing out of a wall, bodies taken again, the
// advert's text, the adverts on the screen, log lines.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <chrono>
#include <thread>

#include <nlohmann/json.hpp>

#include "ads/ad_service.h"
#include "ads/overlay_text.h"
#include "app/allocation_counter.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/audio/sound_source.h"
#include "engine/core/config.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input_system.h"
#include "engine/physics/capsule_mover.h"
#include "engine/physics/collision_world.h"
#include "engine/render/render_system.h"
#include "engine/ui/anchors.h"
#include "engine/ui/event_dispatcher.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builders.h"
#include "items/item_pictures.h"
#include "engine/physics/box_collider.h"
#include "run/run_director.h"
#include "run/track_survey.h"

namespace {

// Allocations made by `work` run `times` times, after as many runs to let the lists grow.
template <class Work>
long AllocationsOfSteady(int times, Work&& work) {
  for (int i = 0; i < times; ++i) work(i);
  const long before = app::AllocationCount();
  for (int i = 0; i < times; ++i) work(i);
  return app::AllocationCount() - before;
}

// A device that plays nothing and keeps nothing: what is counted is the engine's own bookkeeping.
class SilentBackend final : public engine::AudioBackend {
 public:
  engine::VoiceId Start(const engine::ClipRef&, float, bool) override {
    playing_.push_back(++last_);
    return last_;
  }
  void Stop(engine::VoiceId voice) override { std::erase(playing_, voice); }
  void SetGain(engine::VoiceId, float) override {}
  [[nodiscard]] bool IsPlaying(engine::VoiceId voice) const override {
    return std::find(playing_.begin(), playing_.end(), voice) != playing_.end();
  }
  void Update(float) override {
    // Every voice ends after three updates.
    std::erase_if(playing_, [this](engine::VoiceId v) { return v + 6 < last_; });
  }
  [[nodiscard]] std::string_view name() const override { return "silent"; }

 private:
  std::vector<engine::VoiceId> playing_;
  engine::VoiceId last_ = 0;
};

TEST(SteadyAllocations, OneShotsAndRestartedSoundsAllocateNothing) {
  engine::AudioSystem audio(std::make_unique<SilentBackend>());
  const engine::ClipRef clip = std::make_shared<engine::AudioClip>();
  engine::SoundSource source;
  source.Attach(&audio);
  source.SetClip(clip);
  const long steady = AllocationsOfSteady(200, [&](int) {
    source.PlayOneShot(clip, 0.5f);
    source.PlayOneShot(clip, 1.0f);
    source.Play();
    audio.Update(1.0f / 60.0f);
  });
  EXPECT_EQ(steady, 0);
  // A source made at the load overlapping its one-shots in the run for the first time (the system's
  // own lists have grown above).
  engine::SoundSource made;
  made.Attach(&audio);
  const long before = app::AllocationCount();
  for (int i = 0; i < 3; ++i) made.PlayOneShot(clip, 1.0f);
  EXPECT_EQ(app::AllocationCount() - before, 0) << "the first overlapping one-shots";
}

// A headless game's sounds: the system's voices and the silent device's bounded history of what it
// played have their room from the first one.
TEST(SteadyAllocations, TheSilentDeviceOfAHeadlessGameKeepsItsHistoryWithoutGrowing) {
  auto clip = std::make_shared<engine::AudioClip>();
  clip->channels = 1;
  clip->sampleRate = 1000;
  clip->samples.assign(100, 0.0f);  // a tenth of a second
  engine::AudioSystem audio(std::make_unique<engine::NullAudioBackend>());
  const auto& device = static_cast<engine::NullAudioBackend&>(audio.backend());
  engine::SoundSource sources[12];
  for (engine::SoundSource& source : sources) source.Attach(&audio);
  const long before = app::AllocationCount();
  for (int frame = 0; frame < 3000; ++frame) {
    sources[frame % 12].PlayOneShot(clip, 1.0f);
    audio.Update(1.0f / 60.0f);
  }
  EXPECT_EQ(app::AllocationCount() - before, 0);
  EXPECT_EQ(device.history().size(), 3000u);
  EXPECT_LE(device.playingCount(), 7);
}

// Takes every pointer event; the drag's objects are what the dispatcher keeps and walks each frame.
class DragTarget : public engine::Behaviour,
                   public engine::ui::PointerEnterHandler,
                   public engine::ui::PointerDownHandler,
                   public engine::ui::BeginDragHandler,
                   public engine::ui::DragHandler {
 public:
  void OnPointerEnter(const engine::ui::PointerEventData&) override {}
  void OnPointerDown(const engine::ui::PointerEventData&) override {}
  void OnBeginDrag(const engine::ui::PointerEventData&) override {}
  void OnDrag(const engine::ui::PointerEventData&) override { ++drags; }
  int drags = 0;
};

TEST(SteadyAllocations, AHoveringOrDraggingPointerAllocatesNothing) {
  engine::Log::SetEcho(false);
  engine::Engine engine;
  engine::GameObject& panel = engine.CreateObject("Panel");
  engine::GameObject& handle = engine.CreateObject("Handle", &panel);
  auto& target = handle.AddComponent<DragTarget>();
  panel.AddComponent<DragTarget>();
  engine::ui::EventDispatcher dispatcher;
  const engine::ui::EventDispatcher::HitTest hit = [&](glm::vec2) { return &handle; };

  engine::ui::PointerState pointer;
  pointer.position = {100, 100};
  // The mouse coming to rest on a screen for the first time: the hover lists were made with room.
  const long before = app::AllocationCount();
  dispatcher.Process(pointer, hit);
  EXPECT_EQ(app::AllocationCount() - before, 0) << "the first hover";
  EXPECT_EQ(AllocationsOfSteady(50, [&](int) { dispatcher.Process(pointer, hit); }), 0) << "hovering";

  pointer.wentDown = pointer.held = true;
  dispatcher.Process(pointer, hit);
  pointer.wentDown = false;
  EXPECT_EQ(AllocationsOfSteady(100, [&](int i) {
              pointer.position = {100.0f + 20.0f * static_cast<float>(i % 7), 100};
              dispatcher.Process(pointer, hit);
            }),
            0)
      << "dragging";
  EXPECT_GT(target.drags, 100);
}

TEST(SteadyAllocations, TheCharacterMoverPushingOutOfSolidsAllocatesNothing) {
  using namespace engine::physics;
  CollisionWorld world;
  (void)world.Add({.shape = Shape::Box({50, 0.5f, 50}), .pose = {{0, -0.5f, 0}}});
  (void)world.Add({.shape = Shape::Box({0.5f, 2, 5}), .pose = {{1, 2, 0}}});
  const BodyId body = world.Add({.shape = Shape::Capsule(0.4f, 1.8f), .pose = {{0, 0.85f, 0}}});
  int pushedOut = 0;
  const long made = AllocationsOfSteady(100, [&](int) {
    // Put into the wall every step, so that there is always something to push out of.
    world.SetPose(body, {{0.6f, 1.0f, 0}});
    pushedOut += MoveBody(world, body, {0, 0, 0}, {.skinWidth = 0.01f}).flags != kCollidedNone;
  });
  EXPECT_EQ(made, 0);
  EXPECT_EQ(pushedOut, 200);
}

// A run's pools show their objects one by one, and a lost run builds the scene again: bodies and their
// shapes are taken again, not made anew.
TEST(SteadyAllocations, BodiesOfShapesSeenBeforeAreAddedWithoutTheHeap) {
  using namespace engine::physics;
  CollisionWorld world;
  const Shape shapes[] = {Shape::Box({0.5f, 1, 0.5f}), Shape::Sphere(0.3f), Shape::Capsule(0.4f, 1.8f)};
  std::vector<BodyId> bodies;
  bodies.reserve(60);
  const long made = AllocationsOfSteady(3, [&](int) {
    for (int i = 0; i < 60; ++i)
      bodies.push_back(world.Add({.shape = shapes[i % 3], .pose = {{10.0f * static_cast<float>(i), 0, 0}}}));
    for (BodyId body : bodies) world.Remove(body);
    bodies.clear();
  });
  EXPECT_EQ(made, 0);
}

// The advertising banner stays on the results screen and is drawn every frame.
TEST(SteadyAllocations, TheAdvertsTextRedrawnEveryFrameAllocatesNothing) {
  engine::ui::FontLibrary fonts;
  engine::ui::GlyphAtlas atlas;
  ads::OverlayText text(fonts, atlas);
  engine::render::Layer2D layer;
  const platform::ads::TextLabel labels[] = {
      {"Test Ad: a banner of the advertising stand-in", {0, 0, 320, 50}, 18, {1, 1, 1, 1}},
      {"Sponsored", {0, 50, 320, 50}, 14, {1, 1, 1, 1}}};
  const long made = AllocationsOfSteady(100, [&](int) {
    layer.Clear();
    for (const auto& label : labels) text.Draw(layer, label, 960);
  });
  EXPECT_EQ(made, 0);
}

// A crate prop under `prop`: "Shut" moves its lid, "Open" (on the trigger) its hinge and latch.
engine::AnimatorControllerRef CrateController(engine::Engine& engine, engine::GameObject& prop,
                                              const char* const (&bones)[3]) {
  using engine::BoneProperty;
  for (const char* bone : bones) (void)engine.CreateObject(bone, &prop);
  auto clipOf = [](std::vector<engine::BoneCurve> curves) {
    auto clip = std::make_shared<engine::PoseClip>();
    clip->curves = std::move(curves);
    return clip;
  };
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->parameters = {{"Open", engine::AnimatorParameterType::Trigger}};
  engine::AnimatorLayer& base = controller->layers.emplace_back();
  base.states = {{"Shut", clipOf({engine::WaveCurve(bones[0], BoneProperty::RotationX, 5, 1, 0, 0)})},
                 {"Open", clipOf({engine::WaveCurve(bones[1], BoneProperty::RotationY, 30, 1, 0, 0),
                                  engine::WaveCurve(bones[2], BoneProperty::PositionZ, 0.1f, 1, 0, 0)})}};
  base.transitions = {{.from = "Shut", .to = "Open", .conditions = {{"Open", engine::ConditionMode::If}}, .duration = 0.2f}};
  return controller;
}

// A pooled prop's animator binds its bones at its first showing; the states it plays later, for the
// first time, move bones the first one left alone (the bones with long names, past a short text's room).
TEST(SteadyAllocations, AnAnimatorPlayingAStateForTheFirstTimeAllocatesNothing) {
  engine::Log::SetEcho(false);
  engine::Engine engine;
  engine::GameObject& prop = engine.CreateObject("Prop");
  const char* const bones[] = {"Crate lid of the prop", "Crate hinge of the prop", "Crate latch of the prop"};
  auto& animator = prop.AddComponent<engine::Animator>(CrateController(engine, prop, bones));
  for (int i = 0; i < 10; ++i) engine.Frame(1.0f / 60.0f);

  animator.SetTrigger("Open");
  const long before = app::AllocationCount();
  for (int i = 0; i < 30; ++i) engine.Frame(1.0f / 60.0f);  // the cross-fade, then the new state
  EXPECT_EQ(app::AllocationCount() - before, 0);
  EXPECT_EQ(animator.stateMachine().currentState(), "Open");
  EXPECT_NE(engine.Find("Crate latch of the prop")->transform().localPosition().z, 0.0f);
}

// The game scene's pools bind their props' animators at the load, hidden; a prop shown in the run
// then plays its first pose without the heap. (A first prop shown and played first lets the engine's
// own lists grow.)
TEST(SteadyAllocations, APropBoundHiddenAtTheLoadPlaysItsFirstShowingWithoutTheHeap) {
  engine::Log::SetEcho(false);
  engine::Engine engine;
  std::vector<engine::GameObject*> props;
  const char* const bones[] = {"Crate lid of the prop", "Crate hinge of the prop", "Crate latch of the prop"};
  for (const char* name : {"Crate shown first", "Crate shown later"}) {
    engine::GameObject& prop = engine.CreateObject(name);
    auto& animator = prop.AddComponent<engine::Animator>(CrateController(engine, prop, bones));
    prop.SetActive(false);
    animator.Rebind();
    props.push_back(&prop);
  }
  for (int i = 0; i < 10; ++i) engine.Frame(1.0f / 60.0f);
  props[0]->SetActive(true);
  for (int i = 0; i < 10; ++i) engine.Frame(1.0f / 60.0f);

  engine::GameObject& later = *props[1];
  const float restLid = later.transform().children()[0]->localRotation().x;
  const long before = app::AllocationCount();
  later.SetActive(true);
  for (int i = 0; i < 10; ++i) engine.Frame(1.0f / 60.0f);
  EXPECT_EQ(app::AllocationCount() - before, 0);
  EXPECT_NE(later.transform().children()[0]->localRotation().x, restLid) << "the shown prop did not play";
}

// A counter on the screen (the run's score, its coins) gains digits as it climbs, a frame at a time;
// laid out on one line, it keeps room for a counter's digits from its first layout. (The best score
// beside it has shown every digit already.)
TEST(SteadyAllocations, ACounterGainingDigitsIsLaidOutAgainWithoutTheHeap) {
  engine::Log::SetEcho(false);
  engine::Engine engine;
  engine.Service<engine::render::RenderSystem>().SetDrawUnseenFrames(false);  // as in a headless game
  engine::GameObject& canvas = engine::ui::MakeCanvas(engine, "Canvas");
  engine::ui::Text& best = engine::ui::MakeLabel(canvas, "Best", "9876543210", 48);
  engine::ui::Text& score = engine::ui::MakeLabel(canvas, "Score", "0", 48);
  for (engine::ui::Text* counter : {&best, &score}) counter->overflow = engine::ui::TextOverflow::Ellipsis;
  engine::ui::Place(best.gameObject(), engine::ui::Anchor::Top, {0, -40}, {800, 60});
  engine::ui::Place(score.gameObject(), engine::ui::Anchor::Top, {0, -120}, {800, 60});
  engine.Frame(1.0f / 60.0f);

  const long before = app::AllocationCount();
  std::string digits = "0";  // a short text's own room: what is counted is the layout
  for (char next = '1'; digits.size() < 12; next = next == '9' ? '0' : static_cast<char>(next + 1)) {
    digits += next;
    score.SetText(digits);
    engine.Frame(1.0f / 60.0f);
  }
  EXPECT_EQ(app::AllocationCount() - before, 0);
  EXPECT_EQ(score.Layout().glyphs.size(), digits.size());
}

// The bot's survey of the track while the spawned list grows frame after frame, up to forty objects,
// and changes order: nothing from the heap once it has surveyed a first row.
TEST(SteadyAllocations, TheTrackSurveyOfAGrowingSpawnedListAllocatesNothing) {
  engine::Log::SetEcho(false);
  engine::Engine engine;
  auto& director = engine.CreateObject("マネージャー").AddComponent<run::マネージャー>();
  director.SetEnabled(false);
  std::vector<std::vector<engine::Ref<engine::GameObject>>> lists(41);
  std::vector<engine::GameObject*> parts;
  for (int i = 0; i < 40; ++i) {
    engine::GameObject& part = engine.CreateObject("Part");
    part.transform().SetPosition(glm::vec3(0.0f, 0.5f, 10.0f + static_cast<float>(i)));
    part.AddComponent<engine::BoxCollider>(glm::vec3(1.0f), glm::vec3(0.0f));
    parts.push_back(&part);
  }
  for (std::size_t n = 1; n < lists.size(); ++n) {
    lists[n].reserve(n);
    for (std::size_t i = 0; i < n; ++i) lists[n].emplace_back(*parts[(i * 41) % n]);  // 41 is prime: each list a new order of its parts
  }
  engine.Frame(1.0f / 60.0f);
  std::vector<run::Hazard> hazards;
  hazards.reserve(64);
  director.MoveObjects.swap(lists[5]);
  run::SurveyTrack(director, hazards);
  director.MoveObjects.swap(lists[5]);

  const long before = app::AllocationCount();
  for (std::size_t n = 6; n < lists.size(); ++n) {
    director.MoveObjects.swap(lists[n]);
    run::SurveyTrack(director, hazards);
    director.MoveObjects.swap(lists[n]);
  }
  EXPECT_EQ(app::AllocationCount() - before, 0);
  EXPECT_EQ(hazards.size(), 40u);
}

// A behaviour whose delayed call only counts.
class Beacon : public engine::Behaviour {
 public:
  const engine::Operations& operations() const override {
    static const engine::Operations table{{"Blink", engine::Op(&Beacon::Blink)}};
    return table;
  }
  void Blink() { ++blinks; }
  int blinks = 0;
};

// The delayed calls of a busy moment (a row's props, the effects of a crash) come due in one frame,
// more of them than ever before in the scene, some of them repeating: the engine's lists have room.
TEST(SteadyAllocations, MoreDelayedCallsDueInOneFrameThanEverBeforeAllocateNothing) {
  engine::Log::SetEcho(false);
  engine::Engine engine;
  std::vector<Beacon*> beacons;
  for (int i = 0; i < 24; ++i) beacons.push_back(&engine.CreateObject("Beacon").AddComponent<Beacon>());
  (void)beacons[0]->operations();  // the class's table, made at its first use
  engine.Frame(1.0f / 60.0f);

  const long before = app::AllocationCount();
  for (std::size_t i = 0; i < beacons.size(); ++i) {
    if (i % 3 == 0) {
      beacons[i]->InvokeRepeating("Blink", 0.1f, 0.1f);
    } else {
      beacons[i]->Invoke("Blink", 0.1f);
    }
  }
  for (int i = 0; i < 20; ++i) engine.Frame(1.0f / 60.0f);
  EXPECT_EQ(app::AllocationCount() - before, 0);
  EXPECT_EQ(beacons[0]->blinks, 3);
  EXPECT_EQ(beacons[1]->blinks, 1);
}

// A count-down in a stack (the lobby's next energy point) changes its text every second; the stack
// measures it again each time.
TEST(SteadyAllocations, ACountDownInAStackIsMeasuredWithoutTheHeap) {
  engine::Log::SetEcho(false);
  engine::Engine engine;
  engine::GameObject& canvas = engine::ui::MakeCanvas(engine, "Canvas");
  engine::GameObject& column = engine::ui::MakeGroup(canvas, "Column");
  engine::ui::Place(column, engine::ui::Anchor::Stretch);
  column.AddComponent<engine::ui::VerticalStack>();
  engine::ui::Text& label = engine::ui::MakeLabel(column, "Timer", "04:59", 48);
  label.wrap = false;
  char text[16];  // short enough for a text's own room: what is counted is the measuring
  const auto tick = [&](int i) {
    std::snprintf(text, sizeof text, "0%d:%02d", 4 - i % 5, 59 - i % 60);
    label.SetText(text);
    engine.Frame(1.0f / 60.0f);
  };
  EXPECT_EQ(AllocationsOfSteady(60, tick), 0);
  EXPECT_GT(label.rectTransform().size().x, 0.0f);
}

// The run's effect strip shows the fired item's picture on a timer taken again, every time an item is
// fired; the picture was painted the first time.
TEST(SteadyAllocations, APicturePaintedBeforeIsFoundWithoutTheHeap) {
  const items::ItemPicture pictures[] = {{"magnet-with-a-long-shape-name", {200, 40, 40}, {250, 250, 250}, {20, 20, 20}},
                                         {"crown", {250, 200, 40}, {120, 80, 10}, {255, 255, 255}}};
  std::shared_ptr<const engine::ui::Sprite> first[2];
  for (int i = 0; i < 2; ++i) first[i] = items::PictureSprite(pictures[i]);
  bool same = true;
  const long made = AllocationsOfSteady(50, [&](int i) {
    same = same && items::PictureSprite(pictures[i % 2]).get() == first[i % 2].get();
  });
  EXPECT_EQ(made, 0);
  EXPECT_TRUE(same);
  EXPECT_NE(first[0].get(), first[1].get());
}

// The bot's hands (and a recorded session's) press keys and tap through the scripted input, frame after
// frame.
TEST(SteadyAllocations, ScriptedPressesAndTapsAllocateNothing) {
  engine::Log::SetEcho(false);
  engine::Engine engine;
  engine::InputSystem& input = engine.Service<engine::InputSystem>();
  engine::ScriptedInputSource& script = input.script();
  engine.Frame(1.0f / 60.0f);
  const long before = app::AllocationCount();  // the first presses: the queue was made with room
  script.PressKey(engine::Key::W);
  script.PressPointer({10, 20});
  engine.Frame(1.0f / 60.0f);
  EXPECT_EQ(app::AllocationCount() - before, 0) << "the first presses";
  int held = 0;
  const long made = AllocationsOfSteady(100, [&](int i) {
    if (i % 2 == 0) {
      script.PressKey(engine::Key::D);
      script.PressPointer({100.0f + static_cast<float>(i), 200});
    } else {
      script.ReleaseKey(engine::Key::D);
      script.ReleasePointer();
    }
    engine.Frame(1.0f / 60.0f);
    held += input.input().GetKey(engine::Key::D);
  });
  EXPECT_EQ(made, 0);
  EXPECT_EQ(held, 100);
}

// The results screen keeps its banner up, and a rewarded video plays for seconds: the service lays
// both out and draws them every frame.
TEST(SteadyAllocations, TheBannerAndTheVideoCardOnTheScreenAllocateNothing) {
  engine::Log::SetEcho(false);
  engine::Config::Set({{"ads",
                        {{"applicationId", "rr-test-app~0001"},
                         {"gameSceneRewardedUnitId", "rr-test-app/a-long-continue-unit"},
                         {"lobbyRewardedUnitId", "rr-test-app/energy"},
                         {"bannerUnitId", "rr-test-app/a-long-banner-unit"},
                         {"loadLatencySeconds", 0.0},
                         {"fillRate", 1.0},
                         {"videoSeconds", 5.0},
                         {"seed", 3},
                         {"rewardType", "continue"},
                         {"rewardAmount", 1}}}});
  engine::Engine engine;
  auto& service = engine.Service<ads::AdService>();
  platform::ads::MobileAds& sdk = service.sdk();
  ASSERT_FALSE(sdk.Initialize(service.config().applicationId).has_value());
  const auto until = [&](auto&& done) {
    for (int i = 0; i < 5000 && !done(); ++i) {
      engine.Frame(1.0f / 60.0f);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  };
  const auto banner = sdk.CreateBannerView(service.config().bannerUnitId);
  banner->LoadAd({});
  ASSERT_TRUE(until([&] { return !sdk.Banners().empty(); }));
  EXPECT_EQ(AllocationsOfSteady(100, [&](int) { engine.Frame(1.0f / 60.0f); }), 0) << "banner";

  const auto video = sdk.CreateRewardedAd(service.config().gameSceneRewardedUnitId);
  video->LoadAd({});
  ASSERT_TRUE(until([&] { return video->IsLoaded(); }));
  ASSERT_TRUE(video->Show());
  for (int i = 0; i < 20; ++i) {  // the SDK's thread raises the opening events meanwhile
    engine.Frame(0.002f);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // Short frames: the countdown stays on one number (a new digit is a first-time glyph) while the bar
  // grows every frame.
  EXPECT_EQ(AllocationsOfSteady(100, [&](int) { engine.Frame(0.002f); }), 0) << "video card";
  const std::optional<platform::ads::VideoCardModel> card = sdk.VideoCard();
  ASSERT_TRUE(card.has_value());
  EXPECT_EQ(card->secondsLeft, 5);
  EXPECT_GT(card->progress, 0.0f);
}

TEST(SteadyAllocations, ALogLineAllocatesNothingInTheGame) {
  engine::Log::SetEcho(false);
  engine::Log::SetCapture(false);
  const std::string path = ::testing::TempDir() + "steady-allocations.log";
  ASSERT_TRUE(engine::Log::OpenFile(path));
  const long made = AllocationsOfSteady(100, [](int) { engine::Log::Info("Move Right!!!!!!!!!! and a long tail"); });
  engine::Log::CloseFile();
  engine::Log::SetCapture(true);
  std::remove(path.c_str());
  EXPECT_EQ(made, 0);
}

}  // namespace
