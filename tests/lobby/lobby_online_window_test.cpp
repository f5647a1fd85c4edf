// The lobby's online windows in a real window (run under xvfb-run), in the "Lobby" scene over the
// embedded back end seeded like a season with 60 players: the ranking with the player at 37 (and
// scrolled to the player's own row), the player in the top three, the network-failure panel, the
// feedback window with Japanese text, and the present-code window after each of its messages. Kept as
// screenshots/lobby-*.png to look at.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/frame_shot.h"
#include "engine/ui/input_field.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_builders.h"
#include "lobby_online_fixture.h"
#include "platform/backend/sqlite_store.h"

namespace test_support {
namespace {

// Astronauts' names, Latin and Japanese, for the other 59 players.
const char* const kPlayers[] = {
    "Selene",   "Armstrong", "かぐや",     "Tereshkova", "Gagarin",   "Aldrin",   "Collins",  "Ride",
    "Jemison",  "若田",       "Hadfield",  "Peake",      "Leonov",    "Glenn",    "Shepard",  "Lovell",
    "Cernan",   "Schmitt",   "Bean",      "毛利",        "Conrad",    "Irwin",    "Scott",    "Worden",
    "Duke",     "Young",     "Mattingly", "Mitchell",   "Roosa",     "向井",      "Swigert",  "Haise",
    "Evans",    "Stafford",  "Carpenter", "Grissom",    "Borman",    "Anders",   "野口",      "Chaffee",
    "Komarov",  "Savitskaya", "Koch",     "Meir",       "Whitson",   "Kelly",    "Lucid",    "山崎",
    "Nyberg",   "油井",       "金井",       "Ochoa",      "Resnik",    "McAuliffe", "古川",     "Dunbar",
    "Onizuka",  "Chawla",    "大西",
};

class LobbyOnlineWindowTest : public LobbyOverBackend<Embedded> {
 protected:
  void SetUp() override {
    LobbyOverBackend<Embedded>::SetUp();
    OpenTestWindow(window_, gles_);
  }
  void TearDown() override {
    if (engine_) engine_->Service<engine::render::RenderSystem>().SetRenderer(nullptr);
    LobbyOverBackend<Embedded>::TearDown();
  }
  // 59 others from 48,800 down in steps of 730, then the lobby with the player; frames until it is at rest.
  void OpenSeason(int seasonBest, int gems = 0) {
    for (int i = 0; i < 59; ++i) Seed(48'800 - 730 * i, kPlayers[i]);
    OpenLobby("月面ランナー", seasonBest, gems);
    DrawInto(*engine_, *gles_, *window_);
    Frames(150);  // Go has slid in; the game scene is loading behind
  }
  engine::render::Image Shoot(const std::string& name) {
    return FrameAndShoot(*engine_, *gles_, *window_, 1.0f / 60.0f, name);
  }
  void ShowRanking() {
    lobby->OpenRanking();
    ASSERT_TRUE(UntilRankingAnswered());
    Frames(5);
  }
  // Mean red minus mean blue in the middle of a UI element on screen: the own-row mark is orange.
  [[nodiscard]] static int Warmth(const engine::render::Image& img, engine::ui::RectTransform& element) {
    const auto r = element.worldRect();
    int sum = 0, n = 0;
    for (int y = static_cast<int>(r.y + r.height * 0.3f); y < static_cast<int>(r.y + r.height * 0.7f); ++y)
      for (int x = static_cast<int>(r.x + r.width * 0.3f); x < static_cast<int>(r.x + r.width * 0.5f); ++x) {
        const std::uint8_t* p = img.PixelFromBottom(x, y);
        sum += p[0] - p[2];
        ++n;
      }
    return n ? sum / n : 0;
  }

  std::unique_ptr<engine::render::Window> window_;
  std::unique_ptr<engine::render::GlesRenderer> gles_;
};

TEST_F(LobbyOnlineWindowTest, AFullTopFiftyWithThePlayerAtThirtySeven) {
  OpenSeason(48'800 - 730 * 35 - 300);  // between the 36th and the 37th of the others
  Shoot("lobby-at-rest.png");
  ShowRanking();
  ASSERT_TRUE(Shown(lobby->RankingPanel));
  EXPECT_EQ(lobby->userRankUI->text(), "37");
  ASSERT_EQ(Rows().size(), 47u);
  Shoot("lobby-ranking-37.png");

  // Scrolled down to the player's own row, which stands out from its neighbours.
  auto* list = lobby->Content->transform().parent()->gameObject().GetComponent<engine::ui::ScrollRect>();
  list->SetVerticalNormalizedPosition(0.25f);
  const auto img = Shoot("lobby-ranking-37-own-row.png");
  auto& own = engine::ui::RectOf(lobby->Content->transform().GetChild(33).gameObject());
  auto& next = engine::ui::RectOf(lobby->Content->transform().GetChild(34).gameObject());
  EXPECT_GT(Warmth(img, own), Warmth(img, next) + 20) << "the own row is marked";
}

TEST_F(LobbyOnlineWindowTest, ThePlayerInTheTopThree) {
  OpenSeason(48'500);  // second
  ShowRanking();
  EXPECT_EQ(lobby->userRankUI->text(), "2");
  EXPECT_EQ(Markers(), 2);
  Shoot("lobby-ranking-top3.png");
}

TEST_F(LobbyOnlineWindowTest, TheNetworkFailurePanel) {
  OpenSeason(1'000);
  // The database cannot be opened by a fresh device while a folder stands where its file belongs.
  const std::filesystem::path database = folder_ / platform::backend::SqliteStore::kFileName;
  StartAnotherDevice();
  std::filesystem::remove(database);
  std::filesystem::create_directory(database);
  OpenLobby("月面ランナー", 1'000);
  DrawInto(*engine_, *gles_, *window_);
  Frames(150);
  ShowRanking();
  ASSERT_TRUE(Shown(lobby->NetworkFailedPanel));
  Shoot("lobby-network-failed.png");
}

TEST_F(LobbyOnlineWindowTest, TheFeedbackWindowWithJapaneseText) {
  OpenSeason(1'000, 5);
  lobby->OpenFeedbackWin();
  Frames(30);
  auto* field = lobby->FeedBackPanel->transform().Find("Content/FeedBackText")->gameObject().GetComponent<engine::ui::InputField>();
  field->SetText("岩のレーンが少し難しすぎます。ローバーの後の岩がとても速いです。\nThe boulder right after the rover comes too fast.");
  Shoot("lobby-feedback.png");
  lobby->CloseFeedBackWin();
  Frames(30);
  lobby->OpenFeedbackWin();  // with 5 gems usable; now with 1
  store->AddGem(-4);
  lobby->CloseFeedBackWin();
  Frames(30);
  lobby->OpenFeedbackWin();
  Frames(30);
  EXPECT_FALSE(lobby->SendButton->interactable());
  Shoot("lobby-feedback-not-enough-gems.png");
}

TEST_F(LobbyOnlineWindowTest, ThePresentWindowAfterEachMessage) {
  OpenSeason(1'000);
  lobby->OpenPresentWin();
  Frames(30);
  auto* field = lobby->PresentPanel->transform().Find("Content/PresentCodeText")->gameObject().GetComponent<engine::ui::InputField>();
  struct Step {
    const char* typed;
    const char* message;
    const char* shot;
  };
  for (const Step& s : {Step{"moonpie", "Code not found", "lobby-present-not-found.png"},
                        Step{"QATESTBB1002", "You received 1000 coins!!", "lobby-present-coins.png"},
                        Step{"qatestbb1002", "The code you have already entered", "lobby-present-used.png"},
                        Step{"qatek1011", "You received 1000 coins and 20 jems!!", "lobby-present-row-11.png"}}) {
    field->SetText(s.typed);
    lobby->PresentDone();
    Frames(25);  // the message strip has slid in
    EXPECT_EQ(Message(), s.message);
    EXPECT_TRUE(Shown(lobby->PresentPanel));
    Shoot(s.shot);
  }
}

}  // namespace
}  // namespace test_support
