// The client's contract, run against both back ends: the embedded one (a fresh SQLite file per test)
// and the Parse one (the real server of scripts/backend-up, shared by every test, so each test works in
// its own score band and marks its records' names with its own tag).

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "backend_harness.h"

namespace backend_test {
namespace {

// Holds one back end, a reading client and a score band for each test. Writers come from
// NewPlayer, while Count and Find go through reader_, so the checks see what a different player
// sees. Members are destroyed in reverse order, so reader_ is gone before backend_, which for the
// embedded back end removes the database folder.
template <class Backend>
class BackendSuite : public ::testing::Test {
 protected:
  // Skips only when the variable is exactly 1 and fails otherwise. Both macros return from here,
  // and googletest then leaves out the test body, so no test runs without a reader. The reader has
  // to exist before UseEmptyBand, which queries through it.
  void SetUp() override {
    if (auto why = backend_.Unavailable()) {
      const char* allow = std::getenv("RR_ALLOW_NO_PARSE");
      if (allow && std::string(allow) == "1") GTEST_SKIP() << *why;
      FAIL() << *why;
    }
    tag_ = RandomTag();
    reader_ = NewPlayer();
    UseEmptyBand(false);
  }

  // An empty identity stands for a new device. The callback keeps a raw pointer to the Player,
  // which stays valid when the unique_ptr is returned because the object itself does not move.
  // Player declares client last, so the client is destroyed before the identity that the callback
  // writes to.
  std::unique_ptr<Player> NewPlayer(BackendIdentity identity = {}) {
    auto player = std::make_unique<Player>();
    player->identity = std::move(identity);
    Player* raw = player.get();
    auto made =
        MakeBackendClient(backend_.Settings(), player->identity, [raw](const BackendIdentity& changed) {
          raw->identity = changed;
          ++raw->identityChanges;
        });
    EXPECT_FALSE(made.error) << made.error->message;
    player->client = std::move(made.value);
    return player;
  }

  std::string Name(const std::string& suffix) const { return tag_ + suffix; }

  std::shared_ptr<BackendObject> Ranking(std::int64_t score, const std::string& name) const {
    auto record = std::make_shared<BackendObject>("WorldRanking");
    record->Set("Score", score);
    record->Set("Name", name);
    return record;
  }

  // Turns the asynchronous call into a blocking one. The completion writes to locals by reference,
  // which works because PollUntilIdle runs it before this function returns. An empty result means
  // success, hence the ASSERT_FALSE around most calls.
  std::optional<BackendError> Save(Player& player, std::shared_ptr<BackendObject> object) {
    std::optional<BackendError> result;
    bool done = false;
    player.client->Save(std::move(object), [&](const std::optional<BackendError>& error) {
      result = error;
      done = true;
    });
    PollUntilIdle(*player.client);
    EXPECT_TRUE(done);
    return result;
  }

  Outcome<int> Count(BackendQuery query) {
    // No real count is -1, so a completion that never ran cannot pass for a count of zero.
    Outcome<int> result{-1, std::nullopt};
    reader_->client->Count(std::move(query), [&](int count, const std::optional<BackendError>& error) {
      result = {count, error};
    });
    PollUntilIdle(*reader_->client);
    return result;
  }

  // Rows are copied out of the completion, since they arrive by reference and are used after it
  // has returned.
  Outcome<std::vector<BackendObject>> Find(BackendQuery query) {
    Outcome<std::vector<BackendObject>> result;
    reader_->client->Find(std::move(query), [&](const std::vector<BackendObject>& rows,
                                                const std::optional<BackendError>& error) {
      result = {rows, error};
    });
    PollUntilIdle(*reader_->client);
    return result;
  }

  int CountAbove(std::int64_t score) {
    auto counted = Count(BackendQuery::Of("WorldRanking").WhereGreaterThan("Score", score));
    EXPECT_FALSE(counted.error) << counted.error->message;
    return counted.value;
  }

