/*
 * Builds request URLs and performs blocking HTTP requests through a libcurl that is loaded at run
 * time. Everything goes through the function table from Curl(), whose functions pointer is tested
 * for null before use. Perform() keeps one curl handle between calls, sets all its options anew
 * each time and turns curl's result codes into backend errors. During a transfer the two callbacks
 * share an Answer on Perform()'s stack: OnBody() fills it, OnProgress() watches its cancel flag.
 */
#include "platform/backend/http_transport.h"

#include <curl/curl.h>

#include <memory>
#include <string>

#include "engine/core/shared_library.h"

namespace platform::backend {
namespace {

// libcurl and what it stands on (GnuTLS, Kerberos, LDAP, SSH, ...) are opened at the first URL or
// request, so a game on the embedded back end never loads them. The soname is the -dev headers' one.
constexpr const char* kCurlLibrary = "libcurl.so.4";

// The types come from curl's own declarations, so a call through the table is checked like a
// direct one. A new entry also needs its Bind() line in Curl().
struct CurlFunctions {
  decltype(&curl_global_init) global_init = nullptr;
  decltype(&curl_free) free = nullptr;
  decltype(&curl_url) url = nullptr;
  decltype(&curl_url_cleanup) url_cleanup = nullptr;
  decltype(&curl_url_set) url_set = nullptr;
  decltype(&curl_url_get) url_get = nullptr;
  decltype(&curl_easy_escape) easy_escape = nullptr;
  decltype(&curl_easy_init) easy_init = nullptr;
  decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
  decltype(&curl_easy_reset) easy_reset = nullptr;
  decltype(&curl_easy_setopt) easy_setopt = nullptr;
  decltype(&curl_easy_perform) easy_perform = nullptr;
  decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
  decltype(&curl_easy_strerror) easy_strerror = nullptr;
  decltype(&curl_slist_append) slist_append = nullptr;
  decltype(&curl_slist_free_all) slist_free_all = nullptr;
};

// Bound and started once, on the first thread that asks.
const engine::BoundFunctions<CurlFunctions>& Curl() {
  static CurlFunctions table;
  // A static's initialiser runs once even when several workers arrive together, so
  // curl_global_init is not called twice. A failure is kept as well: later calls see the same
  // result and do not try again.
  static const engine::BoundFunctions<CurlFunctions> bound = engine::BindFunctions(
      kCurlLibrary, table, [](const engine::SharedLibrary& library, CurlFunctions& f, std::string& error) {
        const bool all =
            library.Bind("curl_global_init", f.global_init, error) && library.Bind("curl_free", f.free, error) &&
            library.Bind("curl_url", f.url, error) && library.Bind("curl_url_cleanup", f.url_cleanup, error) &&
            library.Bind("curl_url_set", f.url_set, error) && library.Bind("curl_url_get", f.url_get, error) &&
            library.Bind("curl_easy_escape", f.easy_escape, error) &&
            library.Bind("curl_easy_init", f.easy_init, error) &&
            library.Bind("curl_easy_cleanup", f.easy_cleanup, error) &&
            library.Bind("curl_easy_reset", f.easy_reset, error) &&
            library.Bind("curl_easy_setopt", f.easy_setopt, error) &&
            library.Bind("curl_easy_perform", f.easy_perform, error) &&
            library.Bind("curl_easy_getinfo", f.easy_getinfo, error) &&
            library.Bind("curl_easy_strerror", f.easy_strerror, error) &&
            library.Bind("curl_slist_append", f.slist_append, error) &&
            library.Bind("curl_slist_free_all", f.slist_free_all, error);
        if (!all) return false;
        if (const CURLcode rc = f.global_init(CURL_GLOBAL_DEFAULT); rc != CURLE_OK) {
          error = "it did not start (code " + std::to_string(static_cast<int>(rc)) + ")";
          return false;
        }
        return true;
      });
  return bound;
}

std::string NoCurl() { return "libcurl could not be loaded: " + Curl().failure; }

// State of one transfer, handed to both callbacks as their user pointer, so it must outlive
// easy_perform.
struct Answer {
  std::string body;
  std::size_t limit = 0;
  bool tooLarge = false;
  const std::atomic<bool>* cancelled = nullptr;
};

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto* answer = static_cast<Answer*>(user);
  const std::size_t n = size * count;
  // Tested before appending, so the body never grows past the limit. With a limit of 100 and 90
  // bytes held, a piece of 10 fits, while a piece of 11 is refused whole and ends the transfer.
  if (answer->body.size() + n > answer->limit) {
    answer->tooLarge = true;
    return 0;  // makes curl stop with CURLE_WRITE_ERROR
  }
  answer->body.append(data, n);
  return n;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  // Any value but 0 makes curl stop with CURLE_ABORTED_BY_CALLBACK. Curl also calls this while no
  // data moves, about once a second, so a silent server does not hold up a cancel for long.
  return static_cast<Answer*>(user)->cancelled->load() ? 1 : 0;
}

bool OneLine(const std::string& text) {
  for (unsigned char c : text)
    if (c < 0x20 || c == 0x7F) return false;
  return true;
}

// These three only ever hold what a bound libcurl made.
struct UrlDeleter {
  void operator()(CURLU* url) const { Curl().functions->url_cleanup(url); }
};
// Strings that libcurl allocates must go back through its own curl_free, not delete.
struct CurlFree {
  void operator()(char* text) const { Curl().functions->free(text); }
};
// Frees the headers on every way out of Perform(), early errors included.
struct HeaderList {
  curl_slist* list = nullptr;
  ~HeaderList() { Curl().functions->slist_free_all(list); }  // nothing for an empty list
};

}  // namespace

