// The network down, a server that answers garbage or never answers, and a configuration that names no
// back end: the store says so through its flags, the lobby gets rank 0, feedback costs nothing, and
// the frames keep coming all the while.

#include <gtest/gtest.h>

#include <optional>

#include "platform/backend/loopback_server.h"
#include "ranking_fixture.h"

namespace test_support {
namespace {

using backend_test::LoopbackServer;

// Runs the same three tests, a ranking fetch, a rank lookup and a feedback message, against four
// kinds of broken back end. The parameter decides the address that SetUp writes into the
// configuration, and the store reads it when the test calls Start(). Each test then makes its
// request and runs frames until the failure has come through.
struct Outage {
  std::string name;
  enum class Kind { Refused, Garbage, Silent, NotABackend } kind;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Outage;
// without it a failure would print the parameter as raw bytes.
void PrintTo(const Outage& outage, std::ostream* out) {
  *out << outage.name;
}

class RankingOutage : public StoreOverBackend, public ::testing::WithParamInterface<Outage> {
 protected:
  void SetUp() override {
    StoreOverBackend::SetUp();
    std::string url;
    switch (GetParam().kind) {
      case Outage::Kind::Refused:
        closed_.emplace();
        url = closed_->Url();
        break;
      case Outage::Kind::Garbage:
        // The HTTP itself is well formed, with a body of exactly 18 bytes, so only the content is
        // wrong.
        server_.emplace(
            LoopbackServer::Behaviour::Answer,
            "HTTP/1.1 200 OK\r\nContent-Length: 18\r\nConnection: close\r\n\r\n<html>hello</html>");
        url = server_->Url();
        break;
      case Outage::Kind::Silent:
        server_.emplace(LoopbackServer::Behaviour::Silent);
        url = server_->Url();
        break;
      case Outage::Kind::NotABackend:
        url = "ftp://127.0.0.1/parse";
        break;
    }
    engine::Config::Override("backend.url", url);
    engine::Config::Override("backend.connectTimeoutMs", 1000);
    // The silent server never answers, so this limit is what ends its requests, well within the
    // minute that RunUntil allows.
    engine::Config::Override("backend.totalTimeoutMs", 1500);
  }
  void TearDown() override {
    StoreOverBackend::TearDown();  // the client ends before its server
    server_.reset();
    closed_.reset();
  }

  // At most one of these two is filled, and NotABackend needs neither.
  std::optional<LoopbackServer> server_;
  std::optional<backend_test::ClosedPort> closed_;
};

TEST_P(RankingOutage, TheFetchEndsWithBothFlagsSetAndNoDataWhileFramesGoOn) {
  data::DataManeger& store = Start();
  store.username = "宇宙飛行士";
  store.SeasonHighScore = 120;
  FakeLobby& lobby = MakeLobby();
  const auto [started, name, score] = store.GetRanking();
  EXPECT_TRUE(started);
  EXPECT_EQ(name, "宇宙飛行士");
  EXPECT_EQ(score, 120);
  EXPECT_FALSE(store.WaitCountRank || store.WaitFindrank) << "an answer arrived inside the call";

  int frames = 0;
  // The flags mean that a request has ended, not that it succeeded; the first value of
  // GetRankingData tells that.
  ASSERT_TRUE(RunUntil([&] { return store.WaitCountRank && store.WaitFindrank; }, &frames));
  EXPECT_GE(frames, 1) << "the answers came in a later frame";
  // Compared before Settle(), which runs further frames that the lobby would count too.
  EXPECT_EQ(lobby.frames, frames) << "every frame ran while the requests were out";
  const auto [ok, rank, names, scores] = store.GetRankingData();
  EXPECT_FALSE(ok);
  EXPECT_EQ(rank, 0);
  EXPECT_TRUE(names.empty());
  EXPECT_TRUE(scores.empty());
  // Both flags can be set while the upload is still out, so its warning is looked for only after
  // this.
  Settle();
  EXPECT_TRUE(engine::Log::Contains("保存に失敗: ")) << "the upload failed with a warning";
  EXPECT_TRUE(StoredRankingId().empty());
  if (GetParam().kind == Outage::Kind::NotABackend) {
    EXPECT_TRUE(
        engine::Log::Contains("The online ranking and feedback are off: backend \"ftp://127.0.0.1/parse\""));
  }
}

TEST_P(RankingOutage, TheLobbyGetsRankZeroAndNoKing) {
  data::DataManeger& store = Start();
  store.isKing = true;  // from an earlier lookup
  FakeLobby& lobby = MakeLobby();
  store.GetRank(&lobby.gameObject());
  ASSERT_TRUE(RunUntil([&] { return !lobby.ranks.empty(); }));
  // One delivery only, and 0 cannot be mistaken for a real rank, since those start at 1.
  EXPECT_EQ(lobby.ranks, std::vector<int>{0});
  EXPECT_EQ(store.King_Rank, 0);
  EXPECT_FALSE(store.isKing);
  // 1 stands for a failed lookup; it is 0 while the lookup runs and 2 after a success.
  EXPECT_EQ(store.onlineState(), 1);
}

TEST_P(RankingOutage, FeedbackCostsNothingAndShowsTheNetworkFailure) {
  data::DataManeger& store = Start();
  // A known balance, so that any charge for the failed message would show.
  store.AddGem(5);
  FakeLobby& lobby = MakeLobby();
  store.SendFeedBack("hello", lobby);
  Settle();
  EXPECT_EQ(store.GetGem(), 5);
  EXPECT_EQ(lobby.failedNet, 1);
  EXPECT_EQ(lobby.dimmerHidden, 1);
}

INSTANTIATE_TEST_SUITE_P(Backend, RankingOutage,
                         ::testing::Values(Outage{"Refused", Outage::Kind::Refused},
                                           Outage{"Garbage", Outage::Kind::Garbage},
                                           Outage{"Silent", Outage::Kind::Silent},
                                           Outage{"NotABackend", Outage::Kind::NotABackend}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace test_support
