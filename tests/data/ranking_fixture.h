#pragma once
// What the ranking and feedback tests share: the profile store woken in a headless engine over either
// back end, driven frame by frame; a stand-in for the lobby; and a second client of the same back end
// that seeds and reads records the way another player's game would.
//
// The Parse back end is the real server that scripts/backend-up starts (PARSE_URL, PARSE_APP_ID,
// PARSE_CLIENT_KEY); without it the Parse cases fail unless RR_ALLOW_NO_PARSE=1. That server is
// shared by every test and keeps what they store, so each test works in a score band of its own, found
// empty before use, and names its records with its own tag. Ranks are counted over the whole server,
// so a test expecting a rank adds the records above its band, counted before and after the store's
// own count (retrying while other tests add some meanwhile). Bands lie below the top region
// (9,000,000 and up) unless a test reads the top rows; only the ties for first place use the highest
// valid score.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "data/backend_service.h"
#include "data/feedback_listener.h"
#include "engine/core/config.h"
#include "engine/core/settings.h"
#include "platform/backend/backend_harness.h"
#include "platform/backend/record_rules.h"
#include "profile_fixture.h"

namespace test_support {

using platform::backend::BackendObject;
using platform::backend::BackendQuery;

// The lobby as the profile store sees it: the ranks it is sent, the feedback outcome it is told, and
// the frames it got meanwhile.
class FakeLobby final : public data::FeedbackListener {
 public:
  void Update() override { ++frames; }
  void FaildNet() override { ++failedNet; }
  void HideDimed() override { ++dimmerHidden; }
  void BottomMessage(std::string message) override { messages.push_back(std::move(message)); }
  void ReturnRank(int rank) { ranks.push_back(rank); }
  [[nodiscard]] const engine::Operations& operations() const override {
    static const engine::Operations table{{"ReturnRank", engine::Op(&FakeLobby::ReturnRank)}};
    return table;
  }

  int frames = 0;
  int failedNet = 0;
  int dimmerHidden = 0;
  std::vector<std::string> messages;
  std::vector<int> ranks;
};

// The store's engine and configuration over one back end: the shipped configuration with backend.url
// set as --backend sets it, and the server's own ids where they differ from the shipped ones.
class StoreOverBackend : public ProfileTest {
 protected:
  void SetUp() override {
    ProfileTest::SetUp();
    engine::Settings::Close();
    engine::Config::Load(engine::Paths::AssetsFolder() + "/config.json");
  }
  void TearDown() override {
    engine_.reset();  // the client ends before the folder goes
    engine::Settings::Close();
    ProfileTest::TearDown();
  }

  // Points the next Start() at a back end.
  static void UseBackend(const platform::backend::BackendSettings& settings) {
    engine::Config::Override("backend.url", settings.backend);
    if (settings.backend != "embedded") {
      engine::Config::Override("backend.appId", settings.appId);
      engine::Config::Override("backend.clientKey", settings.clientKey);
    }
  }

  // Runs frames of 1/60 s until the condition holds; false after a minute of real time (a broken
  // build must not hang the suite; this is no speed requirement). Returns the frames it ran in *frames.
  bool RunUntil(const std::function<bool()>& done, int* frames = nullptr) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    int ran = 0;
    while (!done()) {
      if (std::chrono::steady_clock::now() > giveUp) return false;
      engine_->Frame(1.0f / 60);
      ++ran;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (frames) *frames = ran;
    return true;
  }
  // Runs frames until every request of the store has completed.
  void Settle() {
    auto& client = engine_->Service<data::BackendService>().Client();
    ASSERT_TRUE(RunUntil([&] { return client.Pending() == 0; })) << "requests still pending after a minute";
  }

  [[nodiscard]] static std::string StoredRankingId() {
    return engine::Settings::GetString("_ranking_id_", "");
  }

  FakeLobby& MakeLobby() { return engine_->CreateObject("Lobby").AddComponent<FakeLobby>(); }
  // A new device: no stored settings, so no identity and no ranking id; the save files stay.
  data::DataManeger& StartAnotherDevice() {
    engine_.reset();
    engine::Settings::Close();
    return Start();
  }
};

template <class Backend>
class RankingSuite : public StoreOverBackend {
 protected:
  void SetUp() override {
    StoreOverBackend::SetUp();
    if (::testing::Test::IsSkipped() || ::testing::Test::HasFailure()) return;
    if (auto why = backend_.Unavailable()) {
      const char* allow = std::getenv("RR_ALLOW_NO_PARSE");
      if (allow && std::string(allow) == "1") GTEST_SKIP() << *why;
      FAIL() << *why;
    }
    settings_ = SettingsOfThisTest();
    UseBackend(settings_);
    auto made = platform::backend::MakeBackendClient(settings_, {}, {});
    ASSERT_FALSE(made.error) << made.error->message;
    reader_ = std::move(made.value);
    tag_ = backend_test::RandomTag();
    UseEmptyBand();
  }
  void TearDown() override {
    reader_.reset();
    StoreOverBackend::TearDown();
  }

