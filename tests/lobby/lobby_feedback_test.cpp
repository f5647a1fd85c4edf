// The lobby's feedback window over both back ends, and its present-code window: what opening checks,
// what a send costs and shows, what is not sent, and the codes as a player types them.

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/input_field.h"
#include "lobby_online_fixture.h"

namespace test_support {
namespace {

template <class Backend>
class LobbyFeedback : public LobbyOverBackend<Backend> {
 protected:
  engine::ui::InputField& Field() const {
    return *this->lobby->FeedBackPanel->transform().Find("Content/FeedBackText")->gameObject().template GetComponent<engine::ui::InputField>();
  }
  // Opens the window, types the text and presses Send; true when the Send button was usable.
  bool Send(const std::string& text) {
    this->lobby->OpenFeedbackWin();
    this->Frames(30);  // the window has grown
    Field().SetText(text);
    if (!this->lobby->SendButton->interactable()) return false;
    this->lobby->SendButton->Press();
    return true;
  }
};
TYPED_TEST_SUITE(LobbyFeedback, BothBackends, BackendNames);

TYPED_TEST(LobbyFeedback, ASendCostsTwoGemsOnceItHasArrived) {
  struct Case {
    int gems, left;
  };
  for (const Case c : {Case{5, 3}, Case{2, 0}}) {
    SCOPED_TRACE(c.gems);
    lobby::LobbyManeger& lobby = this->OpenLobby(this->Name("me"), 0, c.gems);
    ASSERT_TRUE(this->Send("岩のレーンが難しすぎます 🌑"));
    EXPECT_FALSE(this->Shown(lobby.FeedBackPanel)) << "the window goes at once";
    EXPECT_FLOAT_EQ(lobby.FeedBackPanel->transform().localScale().x, 0.2f);
    EXPECT_TRUE(this->Dimmed()) << "the dimmer stays while the send is out";
    EXPECT_EQ(this->store->GetGem(), c.gems);
    this->Settle();
    EXPECT_EQ(this->store->GetGem(), c.left);
    EXPECT_FALSE(this->Dimmed());
    EXPECT_EQ(this->Message(), "Succeeded in sending");
    EXPECT_FALSE(this->Shown(lobby.NetworkFailedPanel));
  }
}

TYPED_TEST(LobbyFeedback, ARefusedSendCostsNothingAndShowsTheNetworkPanel) {
  // The back end takes no feedback without a name.
  lobby::LobbyManeger& lobby = this->OpenLobby("", 0, 5);
  ASSERT_TRUE(this->Send("hello"));
  this->Settle();
  EXPECT_EQ(this->store->GetGem(), 5);
  EXPECT_TRUE(this->Shown(lobby.NetworkFailedPanel));
  EXPECT_FALSE(this->Dimmed());
  EXPECT_NE(this->Message(), "Succeeded in sending");
}

TYPED_TEST(LobbyFeedback, WithOneGemSendIsUnusableAndTheWindowSaysWhy) {
  lobby::LobbyManeger& lobby = this->OpenLobby(this->Name("me"), 0, 1);
  EXPECT_FALSE(this->Send("hello"));
  EXPECT_TRUE(this->Shown(lobby.FeedBackPanel)) << "the window still opens";
  EXPECT_TRUE(this->Dimmed());
  EXPECT_EQ(this->Message(), "Not enough gems!");
  lobby.CloseFeedBackWin();
  EXPECT_FALSE(this->Dimmed());
  this->Frames(30);
  EXPECT_FALSE(this->Shown(lobby.FeedBackPanel)) << "hidden once it has shrunk";
  EXPECT_EQ(this->store->GetGem(), 1);
}

TYPED_TEST(LobbyFeedback, OnlySpacesAreNotSent) {
  lobby::LobbyManeger& lobby = this->OpenLobby(this->Name("me"), 0, 5);
  ASSERT_TRUE(this->Send(" \n\xE3\x80\x80 "));
  EXPECT_TRUE(this->Shown(lobby.FeedBackPanel)) << "the window stays for a real message";
  EXPECT_EQ(this->Message(), "Write your message first");
  EXPECT_EQ(this->engine_->template Service<data::BackendService>().Client().Pending(), 0);
  this->Settle();
  EXPECT_EQ(this->store->GetGem(), 5);
}

TYPED_TEST(LobbyFeedback, TwoQuickPressesSendOnce) {
  lobby::LobbyManeger& lobby = this->OpenLobby(this->Name("me"), 0, 6);
  ASSERT_TRUE(this->Send("twice?"));
  lobby.SendFeedBack();  // the second press, before anything came back
  this->Settle();
  EXPECT_EQ(this->store->GetGem(), 4);
  // Once the answer is in, the next message goes.
  ASSERT_TRUE(this->Send("again"));
  this->Settle();
  EXPECT_EQ(this->store->GetGem(), 2);
}

TYPED_TEST(LobbyFeedback, TheFieldTakesAsMuchAsTheBackEndAccepts) {
  lobby::LobbyManeger& lobby = this->OpenLobby(this->Name("me"), 0, 5);
  std::string longest;
  for (std::size_t i = 0; i <= platform::backend::kMaxFeedbackLength; ++i) longest += "月";
  ASSERT_TRUE(this->Send(longest));
  EXPECT_EQ(platform::backend::CountCharacters(lobby.FeedBackText->text()), platform::backend::kMaxFeedbackLength);
  this->Settle();
  EXPECT_EQ(this->store->GetGem(), 3) << "the longest text the field takes is sent";
  EXPECT_FALSE(this->Shown(lobby.NetworkFailedPanel));
}

// ---- present codes, typed into the window ----

class LobbyPresent : public LobbyOverBackend<Embedded> {
 protected:
  void Redeem(const std::string& typed) {
    lobby->PresentCodeText->SetText(typed);  // what the field shows is what PresentDone reads
    lobby->PresentDone();
  }
};

TEST_F(LobbyPresent, CodesAsAPlayerTypesThemAndTheWindowStaysOpen) {
  OpenLobby("me", 0);
  lobby->OpenPresentWin();
  EXPECT_TRUE(Shown(lobby->PresentPanel));
  EXPECT_TRUE(Dimmed());
  Redeem(" qatestaa1001");
  EXPECT_EQ(Message(), "Code not found");
  Redeem("QATESTAA1001");
  EXPECT_EQ(Message(), "You received 30 gems!!");
  EXPECT_EQ(lobby->code, "qatestaa1001");
  Redeem("qatestaa1001");
  EXPECT_EQ(Message(), "The code you have already entered");
  Redeem("qatek1011");
  EXPECT_EQ(Message(), "You received 1000 coins and 20 jems!!");
  EXPECT_EQ(store->GetGem(), 50);
  EXPECT_EQ(store->GetCoin(), 1000);
  Frames(30);
  EXPECT_TRUE(Shown(lobby->PresentPanel)) << "open for another code";
  lobby->ClosePresntPanel();
  EXPECT_FALSE(Dimmed());
  Frames(30);
  EXPECT_FALSE(Shown(lobby->PresentPanel));

  StartAnotherDevice();  // a restart on the same device keeps its save files
  OpenLobby("me", 0);
  EXPECT_EQ(store->GetGem(), 50);
  Redeem("qatek1011");
  EXPECT_EQ(Message(), "The code you have already entered");
  EXPECT_EQ(store->GetGem(), 50);
}

}  // namespace
}  // namespace test_support
