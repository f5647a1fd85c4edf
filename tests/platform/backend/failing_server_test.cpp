// A Parse back end that cannot be reached, answers garbage or never answers: every request ends with
// an error completion within the client's time-out, Poll() returns at once meanwhile, and a client
// destroyed mid-request neither hangs nor calls back.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <thread>

#include "backend_harness.h"
#include "loopback_server.h"

namespace backend_test {
namespace {

// One way for a server to fail, and what the client may report for it. The name becomes part of
// the test's name, so it must be unique and consist of letters, digits or underscores.
struct Misbehaviour {
  std::string name;
  std::optional<LoopbackServer::Behaviour> behaviour;  // none: nothing listens, the port refuses
  std::string answer;
  // More than one code is listed where either is a fair reading of the failure, as with an answer
  // that is not HTTP.
  std::vector<int> codes;  // acceptable error codes
};

// Bytes of a TLS hello, text, a zero byte and a blank line: anything but an HTTP answer.
constexpr char kNotHttp[] = "\x16\x03\x01garbage\0\xff\r\n\r\n";

// The table is a local static, so it is built on first use and does not depend on the order in
// which global objects are initialised.
const std::vector<Misbehaviour>& Misbehaviours() {
  using B = LoopbackServer::Behaviour;
  // kNotHttp contains a zero byte, so its length is passed along with it; converted as a plain C
  // string it would end there. Subtracting 1 leaves out the terminator.
  static const std::vector<Misbehaviour> all = {
      {"Refused", std::nullopt, "", {error_code::kConnectionFailed}},
      {"Silent", B::Silent, "", {error_code::kTimeout}},
      {"ClosesAtOnce", B::CloseAtOnce, "", {error_code::kConnectionFailed}},
      {"NotHttp",
       B::Answer,
       std::string(kNotHttp, sizeof kNotHttp - 1),
       {error_code::kInvalidAnswer, error_code::kConnectionFailed}},
      {"NotJson", B::Answer, HttpAnswer("200 OK", "<html>hello</html>"), {error_code::kInvalidAnswer}},
      {"JsonOfTheWrongShape",
       B::Answer,
       HttpAnswer("200 OK", R"({"results":"many","count":"3","objectId":7,"sessionToken":null})"),
       {error_code::kInvalidAnswer}},
      {"TruncatedJson",
       B::Answer,
       HttpAnswer("200 OK", R"({"results":[{"objectId":"a","Score":)"),
       {error_code::kInvalidAnswer}},
      {"ServerError", B::Answer, HttpAnswer("502 Bad Gateway", "upstream down"), {error_code::kInternal}},
      {"WrongClientKey",
       B::Answer,
       HttpAnswer("403 Forbidden", R"({"error":"unauthorized"})"),
       {error_code::kOperationForbidden}},
  };
  return all;
}

class FailingServer : public ::testing::TestWithParam<Misbehaviour> {
 protected:
  std::unique_ptr<BackendClient> Client(const std::string& url) {
    BackendSettings settings;
    settings.backend = url;
    // The total limit of 1.5 s is far below the 60 s of PollUntilIdle, so a silent server shows up
    // as the client's own time-out and not as a failure of the harness.
    settings.connectTimeoutMs = 1000;
    settings.totalTimeoutMs = 1500;
    auto made = MakeBackendClient(settings, {}, [this](const BackendIdentity&) { ++identityChanges_; });
    EXPECT_FALSE(made.error);
    // A member of a local object is not moved by a plain return, and a unique_ptr cannot be
    // copied, so the move is written out.
    return std::move(made.value);
  }

