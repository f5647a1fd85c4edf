/*
 * Saves, counts and finds records by sending REST requests and decoding the answers with the parse
 * functions. Save takes the shared identity, signs in when it holds no usable session, then lets
 * SaveOnce create or update the record; a refused session leads to one renewal and one more try.
 * Count uses the rank function where it applies and otherwise the plain query. Stores can share
 * the identity and the rank function flag, and SignIn takes a lock so that workers do not replace
 * each other's new session.
 */
#include "platform/backend/parse_store.h"

#include "platform/backend/parse_answers.h"
#include "platform/backend/random_id.h"

namespace platform::backend {

// settings_ is declared before http_ and so is initialised first; http_ must read settings_.http,
// since the settings parameter has been moved from by then.
ParseStore::ParseStore(ParseSettings settings, std::shared_ptr<SharedIdentity> identity,
                       std::shared_ptr<ParseServerFeatures> features)
    : settings_(std::move(settings)),
      identity_(std::move(identity)),
      http_(settings_.http),
      features_(std::move(features)) {}

Outcome<HttpResponse> ParseStore::Send(const std::string& method, const std::vector<std::string>& path,
                                       const std::vector<std::pair<std::string, std::string>>& query,
                                       std::string body, const std::string& sessionToken) {
  auto url = BuildUrl(settings_.serverUrl, path, query);
  if (url.error) return {{}, url.error};
  HttpRequest request;
  request.method = method;
  request.url = std::move(url.value);
  request.body = std::move(body);
  request.headers.emplace_back("X-Parse-Application-Id", settings_.appId);
  if (!settings_.clientKey.empty()) request.headers.emplace_back("X-Parse-Client-Key", settings_.clientKey);
  if (!sessionToken.empty()) request.headers.emplace_back("X-Parse-Session-Token", sessionToken);
  if (method != "GET") request.headers.emplace_back("Content-Type", "application/json");
  // Perform returns any HTTP status as a value, so a missing error here means only that the server
  // answered; the caller must still decode the status.
  return http_.Perform(request);
}

Outcome<BackendIdentity> ParseStore::SignIn(const std::string& staleToken) {
  // Held across the request, so other workers wait here and then read the identity the first one
  // stored. Get and Set use a different mutex and stay available meanwhile.
  auto lock = identity_->SignInLock();
  BackendIdentity identity = identity_->Get();
  // If two workers had t1 refused and the first stored t2, the second finds t2 here and uses it
  // without a request.
  if (parse::IsPlainToken(identity.sessionToken) && parse::IsPlainToken(identity.userId) &&
      identity.sessionToken != staleToken)
    return {identity, std::nullopt};  // another worker signed in meanwhile

  // An existing id is kept because it names the same anonymous user on the server; a new one would
  // make a different user, who could not write the earlier records.
  if (identity.anonymousId.empty()) identity.anonymousId = RandomUuid();
  auto answer = Send("POST", {"users"}, {}, parse::SignInBody(identity.anonymousId), {});
  if (answer.error) return {{}, answer.error};
  auto signedIn = parse::DecodeSignIn(answer.value);
  if (signedIn.error) {
    signedIn.error->message = "cannot sign in: " + signedIn.error->message;
    return {{}, signedIn.error};
  }
  identity.userId = signedIn.value.userId;
  identity.sessionToken = signedIn.value.sessionToken;
  // The listener runs inside this call while the sign-in lock is still held, so it must not start
  // a sign-in on this identity.
  identity_->Set(identity);
  return {identity, std::nullopt};
}

Outcome<std::string> ParseStore::Update(const BackendObject& object, const std::string& objectId,
                                        const BackendIdentity& identity) {
  auto answer = Send("PUT", {"classes", object.ClassName(), objectId}, {}, parse::RecordBody(object, {}),
                     identity.sessionToken);
  if (answer.error) return {{}, answer.error};
  if (auto error = parse::DecodeUpdate(answer.value)) return {{}, error};
  return {objectId, std::nullopt};
}

Outcome<std::string> ParseStore::AdoptOwnRecord(const BackendObject& object, const BackendIdentity& identity) {
  auto answer = Send("GET", {"classes", object.ClassName()}, parse::OwnRecordParameters(identity.userId), {},
                     identity.sessionToken);
  if (answer.error) return {{}, answer.error};
  auto found = parse::DecodeFind(answer.value, object.ClassName());
  if (found.error) return {{}, found.error};
  if (found.value.empty())
    return {{}, BackendError{error_code::kObjectNotFound, "the server holds a record of this player but did not find it"}};
  return Update(object, found.value.front().ObjectId(), identity);
}

Outcome<std::string> ParseStore::SaveOnce(const BackendObject& object, const BackendIdentity& identity) {
  if (!object.ObjectId().empty()) return Update(object, object.ObjectId(), identity);
  auto answer = Send("POST", {"classes", object.ClassName()}, {}, parse::RecordBody(object, identity.userId),
                     identity.sessionToken);
  // The server allows one record per player (a season's ranking record): the device lost its id, say
  // to a kill between the create and storing the id. It finds that record and carries on with it.
  if (answer.error) return {{}, answer.error};
  auto created = parse::DecodeCreate(answer.value);
  // The duplicate refusal is a code in the server's answer, so it shows up only after decoding.
  // Adopting ends in an update, never a second create, so this cannot loop.
  if (created.error && created.error->code == error_code::kDuplicateValue) return AdoptOwnRecord(object, identity);
  return created;
}

Outcome<std::string> ParseStore::Save(const BackendObject& object) {
  // A stored token or user id that could not have come from Parse counts as none.
  BackendIdentity identity = identity_->Get();
  if (!parse::IsPlainToken(identity.sessionToken) || !parse::IsPlainToken(identity.userId)) {
    auto signedIn = SignIn(identity.sessionToken);
    if (signedIn.error) return {{}, signedIn.error};
    identity = signedIn.value;
  }
  Outcome<std::string> saved = SaveOnce(object, identity);
  if (saved.error && saved.error->code == error_code::kInvalidSession) {
    auto signedIn = SignIn(identity.sessionToken);  // the session expired or was revoked: renew it once
    if (signedIn.error) return {{}, signedIn.error};
    // The second result stands even if the session is refused again, which limits a save to one
    // renewal.
    saved = SaveOnce(object, signedIn.value);
  }
  return saved;
}

Outcome<int> ParseStore::CountHigherScores(std::int64_t score) {
  auto answer = Send("POST", {"functions", parse::kRankFunction}, {}, parse::RankFunctionBody(score), {});
  if (answer.error) return {0, answer.error};
  return parse::DecodeRankFunction(answer.value);
}

Outcome<int> ParseStore::Count(const BackendQuery& query) {
  const bool higherScores = query.className == "WorldRanking" && query.greaterThanKey == "Score";
  if (higherScores && features_->rankFunction.load()) {
    auto higher = CountHigherScores(query.greaterThanValue);
    // 141: no such function (or it failed). Anything else, a lost connection say, is the answer.
    if (!higher.error || higher.error->code != error_code::kScriptFailed) return higher;
    // Other stores holding the same features_ skip the function from now on, and this call carries
    // on with the plain query below.
    features_->rankFunction.store(false);
  }
  auto answer = Send("GET", {"classes", query.className}, parse::QueryParameters(query, true), {}, {});
  if (answer.error) return {0, answer.error};
  return parse::DecodeCount(answer.value);
}

Outcome<std::vector<BackendObject>> ParseStore::Find(const BackendQuery& query) {
  auto answer = Send("GET", {"classes", query.className}, parse::QueryParameters(query, false), {}, {});
  if (answer.error) return {{}, answer.error};
  // A failed decode leaves an empty list, so the trimming below needs no check of the error first.
  auto found = parse::DecodeFind(answer.value, query.className);
  // A server that sends more than asked for does not get to grow the caller's table.
  if (found.value.size() > static_cast<std::size_t>(query.limit))
    found.value.erase(found.value.begin() + query.limit, found.value.end());
  return found;
}

}  // namespace platform::backend
