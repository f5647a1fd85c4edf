/*
 * Drives a client to completion by polling, gives the embedded tests a database folder that lives
 * as long as its owner, and turns environment variables into settings for the Parse back end.
 * Score bands and tags come from one generator that is seeded once per process, so that tests
 * sharing a server seldom meet in the same records.
 */
#include "backend_harness.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <thread>

namespace backend_test {

void PollUntilIdle(BackendClient& client) {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (client.Pending() > 0) {
    client.Poll();
    if (std::chrono::steady_clock::now() > giveUp) {
      // This records a failure without throwing, so the caller goes on, possibly with completions
      // that have not run yet.
      ADD_FAILURE() << "requests still pending after 60 s";
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

TempFolder::TempFolder() {
  // mkdtemp replaces the six X's in place, so it needs a writable string that ends in them; the
  // same string then holds the real path.
  std::string pattern = (std::filesystem::temp_directory_path() / "rr-backend-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

BackendSettings EmbeddedBackend::Settings() const {
  BackendSettings settings;
  settings.backend = "embedded";
  settings.dataFolder = folder.Path();
  return settings;
}

namespace {
std::mt19937_64& Generator() {
  static std::mt19937_64 generator{std::random_device{}()};
  return generator;
}

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}
}  // namespace

std::optional<std::string> ParseBackend::Unavailable() const {
  if (!Env("PARSE_URL").empty() && !Env("PARSE_APP_ID").empty()) return std::nullopt;
  return std::string(
      "PARSE_URL and PARSE_APP_ID are not set: start the server with scripts/backend-up and "
      "export its PARSE_* lines, or set RR_ALLOW_NO_PARSE=1 to skip the Parse back end");
}

BackendSettings ParseBackend::Settings() const {
  BackendSettings settings;
  settings.backend = Env("PARSE_URL");
  settings.appId = Env("PARSE_APP_ID");
  settings.clientKey = Env("PARSE_CLIENT_KEY");
  return settings;
}

std::int64_t RandomBand(bool top) {
  // All above the benchmark's scores (below 1,000,000) and at most the largest valid score.
  if (top) return 9'000'000 + static_cast<std::int64_t>(Generator()() % 1000) * 1000;
  // Starts lie 1,000 apart, so offsets 0 to 999 belong to one band. A remainder of 7,999 gives
  // 8,999,000, whose last score, 8,999,999, is still below the top region.
  return 1'000'000 + static_cast<std::int64_t>(Generator()() % 8000) * 1000;
}

std::string RandomTag() {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string tag;
  std::uint64_t bits = Generator()();
  for (int i = 0; i < 8; ++i, bits >>= 4) tag += kHex[bits & 0xF];
  return tag;
}

}  // namespace backend_test
