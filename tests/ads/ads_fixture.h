#pragma once
// A headless engine with the advert service, the SDK stand-in answering at once (no latency), and a
// stand-in for the scene controller that adverts reward (the run director in the game).

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads/ad_service.h"
#include "ads/reward_receiver.h"
#include "engine/core/config.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input_system.h"
#include "engine/render/render_system.h"
#include "engine/core/engine_fixture.h"

namespace ads::testing {

inline nlohmann::json AdsConfig(double fillRate = 1.0, double latency = 0.0) {
  return {{"ads",
           {{"applicationId", "rr-test-app~0001"},
            {"gameSceneRewardedUnitId", "rr-test-app/continue"},
            {"lobbyRewardedUnitId", "rr-test-app/energy"},
            {"bannerUnitId", "rr-test-app/banner"},
            {"loadLatencySeconds", latency},
            {"fillRate", fillRate},
            {"videoSeconds", 5.0},
            {"seed", 3},
            {"rewardType", "continue"},
            {"rewardAmount", 1}}}};
}

// What the run director does with the advert controller's calls: counts them, and notes the frame.
class RewardedDirector : public engine::Behaviour, public RewardReceiver {
 public:
  void GetReward() override {
    ++rewards;
    rewardFrames.push_back(engine::Time::frameCount());
  }
  void BottomMessage(std::string text) override { messages.push_back(std::move(text)); }

  int rewards = 0;
  std::vector<std::int64_t> rewardFrames;
  std::vector<std::string> messages;
};

class AdsTest : public EngineTest {
 protected:
  AdsTest() { engine::Config::Set(AdsConfig()); }

  AdService& service() { return engine.Service<AdService>(); }
  platform::ads::MobileAds& sdk() { return service().sdk(); }
  engine::ScriptedInputSource& script() { return engine.Service<engine::InputSystem>().script(); }
  glm::ivec2 screen() { return engine.Service<engine::render::RenderSystem>().TargetSize(); }

  // Steps frames until `done` holds, giving the SDK's thread a moment between frames. The bound only
  // keeps a broken build from hanging; no test depends on how long this takes.
  bool StepUntil(const std::function<bool()>& done, int maxFrames = 20000) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }

  // A press of the primary pointer at a point of the SDK's screen (top-left origin, y down), delivered
  // in the next frame.
  void PressAt(platform::ads::ScreenRect rect) {
    const float x = rect.x + rect.width / 2;
    const float yDown = rect.y + rect.height / 2;
    script().PressPointer({x, static_cast<float>(screen().y) - yDown});
    Step();
    script().ReleasePointer();
  }

  static int LogCount(const std::string& text) {
    int n = 0;
    for (const auto& line : engine::Log::Captured()) n += line.text == text;
    return n;
  }
};

}  // namespace ads::testing
