// Starting the SDK: the application id and the settings.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/log.h"
#include "platform/ads/ad_event_log.h"
#include "platform/ads/mobile_ads.h"

namespace platform::ads {
namespace {

using ::testing::HasSubstr;
using testing::Immediate;
using testing::kAppId;

// Checks the two gates in front of the adverts: which application ids Initialize accepts, and how
// CheckAdSettings repairs bad settings. One SDK goes through all the id cases, so their order
// matters: two malformed ids leave it uninitialised, kAppId is accepted and accepted again when
// repeated, and only then is a different id refused as a second one. The settings cases are
// independent of each other.
TEST(MobileAdsInitialize, TheFirstValidApplicationIdHoldsAndOthersAreRefusedWithAReason) {
  engine::Log::SetEcho(false);
  MobileAds sdk(Immediate());
  struct Case {
    std::string id;
    const char* refusal;  // null: accepted
  };
  for (const Case& c : {Case{"", "Invalid advertising application id"},
                        Case{"ca-app-pub-1 ~2", "Invalid advertising application id"}, Case{kAppId, nullptr},
                        Case{kAppId, nullptr}, Case{"ca-app-pub-9~9", "already initialised"}}) {
    const auto error = sdk.Initialize(c.id);
    if (c.refusal) {
      ASSERT_TRUE(error.has_value()) << c.id;
      EXPECT_THAT(error->message, HasSubstr(c.refusal));
    } else {
      // The message is read only when the expectation fails, which is when there is an error to
      // read.
      EXPECT_FALSE(error.has_value()) << error->message;
    }
  }
  EXPECT_TRUE(sdk.initialized());
}

TEST(MobileAdsSettings, ValuesOutOfRangeFallBackToTheirDefaultsAndAreNamed) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    AdSettings settings;
    const char* key;
  };
  // Starts from good settings and spoils one field, so exactly one problem is expected for each
  // case.
  auto with = [](auto change) {
    AdSettings s = Immediate();
    change(s);
    return s;
  };
  for (const Case& c : {Case{with([](AdSettings& s) { s.loadLatencySeconds = -1; }), "ads.loadLatencySeconds"},
                        Case{with([&](AdSettings& s) { s.fillRate = nan; }), "ads.fillRate"},
                        Case{with([](AdSettings& s) { s.fillRate = 1.5; }), "ads.fillRate"},
                        Case{with([](AdSettings& s) { s.videoSeconds = 0; }), "ads.videoSeconds"},
                        Case{with([](AdSettings& s) { s.rewardType.clear(); }), "ads.rewardType"}}) {
    const CheckedAdSettings checked = CheckAdSettings(c.settings);
    ASSERT_EQ(checked.problems.size(), 1u) << c.key;
    EXPECT_THAT(checked.problems[0], HasSubstr(c.key));
    // These four hold for every case, whichever field was spoiled. NaN needs its own case because
    // every ordered comparison with it is false.
    EXPECT_TRUE(std::isfinite(checked.settings.fillRate));
    EXPECT_GE(checked.settings.loadLatencySeconds, 0);
    EXPECT_GT(checked.settings.videoSeconds, 0);
    EXPECT_FALSE(checked.settings.rewardType.empty());
  }
  // Good values are kept as they are.
  const CheckedAdSettings fine = CheckAdSettings(Immediate(0.25));
  EXPECT_TRUE(fine.problems.empty());
  // 0.25 has an exact binary form, so plain equality is enough.
  EXPECT_EQ(fine.settings.fillRate, 0.25);
  EXPECT_EQ(fine.settings.loadLatencySeconds, 0);
}

}  // namespace
}  // namespace platform::ads