  // Starts a save, a count and a find; checks that each ends once, with one of the expected errors.
  void ExpectAllFail(BackendClient& client, const std::vector<int>& codes, bool serverIsSilent) {
    // All three completions append here without a lock, because they run inside PollUntilIdle on
    // this thread, before the function returns.
    std::vector<BackendError> errors;
    auto record = std::make_shared<BackendObject>("WorldRanking");
    record->Set("Score", 120);
    record->Set("Name", "宇宙");
    client.Save(record, [&](const std::optional<BackendError>& e) {
      // Inside a lambda this leaves only the lambda. A request that wrongly succeeds therefore
      // adds no error, and the check for three errors below fails too.
      ASSERT_TRUE(e);
      errors.push_back(*e);
    });
    client.Count(BackendQuery::Of("WorldRanking").WhereGreaterThan("Score", 120),
                 [&](int count, const std::optional<BackendError>& e) {
                   ASSERT_TRUE(e);
                   EXPECT_EQ(count, 0);
                   errors.push_back(*e);
                 });
    client.Find(BackendQuery::Of("WorldRanking").OrderByDescending("Score").Limit(50),
                [&](const std::vector<BackendObject>& rows, const std::optional<BackendError>& e) {
                  ASSERT_TRUE(e);
                  EXPECT_TRUE(rows.empty());
                  errors.push_back(*e);
                });
    // Checked for the silent server only: the other failures can come so fast that the first Poll
    // already has completions to run.
    if (serverIsSilent) {
      // The worker is stuck waiting for the server; the main loop is not.
      EXPECT_EQ(client.Poll(), 0);
      EXPECT_EQ(client.Pending(), 3);
    }
    PollUntilIdle(client);
    ASSERT_EQ(errors.size(), 3u);
    for (const BackendError& e : errors) {
      EXPECT_NE(std::find(codes.begin(), codes.end(), e.code), codes.end()) << e.code << ": " << e.message;
      EXPECT_FALSE(e.message.empty());
    }
    EXPECT_TRUE(record->ObjectId().empty());
    // No sign-in can have succeeded, so there must be no new identity for the game to store.
    EXPECT_EQ(identityChanges_, 0);
  }

  int identityChanges_ = 0;
};

TEST_P(FailingServer, EveryRequestEndsWithAnError) {
  const Misbehaviour& m = GetParam();
  if (!m.behaviour) {
    ClosedPort port;
    auto client = Client(port.Url());
    ExpectAllFail(*client, m.codes, false);
    return;
  }
  // Declared before the client, so the client is destroyed first, while the server still exists.
  LoopbackServer server(*m.behaviour, m.answer);
  auto client = Client(server.Url());
  ExpectAllFail(*client, m.codes, *m.behaviour == LoopbackServer::Behaviour::Silent);
  // At least one connection shows that the errors came from dealing with this server and not from
  // a failure before reaching it.
  EXPECT_GE(server.Connections(), 1);
}

INSTANTIATE_TEST_SUITE_P(Parse, FailingServer, ::testing::ValuesIn(Misbehaviours()),
                         [](const auto& info) { return info.param.name; });

TEST(FailingServerTest, DestroyingTheClientMidRequestCancelsIt) {
  LoopbackServer server(LoopbackServer::Behaviour::Silent);
  BackendSettings settings;
  settings.backend = server.Url();
  settings.connectTimeoutMs = 60'000;
  settings.totalTimeoutMs = 600'000;  // only cancelling can end these requests soon
  auto made = MakeBackendClient(settings, {}, {});
  ASSERT_FALSE(made.error);
  bool calledBack = false;
  made.value->Count(BackendQuery::Of("WorldRanking"),
                    [&](int, const std::optional<BackendError>&) { calledBack = true; });
  made.value->Find(
      BackendQuery::Of("WorldRanking"),
      [&](const std::vector<BackendObject>&, const std::optional<BackendError>&) { calledBack = true; });
  while (server.Connections() == 0) std::this_thread::yield();
  // The loop above has seen a connection, so at least one request is really in flight here.
  // Destroying the client has to return long before the 600 s limit and must drop both completions
  // without running them.
  made.value.reset();
  EXPECT_FALSE(calledBack);
}

TEST(EmbeddedFailureTest, UnusableDataFolderEndsWithAnErrorNamingIt) {
  BackendSettings settings;
  // The back end is left at its default, which is the embedded one, so only the folder needs
  // setting.
  settings.dataFolder = "/nonexistent/regolith-rush-data";
  auto made = MakeBackendClient(settings, {}, {});
  // Making the client succeeds even with this folder; the trouble is reported through the
  // completions of the requests.
  ASSERT_FALSE(made.error);
  std::optional<BackendError> saveError, countError;
  auto record = std::make_shared<BackendObject>("WorldRanking");
  record->Set("Score", 1);
  record->Set("Name", "x");
  made.value->Save(record, [&](const std::optional<BackendError>& e) { saveError = e; });
  made.value->Count(BackendQuery::Of("WorldRanking"),
                    [&](int, const std::optional<BackendError>& e) { countError = e; });
  PollUntilIdle(*made.value);
  ASSERT_TRUE(saveError);
  ASSERT_TRUE(countError);
  // The message has to contain the path, so that whoever reads it can tell which folder could not
  // be used.
  EXPECT_NE(saveError->message.find("/nonexistent/regolith-rush-data"), std::string::npos)
      << saveError->message;
}

}  // namespace
}  // namespace backend_test
