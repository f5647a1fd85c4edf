/*
 * Exercises the small behaviours carried by track objects and the camera that follows the runner,
 * with a fresh engine for each test. Objects are built by hand or from a prefab, the behaviour is
 * triggered by a direct call, by activation or by a frame of chosen length, and the result is read
 * back from the animator, the audio history or a transform. The camera tests share a fixture that
 * already runs one frame, which fixes the camera's offset before a test moves the runner.
 */
#include "run/track_objects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/animation/animator.h"
#include "engine/animation/prop_clips.h"
#include "engine/audio/audio_service.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/null_audio_backend.h"
#include "content/sound_bank.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "run/follow_camera.h"
#include "run/run_director.h"

namespace {

class TrackObjectsTest : public ::testing::Test {
 protected:
  TrackObjectsTest() { engine::Log::SetEcho(false); }
  // Counts how often a clip was started by going through the null backend's voice history. The
  // cast is unchecked, so it holds only while the engine's audio runs on that backend.
  int Started(const engine::ClipRef& clip) {
    auto& backend = static_cast<engine::NullAudioBackend&>(engine.Service<engine::AudioService>().system().backend());
    int n = 0;
    for (const engine::NullVoice& v : backend.history()) n += v.clip == clip ? 1 : 0;
    return n;
  }
  engine::Engine engine;
};

// The clip turns a child named "Wheel", so users of this controller create one under the animated
// object.
engine::AnimatorControllerRef Spinner() {
  return engine::prop_clips::Controller(engine::prop_clips::Loop(
      "Spin", 1.0f, {engine::prop_clips::Spin("Wheel", engine::BoneProperty::RotationX)}));
}

TEST_F(TrackObjectsTest, OnSpawnSetsTheSpeedPlaysStateZeroAndTheSound) {
  engine::GameObject& rover = engine.CreateObject("Rover");
  engine.CreateObject("Wheel", &rover);
  rover.AddComponent<engine::Animator>(Spinner());
  auto& source = rover.AddComponent<engine::AudioSource>(content::SoundBank::Get().crash);
  auto& play = rover.AddComponent<run::OnActivePlayAn>();
  play.so = source;
  ASSERT_TRUE(play.an);  // taken from its own object when created
  play.OnSpawn(0.5f);
  EXPECT_FLOAT_EQ(play.an->GetFloat("Speed"), 0.5f);
  EXPECT_EQ(play.an->stateMachine().currentState(0), "Play");
  // A second spawn must start the sound again. The total of 2 also shows that creating the
  // components started nothing by itself.
  play.OnSpawn(0.6f);
  EXPECT_EQ(Started(content::SoundBank::Get().crash), 2);
}

TEST_F(TrackObjectsTest, OnActivePlayAnTakesTheAnimatorOfAnotherObjectWhenTold) {
  engine::GameObject& body = engine.CreateObject("Body");
  engine.CreateObject("Wheel", &body);
  auto& animator = body.AddComponent<engine::Animator>(Spinner());
  engine::Engine& e = engine;
  // The reference is set inside the prefab's builder, and the made object has no animator of its
  // own, so a match can only come from following it to the other object.
  engine::Prefab set("Set", [&body](engine::GameObject& root) { root.AddComponent<run::OnActivePlayAn>().a = body; });
  engine::GameObject& made = e.Instantiate(set);
  EXPECT_EQ(made.GetComponent<run::OnActivePlayAn>()->an.get(), &animator);
}

TEST_F(TrackObjectsTest, ActivePlayPlaysOnceWhenFirstShownNotOnReuse) {
  const engine::ClipRef clip = content::SoundBank::Get().breakSound;
  engine::Prefab effect("Effect", [clip](engine::GameObject& root) {
    root.AddComponent<engine::AudioSource>(clip);
    root.AddComponent<run::ActivePlay>();
  });
  engine::GameObject& made = engine.Instantiate(effect);
  EXPECT_TRUE(made.GetComponent<run::ActivePlay>()->ad);
  // Hiding and showing again stands for reuse. The count stays at the one start from Instantiate.
  made.SetActive(false);
  made.SetActive(true);
  EXPECT_EQ(Started(clip), 1);
}

TEST_F(TrackObjectsTest, 月ノーマルPicksUpTheEnvironmentAndTheDirectorsSpeed) {
  engine::GameObject& director = engine.CreateObject("マネージャー");
  director.SetTag("Manager");
  director.AddComponent<run::マネージャー>().Speed = 27.0f;
  director.GetComponent<run::マネージャー>()->SetEnabled(false);
  auto& environment = engine.CreateObject("動く環境").AddComponent<run::動かす環境>();
  auto& ground = engine.CreateObject("Ground").AddComponent<run::月ノーマル>();
  // Nothing hands the ground object the environment or the director, so one frame must be enough
  // for it to find both.
  engine.Frame(0.02f);
  EXPECT_EQ(ground.動く環境.get(), &environment);
  EXPECT_FLOAT_EQ(ground.Speed, 27.0f);
}

class FollowCameraTest : public TrackObjectsTest {
 protected:
  FollowCameraTest() {
    // Both positions have to be set before the frame below, because the offset is taken from them
    // then.
    runner.transform().SetPosition(glm::vec3(0.0f, 0.0f, 0.0f));
    camera.transform().SetPosition(glm::vec3(0.0f, 5.0f, -8.0f));
    follow.Player = runner;
    engine.Frame(0.02f);  // first active: keeps the offset
  }
  // These initialisers run in declaration order after the base has made the engine, so camera must
  // stay above follow, and all three are ready when the constructor body starts.
  engine::GameObject& runner = engine.CreateObject("Player");
  engine::GameObject& camera = engine.CreateObject("Main Camera");
  run::Camera& follow = camera.AddComponent<run::Camera>();
};

TEST_F(FollowCameraTest, ClosesItsShareOfTheDistanceEveryFrame) {
  // The offset is runner minus camera: 0 - 5 = -5 in y and 0 - (-8) = 8 in z.
  EXPECT_EQ(follow.mypos, glm::vec3(0.0f, -5.0f, 8.0f));
  // The share per frame is FollowSpeed times the frame's seconds: 5 * 0.1 = 0.5, and half of 3.5
  // is 1.75.
  follow.FollowSpeed = 5.0f;
  runner.transform().SetPosition(glm::vec3(3.5f, 0.0f, 0.0f));
  engine.Frame(0.1f);  // half of the way
  EXPECT_NEAR(camera.transform().position().x, 1.75f, 1e-5);
  EXPECT_NEAR(camera.transform().position().y, 5.0f, 1e-5);
}

TEST_F(FollowCameraTest, JumpsOntoItsTargetWhenTheShareReachesOne) {
  follow.FollowSpeed = 60.0f;
  runner.transform().SetPosition(glm::vec3(-3.5f, 2.0f, 0.0f));
  // 60 * 1/60 gives a share of one. The target is the runner minus the offset: (-3.5, 2 + 5, 0 -
  // 8), compared exactly.
  engine.Frame(1.0f / 60.0f);
  EXPECT_EQ(camera.transform().position(), glm::vec3(-3.5f, 7.0f, -8.0f));
}

// A shake trembles about the followed position and leaves the follow where it would have been.
TEST_F(FollowCameraTest, AShakeTremblesAndDiesAwayWithoutMovingTheFollow) {
  follow.FollowSpeed = 5.0f;
  runner.transform().SetPosition(glm::vec3(3.5f, 0.0f, 0.0f));
  follow.Shake(0.5f, 0.3f);
  float widest = 0.0f;
  // The height to follow stays at 5 throughout, so any difference in y is the shake alone. It has
  // to be visible but within the 0.5 asked for.
  for (int i = 0; i < 10; ++i) {
    engine.Frame(0.02f);
    widest = std::max(widest, std::abs(camera.transform().position().y - 5.0f));
  }
  EXPECT_GT(widest, 0.05f);
  EXPECT_LE(widest, 0.5f);
  // With these the shake has had 0.6 s to end. About 0.148 of the 3.5 is still to go in x, so an
  // offset that leaked into the follow would show.
  for (int i = 0; i < 20; ++i) engine.Frame(0.02f);
  // Thirty frames of following 0.1 of the way each, as if there had been no shake.
  EXPECT_NEAR(camera.transform().position().x, 3.5f - 3.5f * std::pow(0.9f, 30.0f), 1e-4);
  EXPECT_NEAR(camera.transform().position().y, 5.0f, 1e-4);
}

TEST_F(FollowCameraTest, LeavesTheCameraAloneWhileTheRunnerIsHidden) {
  // At this speed a 0.02 s frame gives a share of 1.2, so a camera that still followed would land
  // on its target at once. An unmoved camera therefore proves that it was left alone.
  follow.FollowSpeed = 60.0f;
  runner.SetActive(false);
  runner.transform().SetPosition(glm::vec3(3.5f, 0.0f, 0.0f));
  engine.Frame(0.02f);
  EXPECT_EQ(camera.transform().position(), glm::vec3(0.0f, 5.0f, -8.0f));
}

}  // namespace
