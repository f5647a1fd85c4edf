/*
 * Turns the client's objects and queries into the JSON bodies and query parameters Parse expects,
 * and turns HTTP answers back into values or errors. Each decoder starts from Body, which lets
 * only a JSON object with a 2xx status through; other statuses go to ErrorOf. The decoders that
 * return a value then check a key's presence and kind before reading it, and counts and record
 * numbers pass through WholeNumber. Nothing here keeps state between calls.
 */
#include "platform/backend/parse_answers.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform::backend::parse {
namespace {

using nlohmann::json;

BackendError BadAnswer(const std::string& what) {
  return {error_code::kInvalidAnswer, "the server's answer is not what Parse sends: " + what};
}

// The answer's JSON object; an error for a non-2xx status or anything that is not a JSON object.
Outcome<json> Body(const HttpResponse& response) {
  // The status is judged before the text is parsed, so an HTML error page still yields an error
  // made from its status.
  if (response.status < 200 || response.status > 299) return {{}, ErrorOf(response)};
  // With exceptions turned off, bad JSON comes back as a discarded value, which has to be caught
  // before any key is looked up.
  json body = json::parse(response.body, nullptr, false);
  if (body.is_discarded()) return {{}, BadAnswer("not JSON")};
  if (!body.is_object()) return {{}, BadAnswer("not a JSON object")};
  return {std::move(body), std::nullopt};
}

// Parse keeps numbers as doubles: a whole number in range comes back as an integer, anything else not.
std::optional<std::int64_t> WholeNumber(const json& value) {
  if (value.is_number_integer()) {
    // nlohmann counts unsigned values as integers too, and 9223372036854775808 read as int64 would
    // wrap to a negative number, so it is refused first.
    if (value.is_number_unsigned() && value.get<std::uint64_t>() > std::numeric_limits<std::int64_t>::max())
      return std::nullopt;
    return value.get<std::int64_t>();
  }
  if (value.is_number_float()) {
    const double d = value.get<double>();
    // floor leaves infinity unchanged, so the finite test is needed as well. Up to 9.0e15, just
    // under 2^53, a double holds whole numbers exactly and the cast stays in range: 1234.0 gives
    // 1234, while 1.5 and 1e16 give nothing.
    if (!std::isfinite(d) || d != std::floor(d) || d < -9.0e15 || d > 9.0e15) return std::nullopt;
    return static_cast<std::int64_t>(d);
  }
  return std::nullopt;
}

// createdAt and updatedAt arrive as strings, so without this test DecodeFind would store them as
// ordinary keys of the row.
bool IsReservedKey(const std::string& key) {
  return key == "objectId" || key == "createdAt" || key == "updatedAt" || key == "ACL";
}

}  // namespace

// Compares against explicit ASCII ranges, so the locale plays no part. A space, line break or
// slash fails, which keeps a token within one header line and an id within one path segment.
bool IsPlainToken(const std::string& text) {
  if (text.empty() || text.size() > 200) return false;
  for (unsigned char c : text) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == ':' || c == '_' || c == '.' || c == '-';
    if (!plain) return false;
  }
  return true;
}

std::string SignInBody(const std::string& anonymousId) {
  json body;
  body["authData"]["anonymous"]["id"] = anonymousId;
  return body.dump();
}

