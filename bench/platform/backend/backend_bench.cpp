// Rank lookup (the count of higher scores) and the top-50 fetch over 100,000 records, on each back end,
// as the game sees them: through the client, from the call to the completion run by Poll(). Reports
// the median latency per request (median_ms) besides Google Benchmark's mean.
//
// Embedded: seeds a temporary database itself. Parse: needs the server of scripts/backend-up
// (PARSE_URL, PARSE_APP_ID, PARSE_CLIENT_KEY) seeded by bench/platform/backend/seed-parse-ranking;
// without it the Parse cases report an error and the embedded ones still run.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <thread>

#include "platform/backend/backend_factory.h"
#include "platform/backend/sqlite_store.h"

namespace {

using namespace platform::backend;
constexpr int kRecords = 100'000;

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// A database of kRecords rankings with scores uniform in 0..999,999, made once per run and removed at exit.
struct SeededDatabase {
  std::string folder;
  SeededDatabase() {
    std::string pattern = (std::filesystem::temp_directory_path() / "rr-backend-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    folder = pattern;
    SqliteStore store(folder, {});
    std::mt19937 generator(42);
    std::uniform_int_distribution<int> score(0, 999'999);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kRecords; ++i) {
      BackendObject record("WorldRanking");
      record.Set("Score", score(generator));
      record.Set("Name", "bench-" + std::to_string(i));
      if (store.Save(record).error) std::abort();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::fprintf(stderr, "embedded: seeded %d records in %.1f s\n", kRecords, seconds);
  }
  ~SeededDatabase() {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
};

const std::string& EmbeddedFolder() {
  static const SeededDatabase database;
  return database.folder;
}

std::unique_ptr<BackendClient> Client(bool parse, std::string* why) {
  BackendSettings settings;
  if (parse) {
    settings.backend = Env("PARSE_URL");
    settings.appId = Env("PARSE_APP_ID");
    settings.clientKey = Env("PARSE_CLIENT_KEY");
    if (settings.backend.empty()) {
      *why = "PARSE_URL is not set: run scripts/backend-up and bench/platform/backend/seed-parse-ranking";
      return nullptr;
    }
  } else {
    settings.dataFolder = EmbeddedFolder();
  }
  auto made = MakeBackendClient(settings, {}, {});
  if (made.error) *why = made.error->message;
  return std::move(made.value);
}

// Polls as fast as it can until the request has completed, so the time measured is the request's.
void Wait(BackendClient& client) {
  while (client.Pending() > 0) {
    client.Poll();
    std::this_thread::yield();
  }
}

int CountAbove(BackendClient& client, std::int64_t score, std::string* error) {
  int result = -1;
  client.Count(BackendQuery::Of("WorldRanking").WhereGreaterThan("Score", score),
               [&](int count, const std::optional<BackendError>& e) {
                 if (e) *error = e->message;
                 result = count;
               });
  Wait(client);
  return result;
}

void Report(benchmark::State& state, std::vector<double>& ms) {
  if (ms.empty()) return;
  std::nth_element(ms.begin(), ms.begin() + static_cast<long>(ms.size() / 2), ms.end());
  state.counters["median_ms"] = ms[ms.size() / 2];
}

// Argument: the score whose rank is looked up. 990,000 is near the top (about 1% of rows above it),
// 500,000 the middle, 0 the bottom (every row above it).
void RankLookup(benchmark::State& state, bool parse) {
  std::string why;
  auto client = Client(parse, &why);
  if (!client) return state.SkipWithError(why.c_str());
  const int total = CountAbove(*client, -1, &why);
  if (!why.empty() || total < kRecords) {
    why = why.empty() ? "fewer than 100,000 records: run bench/platform/backend/seed-parse-ranking" : why;
    return state.SkipWithError(why.c_str());
  }
  std::vector<double> ms;
  int rankOfScore = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    rankOfScore = CountAbove(*client, state.range(0), &why) + 1;
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    if (!why.empty()) return state.SkipWithError(why.c_str());
  }
  state.counters["records"] = total;
  state.counters["rank"] = rankOfScore;
  Report(state, ms);
}

void TopFifty(benchmark::State& state, bool parse) {
  std::string why;
  auto client = Client(parse, &why);
  if (!client) return state.SkipWithError(why.c_str());
  if (CountAbove(*client, -1, &why) < kRecords)
    return state.SkipWithError(why.empty() ? "fewer than 100,000 records: run seed-parse-ranking"
                                           : why.c_str());
  std::vector<double> ms;
  std::size_t rows = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    client->Find(BackendQuery::Of("WorldRanking").OrderByDescending("Score").Limit(50),
                 [&](const std::vector<BackendObject>& found, const std::optional<BackendError>& e) {
                   if (e) why = e->message;
                   rows = found.size();
                 });
    Wait(*client);
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    if (!why.empty()) return state.SkipWithError(why.c_str());
  }
  state.counters["rows"] = static_cast<double>(rows);
  Report(state, ms);
}

BENCHMARK_CAPTURE(RankLookup, embedded, false)
    ->Arg(990'000)
    ->Arg(500'000)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TopFifty, embedded, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RankLookup, parse, true)->Arg(990'000)->Arg(500'000)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TopFifty, parse, true)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