  [[nodiscard]] platform::backend::BackendSettings SettingsOfThisTest() const {
    platform::backend::BackendSettings settings = backend_.Settings();
    if (settings.backend == "embedded") settings.dataFolder = folder_.string();  // the store's database
    return settings;
  }

  [[nodiscard]] std::string Name(const std::string& suffix) const { return tag_ + suffix; }
  [[nodiscard]] bool Ours(const BackendObject& row) const {
    return row.GetString("Name").value_or("").rfind(tag_, 0) == 0;
  }

  // ---- another player's game, on the same back end ----
  // Each seed is a player of its own: a server may hold one record per player.
  void Seed(int score, const std::string& name) {
    auto made = platform::backend::MakeBackendClient(settings_, {}, {});
    ASSERT_FALSE(made.error) << made.error->message;
    auto record = std::make_shared<BackendObject>("WorldRanking");
    record->Set("Score", score);
    record->Set("Name", name);
    bool saved = false;
    made.value->Save(record, [&](const std::optional<platform::backend::BackendError>& error) {
      EXPECT_FALSE(error) << error->message;
      saved = true;
    });
    backend_test::PollUntilIdle(*made.value);
    ASSERT_TRUE(saved);
  }
  int CountAbove(std::int64_t score) {
    int result = -1;
    reader_->Count(BackendQuery::Of("WorldRanking").WhereGreaterThan("Score", score),
                   [&](int count, const std::optional<platform::backend::BackendError>& error) {
                     EXPECT_FALSE(error) << error->message;
                     result = count;
                   });
    backend_test::PollUntilIdle(*reader_);
    return result;
  }
  // Records scoring above `score`, anyone's, best first (at most the server's page).
  std::vector<BackendObject> RecordsAbove(std::int64_t score) {
    std::vector<BackendObject> result;
    reader_->Find(BackendQuery::Of("WorldRanking")
                      .WhereGreaterThan("Score", score)
                      .OrderByDescending("Score")
                      .Limit(BackendQuery::kMaxLimit),
                  [&](const std::vector<BackendObject>& rows,
                      const std::optional<platform::backend::BackendError>& error) {
                    EXPECT_FALSE(error) << error->message;
                    result = rows;
                  });
    backend_test::PollUntilIdle(*reader_);
    return result;
  }
  // This test's records of its band, best first.
  std::vector<BackendObject> OwnRecords() {
    std::vector<BackendObject> own;
    for (const BackendObject& row : RecordsAbove(band_ - 1))
      if (row.GetInt("Score").value_or(0) <= band_ + 999 && Ours(row)) own.push_back(row);
    return own;
  }

  // Moves the test to a band of 1,000 scores that holds no record yet: in the top region (9,000,000 and
  // up, where few records lie above) for a test that reads the top rows, else below it.
  void UseEmptyBand(bool top = false) {
    for (int attempt = 0; attempt < 30; ++attempt) {
      band_ = static_cast<int>(backend_test::RandomBand(top));
      if (CountAbove(band_ - 1) == CountAbove(band_ + 999)) return;
    }
    FAIL()
        << "no empty score band left on this server: restart it (scripts/backend-down, scripts/backend-up)";
  }

  Backend backend_;
  platform::backend::BackendSettings settings_;
  std::unique_ptr<platform::backend::BackendClient> reader_;
  std::string tag_;
  int band_ = 0;
};

// The embedded back end in the store's own data folder; the Parse one from the environment.
struct Embedded : backend_test::EmbeddedBackend {
  // A fresh database holds nothing: a new player's 0 is the best score there is.
  static constexpr int kUnbeatable = 0;
};
struct Parse : backend_test::ParseBackend {
  // A shared server holds other tests' records: only the highest valid score is sure to be unbeaten.
  static constexpr int kUnbeatable = static_cast<int>(platform::backend::kMaxScore);
};

using BothBackends = ::testing::Types<Embedded, Parse>;
struct BackendNames {
  template <class T>
  static std::string GetName(int) {
    return T::kName;
  }
};

}  // namespace test_support
