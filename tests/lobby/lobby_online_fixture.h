#pragma once
// What the tests of the lobby's online windows share: the "Lobby" scene (its online windows: ranking,
// network failure, feedback, present code) over either back end, with the profile store of the
// ranking tests, driven frame by frame.

#include <string>
#include <vector>

#include "data/ranking_fixture.h"
#include "lobby/list_me.h"
#include "lobby/lobby_maneger.h"
#include "lobby/present_code_fixture.h"
#include "scenes/lobby_scene.h"

namespace test_support {

template <class Backend>
class LobbyOverBackend : public RankingSuite<Backend> {
 protected:
  void SetUp() override {
    RankingSuite<Backend>::SetUp();
    UseTestPresentCodes();
  }

  // Starts the store with this player, opens the lobby and waits until it has its rank.
  lobby::LobbyManeger& OpenLobby(const std::string& name, int seasonBest, int gems = 0) {
    data::DataManeger& s = this->Start();
    s.username = name;
    s.SeasonHighScore = seasonBest;
    s.AddGem(gems);
    store = &s;
    this->engine_->RegisterScene("Lobby", scenes::BuildLobby);
    this->engine_->RegisterScene("NewGame", [](engine::Engine& e) -> engine::SceneBuild {
      e.CreateObject("GameStandIn");
      co_return;
    });
    EXPECT_TRUE(this->engine_->LoadSceneNow("Lobby"));
    lobby = this->engine_->Find("LobbyManeger")->template GetComponent<lobby::LobbyManeger>();
    EXPECT_TRUE(this->RunUntil([&] { return lobby->rankArrived(); })) << "the lobby never had its rank";
    return *lobby;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) this->engine_->Frame(1.0f / 60.0f);
  }
  // Runs frames until the ranking fetch has ended in the ranking panel or the network-failure panel.
  bool UntilRankingAnswered() {
    return this->RunUntil([&] { return Shown(lobby->RankingPanel) || Shown(lobby->NetworkFailedPanel); });
  }

  [[nodiscard]] static bool Shown(const engine::Ref<engine::GameObject>& object) {
    return object && object->activeSelf();
  }
  [[nodiscard]] bool Dimmed() const { return Shown(lobby->Dimed); }
  [[nodiscard]] std::string Message() const { return lobby->BottomText->text(); }

  // The list's rows as "number name score", in child order.
  [[nodiscard]] std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    for (engine::Transform* child : lobby->Content->transform().children()) {
      const auto* row = child->gameObject().template GetComponent<lobby::List_Me>();
      rows.push_back(row->Number->text() + " " + row->Name->text() + " " + row->Score->text());
    }
    return rows;
  }
  // The fixed places 1 to 3 as "name score".
  [[nodiscard]] std::vector<std::string> TopThree() const {
    std::vector<std::string> top;
    for (std::size_t i = 0; i < 3; ++i) top.push_back(lobby->rNameUI[i]->text() + " " + lobby->rScoreUI[i]->text());
    return top;
  }
  // Which of RankN1UI, RankN2UI, RankN3UI are shown: 0 for none, else their numbers as digits.
  [[nodiscard]] int Markers() const {
    const engine::Ref<engine::GameObject>* markers[3] = {&lobby->RankN1UI, &lobby->RankN2UI, &lobby->RankN3UI};
    int shown = 0;
    for (int i = 0; i < 3; ++i)
      if (Shown(*markers[i])) shown = shown * 10 + i + 1;
    return shown;
  }

  data::DataManeger* store = nullptr;
  lobby::LobbyManeger* lobby = nullptr;
};

}  // namespace test_support
