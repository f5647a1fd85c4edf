// Reading Parse's answers and building its requests: tables of real and broken answers.

#include "platform/backend/parse_answers.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace platform::backend::parse {
namespace {

// One row of the table: an HTTP status and body, and what DecodeCount must make of them. The code
// is compared only when count is empty.
struct CountCase {
  long status;
  std::string body;
  std::optional<int> count;  // none: an error
  int code = 0;
};

// The rows with status 200 test the shape of the body. 2.0 is whole and passes as 2, while 2.5, -1
// and the text "2" are refused. 4294967296 is 2^32, which would become 0 if it were cut to 32
// bits, so the range has to be checked before narrowing. In the other rows the status matters too:
// the 400 row keeps the 102 of its body, but the 403 row has no code and the 503 row is not JSON,
// so their codes cannot be read from the body.
TEST(ParseAnswers, CountIsReadOnlyFromAWellFormedAnswer) {
  const std::vector<CountCase> cases = {
      {200, R"({"results":[],"count":2})", 2},
      {200, R"({"results":[],"count":2.0})", 2},
      {200, R"({"results":[],"count":0})", 0},
      {200, R"({"results":[],"count":2.5})", std::nullopt, error_code::kInvalidAnswer},
      {200, R"({"results":[],"count":-1})", std::nullopt, error_code::kInvalidAnswer},
      {200, R"({"results":[],"count":"2"})", std::nullopt, error_code::kInvalidAnswer},
      {200, R"({"results":[],"count":1e300})", std::nullopt, error_code::kInvalidAnswer},
      {200, R"({"results":[],"count":4294967296})", std::nullopt, error_code::kInvalidAnswer},
      {200, R"({"results":[]})", std::nullopt, error_code::kInvalidAnswer},
      {200, R"([1,2])", std::nullopt, error_code::kInvalidAnswer},
      {200, "", std::nullopt, error_code::kInvalidAnswer},
      {200, "\xff\xfe garbage", std::nullopt, error_code::kInvalidAnswer},
      {400, R"({"code":102,"error":"Invalid key name: $x"})", std::nullopt, 102},
      {404, R"({"code":101,"error":"Object not found."})", std::nullopt, error_code::kObjectNotFound},
      {403, R"({"error":"unauthorized"})", std::nullopt, error_code::kOperationForbidden},
      {429, R"({"code":100,"error":"Too many requests"})", std::nullopt, error_code::kConnectionFailed},
      {503, "<html>starting</html>", std::nullopt, error_code::kInternal},
  };
  for (const CountCase& c : cases) {
    const auto counted = DecodeCount({c.status, c.body});
    if (c.count) {
      EXPECT_FALSE(counted.error) << c.body;
      EXPECT_EQ(counted.value, *c.count) << c.body;
    } else {
      // ASSERT stops the test here, because the next line dereferences the error.
      ASSERT_TRUE(counted.error) << c.body;
      EXPECT_EQ(counted.error->code, c.code) << c.body << ": " << counted.error->message;
      // A failure must leave 0 behind, even when the body held a number such as -1 or 2.5.
      EXPECT_EQ(counted.value, 0);
    }
  }
}

TEST(ParseAnswers, FoundScoresAreWholeNumbersAndOtherKindsAreLeftOut) {
  const auto found = DecodeFind({200, R"({"results":[
      {"objectId":"a1","Score":300.0,"Name":"宇宙","ACL":{"*":{"read":true}},"createdAt":"2026-01-01T00:00:00Z"},
      {"objectId":"b2","Score":120,"Name":"🚀","Extra":{"__type":"Date"}},
      {"objectId":"c3","Score":2.5,"Name":"half"}]})"},
                                "WorldRanking");
  ASSERT_FALSE(found.error) << found.error->message;
  // The size is asserted first because the lines below index up to element 2.
  ASSERT_EQ(found.value.size(), 3u);
  EXPECT_EQ(found.value[0].ObjectId(), "a1");
  EXPECT_EQ(found.value[0].GetInt("Score"), 300);
  EXPECT_EQ(found.value[0].GetString("Name"), "宇宙");
  EXPECT_FALSE(found.value[0].Has("ACL"));
  EXPECT_FALSE(found.value[0].Has("createdAt"));
  EXPECT_EQ(found.value[1].GetInt("Score"), 120);
  EXPECT_FALSE(found.value[1].Has("Extra"));
  EXPECT_FALSE(found.value[2].GetInt("Score"));
  // The rows do not name their class, so it has to come from DecodeFind's second argument.
  EXPECT_EQ(found.value[2].ClassName(), "WorldRanking");
}

// One bad row spoils the whole answer, whether it is a number, lacks its objectId or has a numeric
// one. "null" is valid JSON but not an object, and "[{" is not JSON at all; both must end in the
// same error code.
TEST(ParseAnswers, BrokenFindAnswersAreErrors) {
  for (const std::string body : {R"({"results":{}})", R"({"results":[1]})", R"({"results":[{"Score":1}]})",
                                 R"({"results":[{"objectId":5}]})", R"({})", R"(null)", "[{"}) {
    const auto found = DecodeFind({200, body}, "WorldRanking");
    ASSERT_TRUE(found.error) << body;
    EXPECT_EQ(found.error->code, error_code::kInvalidAnswer) << body;
    EXPECT_TRUE(found.value.empty()) << body;
  }
}