  // Records scoring more than `score` inside this test's band. Records are only ever added, so the
  // count above the band is read before and after until it holds still.
  int CountAboveInBand(std::int64_t score) {
    for (int attempt = 0; attempt < 40; ++attempt) {
      const int aboveBefore = CountAbove(band_ + 999);
      const int n = CountAbove(score);
      // With 7 records above the band and 10 above the score, two equal readings of 7 give 3. If
      // someone adds a record above the band in between, the second reading is 8, the difference
      // could be wrong, and the attempt is repeated after a pause.
      if (CountAbove(band_ + 999) == aboveBefore) return n - aboveBefore;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ADD_FAILURE() << "the records above the band kept changing";
    return -1;
  }

  // Records of the band, anyone's, best first. The query has only a lower bound, so everything above
  // the band comes too: a server that has piled up a thousand such records is too full to tell.
  std::vector<BackendObject> BandRecords() {
    // The filter is strict, so the bound is band_ - 1 to include a record that scores exactly
    // band_.
    auto found = Find(BackendQuery::Of("WorldRanking")
                          .WhereGreaterThan("Score", band_ - 1)
                          .OrderByDescending("Score")
                          .Limit(BackendQuery::kMaxLimit));
    EXPECT_FALSE(found.error) << found.error->message;
    // Rows come best first, so an answer cut off at the limit would have lost the lowest ones,
    // which are the band's own. Only a shorter answer shows that the band is complete.
    EXPECT_LT(found.value.size(), static_cast<std::size_t>(BackendQuery::kMaxLimit))
        << "too many test records on this server: restart it (scripts/backend-down, scripts/backend-up)";
    std::vector<BackendObject> band;
    for (const BackendObject& row : found.value)
      if (row.GetInt("Score").value_or(0) <= band_ + 999) band.push_back(row);
    return band;
  }

  // Moves the test to an empty band of its own, in the top region when it counts.
  void UseEmptyBand(bool top) {
    for (int attempt = 0; attempt < 20; ++attempt) {
      band_ = RandomBand(top);
      // Any record makes a band unusable, not just one with this test's tag, because other tests
      // and earlier runs may have drawn the same start on a shared server.
      if (BandRecords().empty()) return;
    }
    FAIL() << "no empty score band found";
  }

  // This test's records, best first, as the back end sorts them.
  std::vector<BackendObject> OwnRecords() {
    // rfind with position 0 can match only at the start of the name, so this keeps names beginning
    // with the tag. The order of BandRecords is preserved.
    std::vector<BackendObject> own;
    for (const BackendObject& row : BandRecords())
      if (row.GetString("Name").value_or("").rfind(tag_, 0) == 0) own.push_back(row);
    return own;
  }

  Backend backend_;
  std::string tag_;
  std::unique_ptr<Player> reader_;
  // First score of the band, which runs up to band_ + 999; tests add their offsets to it.
  std::int64_t band_ = 0;
};

// xxxxxxxx-xxxx-4xxx-[89ab]xxx-xxxxxxxxxxxx in lowercase hex.
bool IsLowercaseUuid4(const std::string& id) {
  // The length must be checked first because the last line reads positions 14 and 19 directly.
  // Groups of 8, 4, 4, 4 and 12 digits with four dashes make 36 characters, which puts the dashes
  // at 8, 13, 18 and 23.
  if (id.size() != 36) return false;
  for (std::size_t i = 0; i < id.size(); ++i) {
    const char c = id[i];
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  // Position 14 opens the third group and holds the version. Position 19 opens the fourth and
  // holds the variant, whose leading bits 10 leave only 8, 9, a or b.
  return id[14] == '4' && std::string("89ab").find(id[19]) != std::string::npos;
}

using Backends = ::testing::Types<EmbeddedBackend, ParseBackend>;
// googletest calls GetName for each type, so the results read BackendSuite/embedded and
// BackendSuite/parse instead of ending in an index.
struct BackendNames {
  template <class T>
  static std::string GetName(int) {
    return T::kName;
  }
};
TYPED_TEST_SUITE(BackendSuite, Backends, BackendNames);

TYPED_TEST(BackendSuite, CompletionRunsOnlyInPollOnThePollingThread) {
  auto player = this->NewPlayer();
  bool done = false;
  std::thread::id ranOn;
  player->client->Save(this->Ranking(this->band_ + 1, this->Name("a")),
                       [&](const std::optional<BackendError>& error) {
                         EXPECT_FALSE(error) << error->message;
                         done = true;
                         ranOn = std::this_thread::get_id();
                       });
  // The request may already have finished on a worker by now, but its completion must wait for
  // Poll, and until then it still counts as pending.
  EXPECT_FALSE(done);
  EXPECT_EQ(player->client->Pending(), 1);
  PollUntilIdle(*player->client);
  EXPECT_TRUE(done);
  EXPECT_EQ(ranOn, std::this_thread::get_id());
  EXPECT_EQ(player->client->Pending(), 0);
}

TYPED_TEST(BackendSuite, AfterWaitingForWhatWasStartedOnePollRunsEveryCompletion) {
  auto player = this->NewPlayer();
  int done = 0;
  // One player makes all three saves. Where the server holds one record per player they end in the
  // same record, which does no harm because only completions are counted here.
  for (int i = 0; i < 3; ++i)
    player->client->Save(this->Ranking(this->band_ + 1 + i, this->Name("w" + std::to_string(i))),
                         [&](const std::optional<BackendError>& error) {
                           EXPECT_FALSE(error) << error->message;
                           ++done;
                         });
  // The count and its error are ignored; all that matters is that this completion runs along with
  // the saves.
  player->client->Count(BackendQuery::Of("WorldRanking"), [&](int, const std::optional<BackendError>&) { ++done; });
  EXPECT_EQ(done, 0) << "never inside the call, nor inside the wait";
  // Blocks until the started requests have finished but hands nothing over, so the counter has to
  // stay at 0 until Poll.
  player->client->WaitForStarted();
  EXPECT_EQ(done, 0);
  EXPECT_GE(player->client->Poll(), 4);  // and the new identity, the first time
  EXPECT_EQ(done, 4);
  EXPECT_EQ(player->client->Pending(), 0);
  player->client->WaitForStarted();  // nothing in flight: returns at once
}

TYPED_TEST(BackendSuite, FirstSaveCreatesAndTheNextUpdatesTheSameRecord) {
  auto player = this->NewPlayer();
  auto record = this->Ranking(this->band_ + 100, this->Name("first"));
  ASSERT_FALSE(this->Save(*player, record));
  // Copied before the second save, so that a changed id would show. Save writes the id into the
  // shared object, and an object that carries an id is updated rather than created.
  const std::string id = record->ObjectId();
  ASSERT_FALSE(id.empty());

  record->Set("Score", this->band_ + 150);
  record->Set("Name", this->Name("second"));
  ASSERT_FALSE(this->Save(*player, record));
  EXPECT_EQ(record->ObjectId(), id);

  // Reads back through the other client: a single row with the new values shows that the second
  // save replaced the record and did not add one.
  const auto own = this->OwnRecords();
  ASSERT_EQ(own.size(), 1u);
  EXPECT_EQ(own[0].ObjectId(), id);
  EXPECT_EQ(own[0].GetInt("Score"), this->band_ + 150);
  EXPECT_EQ(own[0].GetString("Name"), this->Name("second"));
}

TYPED_TEST(BackendSuite, CountsOnlyStrictlyHigherScores) {
  this->UseEmptyBand(true);
  // A player each: a server may hold one record per player.
  for (int score : {300, 300, 200, 120, 50})
    ASSERT_FALSE(this->Save(*this->NewPlayer(), this->Ranking(this->band_ + score, this->Name(std::to_string(score)))));

  struct Case {
    int above;
    int expected;
  };
  // The probes sit on a stored score or one below it. Above 49 all five count, above 50 that
  // record itself drops out, above 299 both records at 300 count, and above 300 none does.
  for (const Case& c :
       {Case{49, 5}, Case{50, 4}, Case{119, 4}, Case{120, 3}, Case{200, 2}, Case{299, 2}, Case{300, 0}}) {
    EXPECT_EQ(this->CountAboveInBand(this->band_ + c.above), c.expected) << "above band+" << c.above;
  }
}

TYPED_TEST(BackendSuite, FindsBestFirstAndNeverMoreThanAsked) {
  // Saved in mixed order, so a back end that returned rows in the order of insertion would fail
  // the check on sorting.
  for (int score : {50, 300, 120, 200})
    ASSERT_FALSE(this->Save(*this->NewPlayer(), this->Ranking(this->band_ + score, this->Name(std::to_string(score)))));
  const auto own = this->OwnRecords();
  ASSERT_EQ(own.size(), 4u);
  std::vector<std::int64_t> scores;
  for (const auto& row : own) scores.push_back(*row.GetInt("Score") - this->band_);
  EXPECT_EQ(scores, (std::vector<std::int64_t>{300, 200, 120, 50}));
  EXPECT_EQ(own[0].GetString("Name"), this->Name("300"));

  // With the four records above this makes 56, enough to fill a limit of 50 even on a fresh
  // database. Offsets 400 to 451 stay inside the band.
  for (int i = 0; i < 52; ++i)
    ASSERT_FALSE(this->Save(*this->NewPlayer(), this->Ranking(this->band_ + 400 + i, this->Name("fill"))));
  for (int limit : {1, 3, 50}) {
    // This query covers the whole class, other tests' records included, so only the number of rows
    // and their order can be checked, not whose they are.
    auto top = this->Find(BackendQuery::Of("WorldRanking").OrderByDescending("Score").Limit(limit));
    ASSERT_FALSE(top.error) << top.error->message;
    EXPECT_EQ(top.value.size(), static_cast<std::size_t>(limit));
    // The comparison is strict, so neighbours with equal scores still count as sorted.
    EXPECT_TRUE(std::is_sorted(top.value.begin(), top.value.end(), [](const auto& a, const auto& b) {
      return a.GetInt("Score").value_or(0) > b.GetInt("Score").value_or(0);
    }));
  }
}

TYPED_TEST(BackendSuite, AnotherPlayerCannotChangeOurRecord) {
  auto owner = this->NewPlayer();
  auto mine = this->Ranking(this->band_ + 120, this->Name("owner"));
  ASSERT_FALSE(this->Save(*owner, mine));

  auto other = this->NewPlayer();
  // The score stays inside the band, so OwnRecords would show the change if it went through.
  auto forged = this->Ranking(this->band_ + 999, this->Name("other"));
  // With the owner's id set, the other player's save becomes an update of that record instead of a
  // creation.
  forged->SetObjectId(mine->ObjectId());
  const auto refused = this->Save(*other, forged);
  ASSERT_TRUE(refused);
  // The refusal has to arrive as an object that was not found, not as a forbidden operation.
  EXPECT_EQ(refused->code, error_code::kObjectNotFound) << refused->message;

  auto own = this->OwnRecords();
  ASSERT_EQ(own.size(), 1u);
  EXPECT_EQ(own[0].GetInt("Score"), this->band_ + 120);
  EXPECT_EQ(own[0].GetString("Name"), this->Name("owner"));

  // The owner still can.
  mine->Set("Score", this->band_ + 130);
  EXPECT_FALSE(this->Save(*owner, mine));
  own = this->OwnRecords();
  ASSERT_EQ(own.size(), 1u);
  EXPECT_EQ(own[0].GetInt("Score"), this->band_ + 130);
}

TYPED_TEST(BackendSuite, IdentityIsReportedOnceAndServesTheNextLaunch) {
  // Three saves at once from a new device: the workers sign in once between them.
  auto first = this->NewPlayer();
  auto record = this->Ranking(this->band_ + 10, this->Name("launch1"));
  int saved = 0;
  for (const auto& object : {record, this->Ranking(this->band_ + 1, this->Name("x")),
                             this->Ranking(this->band_ + 2, this->Name("y"))})
    first->client->Save(object, [&](const std::optional<BackendError>& error) {
      EXPECT_FALSE(error) << error->message;
      ++saved;
    });
  PollUntilIdle(*first->client);
  EXPECT_EQ(saved, 3);
  EXPECT_EQ(first->identityChanges, 1);
  EXPECT_TRUE(IsLowercaseUuid4(first->identity.anonymousId)) << "not a lowercase version 4 UUID";
  // Saving again with the identity already known must not report it a second time.
  ASSERT_FALSE(this->Save(*first, record));
  EXPECT_EQ(first->identityChanges, 1);

  // Next launch with the stored identity, then one whose session token went stale: both may update.
  BackendIdentity stale = first->identity;
  // Only the session token is replaced. The rest of the identity, the anonymous id included, is
  // what still ties this client to the record's owner.
  stale.sessionToken = "r:00000000000000000000000000000000";
  for (const BackendIdentity& stored : {first->identity, stale}) {
    auto next = this->NewPlayer(stored);
    // Each launch adds one, from 10 to 11 to 12, so the final score of band_ + 12 shows that both
    // updates arrived.
    record->Set("Score", record->GetInt("Score").value() + 1);
    EXPECT_FALSE(this->Save(*next, record));
  }
  const auto own = this->OwnRecords();
  // One device, one player: where the server allows one record, the three saves met in it.
  ASSERT_EQ(own.size(), TypeParam::kOneRecordPerPlayerAndSeason ? 1u : 3u);
  // Row 0 is the updated record in either case, since 12 is above the offsets 1 and 2 of the other
  // two saves.
  EXPECT_EQ(own[0].GetInt("Score"), this->band_ + 12);
}

TYPED_TEST(BackendSuite, FeedbackIsStoredButNeverReadBack) {
  auto player = this->NewPlayer();
  auto feedback = std::make_shared<BackendObject>("FeedBack");
  feedback->Set("Text", "The rover is too fast 🚙 — 月面");
  feedback->Set("Name", this->Name("fb"));
  ASSERT_FALSE(this->Save(*player, feedback));
  EXPECT_FALSE(feedback->ObjectId().empty());

  // Both reads go through reader_, a different player from the author, and must end with an error
  // rather than an empty success.
  const auto found = this->Find(BackendQuery::Of("FeedBack").Limit(10));
  ASSERT_TRUE(found.error);
  EXPECT_EQ(found.error->code, error_code::kOperationForbidden) << found.error->message;
  EXPECT_TRUE(found.value.empty());
  const auto counted = this->Count(BackendQuery::Of("FeedBack"));
  ASSERT_TRUE(counted.error);
  EXPECT_EQ(counted.error->code, error_code::kOperationForbidden) << counted.error->message;

  // Here the author itself tries to change the text, using the id from its own save, and is
  // refused as well: feedback can be created but not updated.
  feedback->Set("Text", "changed");
  const auto update = this->Save(*player, feedback);
  ASSERT_TRUE(update);
  EXPECT_EQ(update->code, error_code::kOperationForbidden) << update->message;
}

TYPED_TEST(BackendSuite, NamesOfEveryScriptComeBackAsTheyWere) {
  // Names are compared byte for byte at the end, so a back end that normalises, escapes or
  // shortens them fails.
  const std::vector<std::string> suffixes = {
      "宇宙飛行士",                      // CJK
      "🚀🌕",                              // emoji outside the BMP
      "Zoë Ångström",                    // Latin with marks
      "\"q\"\\ <b>&amp;",                // JSON and markup specials
      "👩‍🚀",                     // a joined emoji
      std::string(8, 'x') + "🌑🌒🌓🌔🌕🌖🌗🌘",  // with the tag: 24 characters, 40 bytes
  };
  // The score rises by 10 per suffix and so carries its index: suffix 0 is saved at band_ itself,
  // suffix 1 at band_ + 10.
  for (std::size_t i = 0; i < suffixes.size(); ++i)
    ASSERT_FALSE(this->Save(*this->NewPlayer(),
                            this->Ranking(this->band_ + 10 * static_cast<int>(i), this->Name(suffixes[i]))))
        << suffixes[i];
  auto own = this->OwnRecords();
  ASSERT_EQ(own.size(), suffixes.size());
  // OwnRecords puts the highest score first, which is the last suffix; reversing lines the rows up
  // with the list.
  std::reverse(own.begin(), own.end());
  for (std::size_t i = 0; i < suffixes.size(); ++i)
    EXPECT_EQ(own[i].GetString("Name"), this->Name(suffixes[i]));
}

TYPED_TEST(BackendSuite, BrokenRecordsAreRefusedWithTheirReason) {
  struct Case {
    std::string what;
    std::string className;
    // A list of typed pairs lets a case give a key the wrong type, leave it out or add an unknown
    // one.
    std::vector<std::pair<std::string, BackendValue>> values;
    int code;
  };
  // The tag's 8 characters and "ok" make 10, so the 15 added below give 25, one more than the
  // longest name saved in the test above.
  const std::string okName = this->Name("ok");
  const std::vector<Case> cases = {
      {"negative score",
       "WorldRanking",
       {{"Score", std::int64_t{-1}}, {"Name", okName}},
       error_code::kValidationFailed},
      {"score over the maximum",
       "WorldRanking",
       {{"Score", std::int64_t{10'000'001}}, {"Name", okName}},
       error_code::kValidationFailed},
      {"score as text",
       "WorldRanking",
       {{"Score", std::string("12")}, {"Name", okName}},
       error_code::kValidationFailed},
      {"no name", "WorldRanking", {{"Score", std::int64_t{1}}}, error_code::kValidationFailed},
      {"empty name",
       "WorldRanking",
       {{"Score", std::int64_t{1}}, {"Name", std::string()}},
       error_code::kValidationFailed},
      {"25 characters",
       "WorldRanking",
       {{"Score", std::int64_t{1}}, {"Name", okName + std::string(15, 'x')}},
       error_code::kValidationFailed},
      {"25 emoji",
       "WorldRanking",
       {{"Score", std::int64_t{1}},
        {"Name",
         [] {
           std::string s;
           for (int i = 0; i < 25; ++i) s += "🚀";
           return s;
         }()}},
       error_code::kValidationFailed},
      {"unknown key",
       "WorldRanking",
       {{"Score", std::int64_t{1}}, {"Name", okName}, {"Coins", std::int64_t{5}}},
       error_code::kOperationForbidden},
      {"unknown class", "Cheats", {{"Name", okName}}, error_code::kOperationForbidden},
      {"feedback of 2,001 characters",
       "FeedBack",
       {{"Text", std::string(2001, 'y')}, {"Name", okName}},
       error_code::kValidationFailed},
  };
  auto player = this->NewPlayer();
  for (const Case& c : cases) {
    auto record = std::make_shared<BackendObject>(c.className);
    // visit hands Set the value in its own type, so a score given as text stays text. The key is
    // captured through an initialiser because C++17 lambdas cannot capture a structured binding
    // directly.
    for (const auto& [key, value] : c.values)
      std::visit([&, &key = key](const auto& v) { record->Set(key, v); }, value);
    const auto error = this->Save(*player, record);
    ASSERT_TRUE(error) << c.what;
    EXPECT_EQ(error->code, c.code) << c.what << ": " << error->message;
    EXPECT_FALSE(error->message.empty()) << c.what;
    // A refused record must stay without an id, or saving it again would be taken for an update.
    EXPECT_TRUE(record->ObjectId().empty()) << c.what;
  }
  // Exactly 2,000 characters must pass where 2,001 were refused, which fixes the limit from both
  // sides.
  auto longest = std::make_shared<BackendObject>("FeedBack");
  longest->Set("Text", std::string(2000, 'y'));
  longest->Set("Name", okName);
  EXPECT_FALSE(this->Save(*player, longest));
  EXPECT_TRUE(this->OwnRecords().empty());
}

}  // namespace
}  // namespace backend_test