Outcome<std::string> BuildUrl(const std::string& base, const std::vector<std::string>& segments,
                              const std::vector<std::pair<std::string, std::string>>& query) {
  const auto bad = [&](const std::string& why) {
    return Outcome<std::string>{
        {}, BackendError{error_code::kInternal, "the backend URL \"" + base + "\" " + why}};
  };
  if (Curl().functions == nullptr) return bad("cannot be read: " + NoCurl());
  const CurlFunctions& curl = *Curl().functions;
  std::unique_ptr<CURLU, UrlDeleter> url(curl.url());
  // Without flags curl does not guess a scheme, so a bare "localhost/parse" fails here.
  if (!url || curl.url_set(url.get(), CURLUPART_URL, base.c_str(), 0) != CURLUE_OK)
    return bad("is not a valid URL");
  char* raw = nullptr;
  if (curl.url_get(url.get(), CURLUPART_SCHEME, &raw, 0) != CURLUE_OK) return bad("has no scheme");
  // The temporary owner lives to the end of the statement, so the text is copied before it is
  // freed.
  const std::string scheme = std::unique_ptr<char, CurlFree>(raw).get();
  if (scheme != "http" && scheme != "https") return bad("must start with http:// or https://");

  if (curl.url_get(url.get(), CURLUPART_PATH, &raw, 0) != CURLUE_OK) return bad("has no path");
  // Trailing slashes go first, because each segment brings its own: "/parse/" with the segments
  // "classes" and "A" becomes "/parse/classes/A".
  std::string path = std::unique_ptr<char, CurlFree>(raw).get();
  while (!path.empty() && path.back() == '/') path.pop_back();
  for (const std::string& segment : segments) {
    // Escaping turns a slash inside a segment into %2F, so a segment cannot add a path level.
    std::unique_ptr<char, CurlFree> escaped(
        curl.easy_escape(nullptr, segment.data(), static_cast<int>(segment.size())));
    if (!escaped) return bad("cannot take the path segment");
    path += '/';
    path += escaped.get();
  }
  if (curl.url_set(url.get(), CURLUPART_PATH, path.c_str(), 0) != CURLUE_OK)
    return bad("cannot take the path");
  // Drops any query in the base URL, or the pairs below would be appended to it.
  curl.url_set(url.get(), CURLUPART_QUERY, nullptr, 0);
  for (const auto& [name, value] : query) {
    // With URLENCODE and APPENDQUERY curl encodes everything but the first '='.
    const std::string pair = name + "=" + value;
    if (curl.url_set(url.get(), CURLUPART_QUERY, pair.c_str(), CURLU_APPENDQUERY | CURLU_URLENCODE) !=
        CURLUE_OK)
      return bad("cannot take the query");
  }
  if (curl.url_get(url.get(), CURLUPART_URL, &raw, 0) != CURLUE_OK) return bad("cannot be assembled");
  return {std::unique_ptr<char, CurlFree>(raw).get(), std::nullopt};
}

HttpTransport::HttpTransport(HttpSettings settings) : settings_(std::move(settings)) {}

HttpTransport::~HttpTransport() {
  // curl_ is set only after libcurl was bound, so the table exists here.
  if (curl_) Curl().functions->easy_cleanup(static_cast<CURL*>(curl_));
}