// The \r\n in the third row is a JSON escape inside a raw string, so it turns into a real line
// break only when the body is parsed; in an HTTP header such a token would begin a new line. The
// "../../x" id would change the path of a URL it was put into. An empty token counts as none.
TEST(ParseAnswers, SignInNeedsAPlainUserIdAndToken) {
  struct Case {
    std::string body;
    bool ok;
  };
  for (const Case& c : std::vector<Case>{
           {R"({"objectId":"yIFZbX8iGF","sessionToken":"r:a48c2afd14255e0dc11be49d2772da71"})", true},
           {R"({"objectId":"yIFZbX8iGF"})", false},
           {R"({"objectId":"yIFZbX8iGF","sessionToken":"r:abc\r\nX-Evil: 1"})", false},
           {R"({"objectId":"../../x","sessionToken":"r:abc"})", false},
           {R"({"objectId":"yIFZbX8iGF","sessionToken":""})", false},
           {R"({"objectId":7,"sessionToken":"r:abc"})", false},
       }) {
    // The status here is 201, so success is not tied to 200 alone.
    const auto signedIn = DecodeSignIn({201, c.body});
    EXPECT_EQ(!signedIn.error, c.ok) << c.body;
  }
}

TEST(ParseRequests, BodiesAreJsonWithTheOwnersAcl) {
  BackendObject record("WorldRanking");
  record.Set("Score", 120);
  // Pasted into the body unescaped, this name would close its own string and add an ACL that lets
  // everyone write. Escaped properly, it parses back to the same text and the ACL stays the
  // owner's.
  record.Set("Name", "\"}, \"ACL\": {\"*\": {\"write\": true}}, \"x\": \"");
  const auto body = nlohmann::json::parse(RecordBody(record, "owner1"));
  EXPECT_EQ(body["Score"], 120);
  EXPECT_EQ(body["Name"], *record.GetString("Name"));
  EXPECT_EQ(body["ACL"], nlohmann::json::parse(R"({"*":{"read":true},"owner1":{"read":true,"write":true}})"));
  // Without an owner there is nobody to grant writing to, and the body has no ACL at all.
  EXPECT_FALSE(nlohmann::json::parse(RecordBody(record, "")).contains("ACL"));
  EXPECT_EQ(
      nlohmann::json::parse(SignInBody("3f2a6c1e-8b4d-4e0f-9a7b-1c2d3e4f5a6b")),
      nlohmann::json::parse(R"({"authData":{"anonymous":{"id":"3f2a6c1e-8b4d-4e0f-9a7b-1c2d3e4f5a6b"}}})"));
}

// The where parameter is {"Score":{"$gt":120}} percent-encoded: %7b is the brace, %22 the quote,
// %3a the colon and %24 the dollar sign. In "S&c=o r" the & and = become %26 and %3d, so they
// cannot split the parameter, and the space becomes +. A count adds limit=0, which asks for the
// number without rows. A limit of 5000 goes out as 1000.
TEST(ParseRequests, QueryUrlsAreEncodedByCurl) {
  struct Case {
    BackendQuery query;
    bool count;
    std::string url;
  };
  const std::vector<Case> cases = {
      {BackendQuery::Of("WorldRanking").WhereGreaterThan("Score", 120), true,
       "http://127.0.0.1:1337/parse/classes/WorldRanking?where=%7b%22Score%22%3a%7b%22%24gt%22%3a120%7d%7d"
       "&count=1&limit=0"},
      {BackendQuery::Of("WorldRanking").OrderByDescending("Score").Limit(50), false,
       "http://127.0.0.1:1337/parse/classes/WorldRanking?order=-Score&limit=50"},
      {BackendQuery::Of("WorldRanking").OrderByDescending("Score").Limit(5000), false,
       "http://127.0.0.1:1337/parse/classes/WorldRanking?order=-Score&limit=1000"},
      {BackendQuery::Of("WorldRanking").WhereGreaterThan("S&c=o r", -5), true,
       "http://127.0.0.1:1337/parse/classes/"
       "WorldRanking?where=%7b%22S%26c%3do+r%22%3a%7b%22%24gt%22%3a-5%7d%7d"
       "&count=1&limit=0"},
  };
  for (const Case& c : cases) {
    // The base ends in a slash here and the expected URLs have a single one at that place, so
    // BuildUrl must not double it.
    const auto url = BuildUrl("http://127.0.0.1:1337/parse/", {"classes", c.query.className},
                              QueryParameters(c.query, c.count));
    ASSERT_FALSE(url.error) << url.error->message;
    EXPECT_EQ(url.value, c.url);
  }
}

// The slashes, ? and # of a segment are encoded while its dots stay, so "../../users/me" remains
// one segment below WorldRanking instead of climbing out of it.
TEST(ParseRequests, PathSegmentsCannotLeaveTheirPlace) {
  const auto url =
      BuildUrl("https://example.test/parse", {"classes", "WorldRanking", "../../users/me?x=1#y"}, {});
  ASSERT_FALSE(url.error);
  EXPECT_EQ(url.value, "https://example.test/parse/classes/WorldRanking/..%2f..%2fusers%2fme%3fx%3d1%23y");
}

// Refused are other schemes, an address without a scheme, the empty text and a scheme with no host
// behind it.
TEST(ParseRequests, OnlyHttpUrlsAreTaken) {
  for (const std::string base :
       {"ftp://127.0.0.1/parse", "file:///etc/passwd", "127.0.0.1:1337", "", "http://"}) {
    EXPECT_TRUE(BuildUrl(base, {"classes"}, {}).error) << base;
  }
}

}  // namespace
}  // namespace platform::backend::parse
