// The count of higher scores goes to the server's rank function when it has one, and to the plain
// count query on a server without it, which is then not asked for the function again.

#include <gtest/gtest.h>

#include "backend_harness.h"
#include "loopback_server.h"

namespace backend_test {
namespace {

// With position 0, rfind can match only at the very start, so it does not search the rest of the
// line.
bool Starts(const std::string& line, const std::string& prefix) { return line.rfind(prefix, 0) == 0; }

struct Counted {
  // No server here answers -1, so a callback that never ran shows up as a wrong value.
  int value = -1;
  std::optional<BackendError> error;
};

// Turns the callback into a return value. The callback writes to a local by reference, so the
// client is polled until idle before this returns.
Counted CountHigher(BackendClient& client, int score) {
  Counted counted;
  client.Count(BackendQuery::Of("WorldRanking").WhereGreaterThan("Score", score),
               [&](int n, const std::optional<BackendError>& e) {
                 counted.value = n;
                 counted.error = e;
               });
  PollUntilIdle(client);
  return counted;
}

std::unique_ptr<BackendClient> ClientOf(const LoopbackServer& server) {
  BackendSettings settings;
  settings.backend = server.Url();
  auto made = MakeBackendClient(settings, {}, {});
  // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value.
  EXPECT_FALSE(made.error);
  return std::move(made.value);
}

TEST(RankFunctionTest, AServerWithTheFunctionAnswersFromIt) {
  LoopbackServer server([](const std::string& line) {
    // The space at the end of the prefix closes the path, so a longer function name would not
    // match and would get the 500 below.
    if (Starts(line, "POST /parse/functions/countHigherScores "))
      return HttpAnswer("200 OK", R"({"result":{"higher":4,"source":"index"}})");
    return HttpAnswer("500 Internal Server Error", R"({"code":1,"error":"not asked"})");
  });
  auto client = ClientOf(server);
  const Counted counted = CountHigher(*client, 120);
  EXPECT_FALSE(counted.error) << counted.error->message;
  EXPECT_EQ(counted.value, 4);
  // A single line shows that the plain count query was not sent as well.
  ASSERT_EQ(server.RequestLines().size(), 1u);
}

// The first count asks the function, gets code 141 and falls back to the query; the next two go
// straight to the query. That makes four request lines, one for the function and three for the
// query.
TEST(RankFunctionTest, AnOlderServerIsAskedTheCountQueryFromThenOn) {
  LoopbackServer server([](const std::string& line) {
    if (Starts(line, "POST /parse/functions/"))
      return HttpAnswer("400 Bad Request", R"({"code":141,"error":"Invalid function: \"countHigherScores\""})");
    if (Starts(line, "GET /parse/classes/WorldRanking?")) return HttpAnswer("200 OK", R"({"results":[],"count":7})");
    return HttpAnswer("500 Internal Server Error", R"({"code":1,"error":"not asked"})");
  });
  auto client = ClientOf(server);
  // One client serves all three rounds, since the test is about what it remembers between them.
  for (int i = 0; i < 3; ++i) {
    const Counted counted = CountHigher(*client, 120);
    EXPECT_FALSE(counted.error) << counted.error->message;
    EXPECT_EQ(counted.value, 7);
  }
  int functionCalls = 0;
  for (const std::string& line : server.RequestLines()) functionCalls += Starts(line, "POST /parse/functions/");
  EXPECT_EQ(functionCalls, 1);
  EXPECT_EQ(server.RequestLines().size() - functionCalls, 3u);
}

// The count query would answer 7 here, so the error and the value 0 show that the client did not
// fall back to it. Only a missing function leads to the query, not a bad result such as -3.
TEST(RankFunctionTest, AGarbageAnswerOfTheFunctionIsAnErrorNotAFallback) {
  LoopbackServer server([](const std::string& line) {
    if (Starts(line, "POST /parse/functions/")) return HttpAnswer("200 OK", R"({"result":{"higher":-3}})");
    return HttpAnswer("200 OK", R"({"results":[],"count":7})");
  });
  auto client = ClientOf(server);
  const Counted counted = CountHigher(*client, 120);
  ASSERT_TRUE(counted.error);
  EXPECT_EQ(counted.error->code, error_code::kInvalidAnswer);
  EXPECT_EQ(counted.value, 0);
}

}  // namespace
}  // namespace backend_test
