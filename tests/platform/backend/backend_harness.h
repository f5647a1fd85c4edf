#pragma once
// What the backend tests share: the two back ends as typed-test parameters, and waiting for
// completions the way the engine's main loop does (Poll once per frame).
//
// The Parse back end is the real server that scripts/backend-up starts; its address comes from
// PARSE_URL, PARSE_APP_ID and PARSE_CLIENT_KEY. Without them the Parse tests fail, unless
// RR_ALLOW_NO_PARSE=1 says that skipping them is meant.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/backend/backend_client.h"
#include "platform/backend/backend_factory.h"

namespace backend_test {

using namespace platform::backend;

// Polls like a frame loop (a millisecond apart) until the client has nothing pending. The cap only
// stops a broken client from hanging the suite; it is not a speed requirement.
void PollUntilIdle(BackendClient& client);

// A fresh folder under the temporary directory, removed with everything in it at the end.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  [[nodiscard]] const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

struct EmbeddedBackend {
  static constexpr const char* kName = "embedded";
  // Keeps every record a device makes.
  static constexpr bool kOneRecordPerPlayerAndSeason = false;
  TempFolder folder;  // one database per test, shared by every identity of the test
  [[nodiscard]] std::optional<std::string> Unavailable() const { return std::nullopt; }
  [[nodiscard]] BackendSettings Settings() const;
};

struct ParseBackend {
  static constexpr const char* kName = "parse";
  // The server refuses a player's second WorldRanking record of its season (PARSE_SEASON); the client
  // then adopts the one it holds.
  static constexpr bool kOneRecordPerPlayerAndSeason = true;
  [[nodiscard]] std::optional<std::string> Unavailable() const;
  [[nodiscard]] BackendSettings Settings() const;
};

// One player of a test: a client with its own identity, which it keeps up to date like the game does.
struct Player {
  BackendIdentity identity;
  int identityChanges = 0;
  std::unique_ptr<BackendClient> client;
};

// A random score band start, a multiple of 1,000: from 1,000,000 to 8,999,000, or with top from
// 9,000,000 to 9,999,000 (kept for counting, so that other tests' records never land above it).
[[nodiscard]] std::int64_t RandomBand(bool top);
// Eight random hex digits that mark a test's records by name.
[[nodiscard]] std::string RandomTag();

}  // namespace backend_test
