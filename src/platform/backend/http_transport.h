#pragma once
// Blocking HTTP(S) requests with libcurl, for one worker thread.
//
// TLS peers are verified (certificate and host name); only http and https are spoken; redirects are not
// followed; an answer larger than maxAnswerBytes is cut off with an error. Connection and whole-request
// time-outs bound every call. Perform runs on one thread at a time (the client's worker); Cancel may be
// called from any thread and makes the call in flight and every later one fail at once.

#include <atomic>
#include <string>
#include <utility>
#include <vector>

#include "platform/backend/backend_error.h"

namespace platform::backend {

struct HttpSettings {
  long connectTimeoutMs = 5000;  // to open the connection (TCP and TLS)
  long totalTimeoutMs = 10000;   // for the whole request, answer included
  std::size_t maxAnswerBytes = 4 * 1024 * 1024;
  std::string caFile;  // extra certificate authorities (PEM); empty: the system's
};

struct HttpRequest {
  std::string method = "GET";  // GET, POST or PUT
  std::string url;
  std::vector<std::pair<std::string, std::string>> headers;  // names and values; values must be one line
  std::string body;
};

struct HttpResponse {
  long status = 0;
  std::string body;
};

// Builds base + "/" + each segment (percent-encoded) + "?" + each name=value (URL-encoded) with curl's
// URL API. The error names what is wrong with the base URL.
[[nodiscard]] Outcome<std::string> BuildUrl(const std::string& base, const std::vector<std::string>& segments,
                                            const std::vector<std::pair<std::string, std::string>>& query);

class HttpTransport {
 public:
  explicit HttpTransport(HttpSettings settings);
  ~HttpTransport();
  HttpTransport(const HttpTransport&) = delete;
  HttpTransport& operator=(const HttpTransport&) = delete;

  // Any HTTP status is a value; the error is for no answer: refused, timed out, cancelled, not HTTP.
  Outcome<HttpResponse> Perform(const HttpRequest& request);
  void Cancel() { cancelled_ = true; }

 private:
  HttpSettings settings_;
  void* curl_ = nullptr;  // CURL*, kept for connection reuse
  std::atomic<bool> cancelled_{false};
};

}  // namespace platform::backend
