#pragma once
// What the Parse REST API sends and answers, as pure functions: request bodies and query parameters
// built with nlohmann::json, and answers checked key by key. A garbage or half-right answer becomes an
// error (code kInvalidAnswer) saying what was wrong, never an exception or a made-up value.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "platform/backend/backend_error.h"
#include "platform/backend/backend_object.h"
#include "platform/backend/backend_query.h"
#include "platform/backend/http_transport.h"

namespace platform::backend::parse {

struct SignedIn {
  std::string userId;
  std::string sessionToken;
};

// {"authData":{"anonymous":{"id":"<anonymousId>"}}}
[[nodiscard]] std::string SignInBody(const std::string& anonymousId);
// The object's keys; with ownerUserId, also an ACL of public read and owner-only write.
[[nodiscard]] std::string RecordBody(const BackendObject& object, const std::string& ownerUserId);
// where={"key":{"$gt":N}}, order=-key, limit=N (and count=1, limit=0 when counting).
[[nodiscard]] std::vector<std::pair<std::string, std::string>> QueryParameters(const BackendQuery& query,
                                                                               bool count);

// The error of a non-2xx answer: Parse's {"code","error"} when present, else one made from the status.
[[nodiscard]] BackendError ErrorOf(const HttpResponse& response);

[[nodiscard]] Outcome<SignedIn> DecodeSignIn(const HttpResponse& response);
[[nodiscard]] Outcome<std::string> DecodeCreate(const HttpResponse& response);  // the new object id
// The query of a user's own newest record of a class (the server sets "Owner" on create).
[[nodiscard]] std::vector<std::pair<std::string, std::string>> OwnRecordParameters(const std::string& userId);
[[nodiscard]] std::optional<BackendError> DecodeUpdate(const HttpResponse& response);
[[nodiscard]] Outcome<int> DecodeCount(const HttpResponse& response);

// The server's rank function: {"score":N} in, {"result":{"higher":N,...}} out (records scoring above N).
inline constexpr const char* kRankFunction = "countHigherScores";
[[nodiscard]] std::string RankFunctionBody(std::int64_t score);
[[nodiscard]] Outcome<int> DecodeRankFunction(const HttpResponse& response);
[[nodiscard]] Outcome<std::vector<BackendObject>> DecodeFind(const HttpResponse& response,
                                                             const std::string& className);

// A session token or object id safe to put in a header or a path: 1-200 characters of [A-Za-z0-9:_.-].
[[nodiscard]] bool IsPlainToken(const std::string& text);

}  // namespace platform::backend::parse