std::string RecordBody(const BackendObject& object, const std::string& ownerUserId) {
  // Starting from an object rather than null makes a record without keys serialise as {} instead
  // of null.
  json body = json::object();
  for (const auto& [key, value] : object.Values()) {
    if (const auto* number = std::get_if<std::int64_t>(&value))
      body[key] = *number;
    else
      body[key] = std::get<std::string>(value);
  }
  // ParseStore passes an owner only when it creates a record. Its Update passes none, so the body
  // then has no ACL key at all.
  if (!ownerUserId.empty()) {
    body["ACL"]["*"]["read"] = true;
    body["ACL"][ownerUserId]["read"] = true;
    body["ACL"][ownerUserId]["write"] = true;
  }
  // Invalid UTF-8 in a name is sent with replacement characters rather than failing the save.
  return body.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::vector<std::pair<std::string, std::string>> QueryParameters(const BackendQuery& query, bool count) {
  std::vector<std::pair<std::string, std::string>> parameters;
  if (query.greaterThanKey) {
    json where;
    where[*query.greaterThanKey]["$gt"] = query.greaterThanValue;
    parameters.emplace_back("where", where.dump());
  }
  // With limit=0 the server sends the total without rows, so a sort order has no bearing and is
  // left out.
  if (count) {
    parameters.emplace_back("count", "1");
    parameters.emplace_back("limit", "0");
    return parameters;
  }
  if (query.descendingKey) parameters.emplace_back("order", "-" + *query.descendingKey);
  parameters.emplace_back("limit", std::to_string(std::clamp(query.limit, 0, BackendQuery::kMaxLimit)));
  return parameters;
}

std::vector<std::pair<std::string, std::string>> OwnRecordParameters(const std::string& userId) {
  // The braces hold one pair whose first item is a string, which nlohmann turns into an object
  // rather than an array. Descending createdAt with limit 1 picks the newest record.
  return {{"where", json{{"Owner", userId}}.dump()}, {"order", "-createdAt"}, {"limit", "1"}};
}

BackendError ErrorOf(const HttpResponse& response) {
  const std::string status = " (HTTP " + std::to_string(response.status) + ")";
  const json body = json::parse(response.body, nullptr, false);
  if (body.is_object() && body.contains("error") && body["error"].is_string()) {
    const std::string text = body["error"].get<std::string>();
    // Parse's own code is passed on unchanged because ParseStore branches on it: code 141 with
    // error "x" under status 400 becomes 141 and "x (HTTP 400)".
    if (body.contains("code") && body["code"].is_number_integer())
      return {body["code"].get<int>(), text + status};
    if (response.status == 403)
      return {error_code::kOperationForbidden, text + status + ": check the application id and client key"};
    return {error_code::kInternal, text + status};
  }
  if (response.status == 429) return {error_code::kConnectionFailed, "too many requests" + status};
  if (response.status == 404) return {error_code::kObjectNotFound, "not found" + status};
  if (response.status >= 200 && response.status <= 299) return BadAnswer("an unexpected status" + status);
  return {error_code::kInternal, "the server failed" + status};
}

Outcome<SignedIn> DecodeSignIn(const HttpResponse& response) {
  auto body = Body(response);
  if (body.error) return {{}, body.error};
  const json& b = body.value;
  // operator[] on a const json requires the key to exist, so contains has to come first in each of
  // these tests.
  if (!b.contains("objectId") || !b["objectId"].is_string() ||
      !IsPlainToken(b["objectId"].get<std::string>()))
    return {{}, BadAnswer("no user id")};
  if (!b.contains("sessionToken") || !b["sessionToken"].is_string() ||
      !IsPlainToken(b["sessionToken"].get<std::string>()))
    return {{}, BadAnswer("no session token")};
  return {{b["objectId"].get<std::string>(), b["sessionToken"].get<std::string>()}, std::nullopt};
}

Outcome<std::string> DecodeCreate(const HttpResponse& response) {
  auto body = Body(response);
  if (body.error) return {{}, body.error};
  const json& b = body.value;
  if (!b.contains("objectId") || !b["objectId"].is_string() ||
      !IsPlainToken(b["objectId"].get<std::string>()))
    return {{}, BadAnswer("no object id")};
  return {b["objectId"].get<std::string>(), std::nullopt};
}

std::optional<BackendError> DecodeUpdate(const HttpResponse& response) {
  return Body(response).error;
}

Outcome<int> DecodeCount(const HttpResponse& response) {
  auto body = Body(response);
  if (body.error) return {0, body.error};
  const json& b = body.value;
  if (!b.contains("count")) return {0, BadAnswer("no count")};
  const auto n = WholeNumber(b["count"]);
  // 12 and 12.0 both give 12; -1, 2.5 and values too large for an int are errors.
  if (!n || *n < 0 || *n > std::numeric_limits<int>::max())
    return {0, BadAnswer("the count is not a whole number")};
  return {static_cast<int>(*n), std::nullopt};
}

std::string RankFunctionBody(std::int64_t score) { return json{{"score", score}}.dump(); }

Outcome<int> DecodeRankFunction(const HttpResponse& response) {
  auto body = Body(response);
  if (body.error) return {0, body.error};
  const json& b = body.value;
  if (!b.contains("result") || !b["result"].is_object() || !b["result"].contains("higher"))
    return {0, BadAnswer("no count of higher scores")};
  const auto n = WholeNumber(b["result"]["higher"]);
  if (!n || *n < 0 || *n > std::numeric_limits<int>::max())
    return {0, BadAnswer("the count of higher scores is not a whole number")};
  return {static_cast<int>(*n), std::nullopt};
}

Outcome<std::vector<BackendObject>> DecodeFind(const HttpResponse& response, const std::string& className) {
  auto body = Body(response);
  if (body.error) return {{}, body.error};
  const json& b = body.value;
  if (!b.contains("results") || !b["results"].is_array()) return {{}, BadAnswer("no list of results")};
  std::vector<BackendObject> rows;
  rows.reserve(b["results"].size());
  for (const json& result : b["results"]) {
    // One malformed row fails the whole answer, so the caller does not get a list with silent
    // gaps.
    if (!result.is_object()) return {{}, BadAnswer("a result is not an object")};
    if (!result.contains("objectId") || !result["objectId"].is_string())
      return {{}, BadAnswer("a result has no object id")};
    BackendObject row(className);
    row.SetObjectId(result["objectId"].get<std::string>());
    for (const auto& [key, value] : result.items()) {
      if (IsReservedKey(key)) continue;
      if (value.is_string()) {
        row.Set(key, value.get<std::string>());
      } else if (auto n = WholeNumber(value)) {
        row.Set(key, *n);
      }
      // Other kinds (fractions, dates, pointers) are not keys this client offers; they are left out.
    }
    rows.push_back(std::move(row));
  }
  return {std::move(rows), std::nullopt};
}

}  // namespace platform::backend::parse
