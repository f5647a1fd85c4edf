#pragma once
// Errors of backend requests: a code to switch on and a message for the log.
//
// Codes are Parse's own (so a Parse answer passes through unchanged); the embedded back end and the
// client's own failures (no connection, time-out, garbage answer) use the same numbers.

#include <optional>
#include <string>

namespace platform::backend {

namespace error_code {
constexpr int kInternal = 1;              // the server failed, or an unexpected local failure
constexpr int kConnectionFailed = 100;    // no connection, refused, reset, or too many requests
constexpr int kObjectNotFound = 101;      // no such record, or not allowed to see or write it
constexpr int kInvalidQuery = 102;        // a query the back end cannot run
constexpr int kInvalidAnswer = 107;       // the server's answer is not the JSON it should be
constexpr int kIncorrectType = 111;       // a key holds the wrong type
constexpr int kOperationForbidden = 119;  // refused by the class's permissions, or a wrong client key
constexpr int kTimeout = 124;             // the server did not answer in time
constexpr int kDuplicateValue = 137;      // the player already has the one record the class allows
constexpr int kScriptFailed = 141;        // a server function is missing or failed
constexpr int kValidationFailed = 142;    // a record breaks the rules of its class
constexpr int kInvalidSession = 209;      // the session token is not (or no longer) valid
}  // namespace error_code

struct BackendError {
  int code = error_code::kInternal;
  std::string message;  // never holds a session token or an anonymous id
};

// The result of one request as the worker hands it over: a value, or an error (then value is default).
template <class T>
struct Outcome {
  T value{};
  std::optional<BackendError> error;
};

}  // namespace platform::backend