Outcome<HttpResponse> HttpTransport::Perform(const HttpRequest& request) {
  const auto fail = [](int code, std::string message) {
    return Outcome<HttpResponse>{{}, BackendError{code, std::move(message)}};
  };
  // Perform() does not clear the flag, so once it is set every later request fails here as well.
  if (cancelled_) return fail(error_code::kConnectionFailed, "the request was cancelled");
  if (Curl().functions == nullptr) return fail(error_code::kConnectionFailed, "no HTTP: " + NoCurl());
  const CurlFunctions& api = *Curl().functions;
  if (!curl_) curl_ = api.easy_init();
  CURL* curl = static_cast<CURL*>(curl_);
  if (!curl) return fail(error_code::kInternal, "cannot start an HTTP request");
  // Clears the options of the last request but keeps open connections, which the next request to
  // the same server can use again.
  api.easy_reset(curl);

  HeaderList headers;
  for (const auto& [name, value] : request.headers) {
    // A line break in a value would start another header. The error names the header but leaves
    // out its value, which may be a credential.
    if (!OneLine(name) || !OneLine(value))
      return fail(error_code::kInternal, "the header " + name + " holds a control character");
    const std::string line = name + ": " + value;
    // On failure append returns null and leaves the old list as it was, so headers.list still owns
    // it and frees it.
    curl_slist* grown = api.slist_append(headers.list, line.c_str());
    if (!grown) return fail(error_code::kInternal, "out of memory for headers");
    headers.list = grown;
  }

  Answer answer;
  answer.limit = settings_.maxAnswerBytes;
  answer.cancelled = &cancelled_;
  char errorText[CURL_ERROR_SIZE] = {};

  api.easy_setopt(curl, CURLOPT_URL, request.url.c_str());
  api.easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  // A redirect is not followed; its 3xx status goes back to the caller like any other answer.
  api.easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  api.easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  api.easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!settings_.caFile.empty()) api.easy_setopt(curl, CURLOPT_CAINFO, settings_.caFile.c_str());
  // Keeps curl from using signals for its time-outs, which does not work with several threads.
  api.easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  api.easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, settings_.connectTimeoutMs);
  api.easy_setopt(curl, CURLOPT_TIMEOUT_MS, settings_.totalTimeoutMs);
  api.easy_setopt(curl, CURLOPT_HTTPHEADER, headers.list);
  api.easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
  api.easy_setopt(curl, CURLOPT_WRITEDATA, &answer);
  // Progress calls are off by default; without this line OnProgress() would not run and a cancel
  // could not stop a transfer.
  api.easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  api.easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
  api.easy_setopt(curl, CURLOPT_XFERINFODATA, &answer);
  api.easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
  api.easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
  if (request.method == "POST" || request.method == "PUT") {
    // Curl keeps only the pointer, so request.body must stay unchanged until easy_perform returns.
    // The explicit size lets the body hold zero bytes.
    api.easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
    api.easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    // The fields above make this a POST; only the method word is replaced, and the body is sent
    // the same way.
    if (request.method == "PUT") api.easy_setopt(curl, CURLOPT_CUSTOMREQUEST, "PUT");
  } else {
    // Any method other than POST and PUT goes out as a GET, without its body.
    api.easy_setopt(curl, CURLOPT_HTTPGET, 1L);
  }

  const CURLcode rc = api.easy_perform(curl);
  // The handle outlives this call, but the error buffer and the header list do not, so it must let
  // go of both.
  api.easy_setopt(curl, CURLOPT_ERRORBUFFER, nullptr);
  api.easy_setopt(curl, CURLOPT_HTTPHEADER, nullptr);
  const std::string detail = errorText[0] ? errorText : api.easy_strerror(rc);
  switch (rc) {
    case CURLE_OK:
      break;
    case CURLE_OPERATION_TIMEDOUT:
      return fail(error_code::kTimeout, "the server did not answer in time: " + detail);
    case CURLE_COULDNT_CONNECT:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
      return fail(error_code::kConnectionFailed, "no connection to the server: " + detail);
    case CURLE_ABORTED_BY_CALLBACK:
      return fail(error_code::kConnectionFailed, "the request was cancelled");
    case CURLE_WRITE_ERROR:
      // Curl reports this code for any failed write; the flag tells an answer over the limit from
      // other causes.
      if (answer.tooLarge)
        return fail(error_code::kInvalidAnswer, "the server's answer is larger than " +
                                                    std::to_string(settings_.maxAnswerBytes) + " bytes");
      return fail(error_code::kConnectionFailed, "the answer could not be received: " + detail);
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CACERT_BADFILE:
      return fail(error_code::kConnectionFailed, "no trusted TLS connection to the server: " + detail);
    default:
      return fail(error_code::kInvalidAnswer, "the server's answer is not HTTP: " + detail);
  }
  // Error statuses arrive here too: a 404 is a completed transfer, returned as a value with its
  // body for the caller to judge. Curl writes the status through a long pointer, so the type must
  // stay long.
  long status = 0;
  api.easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  return {{status, std::move(answer.body)}, std::nullopt};
}

}  // namespace platform::backend
