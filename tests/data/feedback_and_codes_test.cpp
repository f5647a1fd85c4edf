// Feedback sent to either back end, and the present codes a player has redeemed.

#include <gtest/gtest.h>

#include <string>

#include "ranking_fixture.h"

namespace test_support {
namespace {

// Every test of this suite runs once per back end in BothBackends, so an expectation here has to
// hold for both of them.
template <class Backend>
class Feedback : public RankingSuite<Backend> {};
TYPED_TEST_SUITE(Feedback, BothBackends, BackendNames);

TYPED_TEST(Feedback, ASentTextCostsTwoGemsAndTheLobbySaysSo) {
  data::DataManeger& store = this->Start();
  store.username = this->Name("me");
  store.AddGem(5);
  FakeLobby& lobby = this->MakeLobby();
  store.SendFeedBack("The boulder in lane 2 is unfair 🌑", lobby);
  // The send is only under way at this point. Settle lets the answer arrive, and the two gems go
  // then: 5 - 2 = 3.
  EXPECT_EQ(store.GetGem(), 5) << "nothing happens inside the call";
  this->Settle();
  EXPECT_EQ(store.GetGem(), 3);
  EXPECT_TRUE(engine::Log::Contains("保存に成功"));
  EXPECT_EQ(lobby.dimmerHidden, 1);
  EXPECT_EQ(lobby.failedNet, 0);
  EXPECT_EQ(lobby.messages, std::vector<std::string>{"Succeeded in sending"});
}

TYPED_TEST(Feedback, ARefusedTextCostsNothingAndTheLobbyShowsTheNetworkFailure) {
  data::DataManeger& store = this->Start();
  store.username = this->Name("me");
  store.AddGem(5);
  FakeLobby& lobby = this->MakeLobby();
  // Longer than any back end takes.
  store.SendFeedBack(std::string(platform::backend::kMaxFeedbackLength + 1, 'x'), lobby);
  this->Settle();
  // One character over kMaxFeedbackLength is enough for a refusal, and the gems are not taken
  // first and given back later in the test's view: the balance reads 5 once the answer is in.
  EXPECT_EQ(store.GetGem(), 5);
  EXPECT_TRUE(engine::Log::Contains("保存に失敗: "));
  EXPECT_FALSE(engine::Log::Contains("保存に成功"));
  EXPECT_EQ(lobby.failedNet, 1);
  EXPECT_EQ(lobby.dimmerHidden, 1);
  EXPECT_TRUE(lobby.messages.empty());
}

TYPED_TEST(Feedback, ALobbyLeftBeforeTheAnswerIsNotToldButTheSendStillCosts) {
  data::DataManeger& store = this->Start();
  store.username = this->Name("me");
  store.AddGem(5);
  FakeLobby& lobby = this->MakeLobby();
  store.SendFeedBack("bye", lobby);
  // The lobby goes between the send and its answer, so the reference must not be used after this
  // line. The checks below look only at the store and the log.
  engine::Destroy(lobby.gameObject());
  this->Settle();
  EXPECT_EQ(store.GetGem(), 3);
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0);
}

class PresentCodes : public ProfileTest {};

TEST_F(PresentCodes, ARedeemedCodeStaysRedeemedAfterARestart) {
  data::DataManeger& store = Start();
  EXPECT_FALSE(store.isCodeDone(3));
  store.AddDoneCode(3);
  EXPECT_TRUE(store.isCodeDone(3));
  EXPECT_FALSE(store.isCodeDone(4));

  data::DataManeger& restarted = Start();  // no frame ran: AddDoneCode saved at once
  EXPECT_TRUE(restarted.isCodeDone(3));
  EXPECT_FALSE(restarted.isCodeDone(4));
  EXPECT_EQ(restarted.DoneCode, std::vector<int>{3});
}

// DoneCode is a plain list in the order of redeeming, with no check for duplicates. The second
// Start reads it back from disk, so 7, 2, 7 shows that both order and repeats survive the save.
TEST_F(PresentCodes, TheSameCodeTwiceIsKeptTwice) {
  data::DataManeger& store = Start();
  store.AddDoneCode(7);
  store.AddDoneCode(2);
  store.AddDoneCode(7);
  EXPECT_TRUE(store.isCodeDone(7));
  EXPECT_EQ(Start().DoneCode, (std::vector<int>{7, 2, 7}));
}

}  // namespace
}  // namespace test_support
