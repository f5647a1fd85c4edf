#pragma once
// Test helper: records the events adverts raise, with the thread each came on, and lets a test wait
// for them with a generous bound (never a timed assertion: the bound only keeps a broken build from
// hanging).

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/ads/banner_view.h"
#include "platform/ads/mobile_ads.h"
#include "platform/ads/rewarded_ad.h"

namespace platform::ads::testing {

struct HeardEvent {
  std::string name;  // "reward" carries "type x amount" in detail; failures carry the message
  std::string detail;
  std::thread::id thread;
};

class AdEventLog {
 public:
  void Add(std::string name, std::string detail = {}) {
    std::lock_guard lock(mutex_);
    heard_.push_back({std::move(name), std::move(detail), std::this_thread::get_id()});
    changed_.notify_all();  // under the lock: a waiter that returns may destroy the log at once
  }

  // True once `name` has been heard `times` times; false after the bound.
  bool WaitFor(const std::string& name, std::size_t times = 1) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, kBound, [&] {
      std::size_t count = 0;
      for (const auto& e : heard_) count += e.name == name;
      return count >= times;
    });
  }

  [[nodiscard]] std::vector<HeardEvent> heard() const {
    std::lock_guard lock(mutex_);
    return heard_;
  }
  [[nodiscard]] std::vector<std::string> names() const {
    std::vector<std::string> names;
    for (const auto& e : heard()) names.push_back(e.name);
    return names;
  }

  void Listen(RewardedAd& ad) {
    ad.OnAdLoaded += [this] { Add("loaded"); };
    ad.OnAdFailedToLoad += [this](const AdError& e) { Add("failed", e.message); };
    ad.OnAdOpening += [this] { Add("opening"); };
    ad.OnAdStarted += [this] { Add("started"); };
    ad.OnUserEarnedReward += [this](const Reward& r) { Add("reward", r.type + " x " + std::to_string(r.amount)); };
    ad.OnAdClosed += [this] { Add("closed"); };
  }
  void Listen(BannerView& banner) {
    banner.OnAdLoaded += [this] { Add("loaded"); };
    banner.OnAdFailedToLoad += [this](const AdError& e) { Add("failed", e.message); };
    banner.OnAdOpening += [this] { Add("opening"); };
    banner.OnAdClosed += [this] { Add("closed"); };
    banner.OnAdLeavingApplication += [this] { Add("leaving"); };
  }

  static constexpr std::chrono::seconds kBound{20};

 private:
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<HeardEvent> heard_;
};

// Returns once every event the SDK had queued before this call has been raised: the SDK's one worker
// raises events in order, so a fresh load with no latency completes after all of them. Needs an
// initialised SDK with a load latency of 0.
inline bool Drain(MobileAds& sdk) {
  AdEventLog log;
  auto probe = sdk.CreateRewardedAd("drain-probe");
  probe->OnAdLoaded += [&log] { log.Add("done"); };
  probe->OnAdFailedToLoad += [&log](const AdError&) { log.Add("done"); };
  probe->LoadAd(AdRequest{});
  const bool drained = log.WaitFor("done");
  probe->Destroy();  // the log goes with this frame
  return drained;
}

inline AdSettings Immediate(double fillRate = 1.0) {
  AdSettings settings;
  settings.loadLatencySeconds = 0;
  settings.fillRate = fillRate;
  settings.videoSeconds = 5;
  settings.seed = 7;
  settings.rewardType = "energy";
  settings.rewardAmount = 1;
  return settings;
}

constexpr const char* kAppId = "ca-app-pub-0000000000000000~0000000001";
constexpr const char* kUnitId = "ca-app-pub-0000000000000000/0000000001";

}  // namespace platform::ads::testing
