#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <set>

#include "engine/core/background_saves.h"
#include "engine/core/random.h"
#include "engine/core/settings.h"
#include "engine_fixture.h"

TEST_F(EngineTest, RandomRangeIsHalfOpenAndReplaysFromASeed) {
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) seen.insert(engine::Random::Range(-1, 2));
  EXPECT_EQ(seen, (std::set<int>{-1, 0, 1}));
  EXPECT_EQ(engine::Random::Range(5, 5), 5);

  auto draw = [] {
    std::vector<int> v;
    for (int i = 0; i < 10; ++i) v.push_back(engine::Random::Range(0, 1000));
    return v;
  };
  engine::Random::Seed(7);
  const auto first = draw();
  engine::Random::Seed(7);
  EXPECT_EQ(draw(), first);
}

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    dir = std::filesystem::temp_directory_path() /
          ("rr-settings-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    file = (dir / "settings.json").string();
  }
  void TearDown() override {
    engine::Settings::Close();
    engine::WaitForBackgroundSaves();
    std::filesystem::remove_all(dir);
  }
  std::filesystem::path dir;
  std::string file;
};

TEST_F(SettingsTest, ValuesSurviveAReopenAndLeaveNoTemporaryFile) {
  engine::Settings::Open(file);
  engine::Settings::SetString("_user_name_", "月の兎");
  engine::Settings::SetInt("PreviousRank", -3);
  engine::Settings::Open(file);
  EXPECT_EQ(engine::Settings::GetString("_user_name_"), "月の兎");
  EXPECT_EQ(engine::Settings::GetInt("PreviousRank"), -3);
  EXPECT_EQ(engine::Settings::GetInt("missing", 42), 42);
  EXPECT_EQ(engine::Settings::GetInt("_user_name_", 9), 9);  // wrong kind reads as the fallback
  engine::Settings::DeleteKey("PreviousRank");
  EXPECT_FALSE(engine::Settings::HasKey("PreviousRank"));
  engine::WaitForBackgroundSaves();
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    EXPECT_TRUE(entry.path().filename() == "settings.json" || entry.path().filename() == "settings.json.good")
        << "no temporary file is left: " << entry.path();
}

// A change costs the frame no flush to disk: the file and its copy reach the disk on the save writer's
// thread, behind the saves queued before them and in their order.
TEST_F(SettingsTest, AChangeReachesTheDiskOnTheSaveWriterInTheOrderOfSaves) {
  engine::Settings::Open(file);
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  const std::string other = (dir / "other.bin").string();
  ASSERT_FALSE(engine::SaveInBackground(other, 4, [released] {
    released.wait();
    return std::string("held");
  }, nullptr));
  engine::Settings::SetString("_user_name_", "Aldrin");
  EXPECT_FALSE(std::filesystem::exists(file)) << "the settings waited behind the save queued first";
  EXPECT_FALSE(std::filesystem::exists(file + ".good"));
  release.set_value();
  engine::WaitForBackgroundSaves();
  EXPECT_NE(engine::ReadRegularFile(file, 4096).find("Aldrin"), std::string::npos);
  EXPECT_NE(engine::ReadRegularFile(file + ".good", 4096).find("Aldrin"), std::string::npos);
  engine::Settings::Close();
  engine::Settings::Open(file);
  EXPECT_EQ(engine::Settings::GetString("_user_name_"), "Aldrin");
}

// Before, a damaged file dropped every setting, the online identity and the ranking record's id with
// it, and a folder in its place was claimed to be kept as a .bad copy that was never made.
TEST_F(SettingsTest, ADamagedFileIsKeptAsideAndTheLastGoodCopyTakesItsPlace) {
  const std::pair<const char*, std::function<void()>> damages[] = {
      {"not JSON", [&] { std::ofstream(file) << "{\"_user_name_\": \"half"; }},
      {"an array", [&] { std::ofstream(file) << "[1, 2]"; }},
      {"bad UTF-8", [&] { std::ofstream(file) << "{\"_user_name_\": \"\xC3\x28\"}"; }},
      {"a folder", [&] {
         std::filesystem::remove(file);
         std::filesystem::create_directories(file + "/inside");
       }},
  };
  for (const auto& [what, damage] : damages) {
    SCOPED_TRACE(what);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    engine::Settings::Open(file);
    engine::Settings::SetString("_ranking_id_", "r8Kq2");
    engine::Settings::SetString("_anonymous_id_", "2f0c-secret");
    engine::WaitForBackgroundSaves();  // the damage comes after the saves reached the disk
    damage();
    engine::Log::ClearCaptured();
    engine::Settings::Open(file);
    EXPECT_EQ(engine::Settings::GetString("_ranking_id_"), "r8Kq2");
    EXPECT_EQ(engine::Settings::GetString("_anonymous_id_"), "2f0c-secret");
    EXPECT_TRUE(engine::Log::Contains("the last good copy"));
    EXPECT_TRUE(std::filesystem::exists(file + ".bad")) << "the damaged file is kept";
    EXPECT_TRUE(engine::Log::Contains("kept as " + file + ".bad"));

    // Both damaged: defaults, and the second damaged file is kept beside the first.
    engine::Settings::Save();
    engine::WaitForBackgroundSaves();
    damage();
    std::ofstream(file + ".good") << "garbage";
    engine::Log::ClearCaptured();
    engine::Settings::Open(file);
    EXPECT_FALSE(engine::Settings::HasKey("_ranking_id_"));
    EXPECT_TRUE(std::filesystem::exists(file + ".bad.2"));
    EXPECT_TRUE(engine::Log::Contains("start empty"));
  }
}

// Something that cannot be kept aside is not claimed to be.
TEST_F(SettingsTest, ACopyThatCouldNotBeMadeIsNotClaimed) {
  std::ofstream(file) << "damaged";
  for (int n = 0; n < 1000; ++n)
    std::ofstream(file + (n == 0 ? std::string(".bad") : ".bad." + std::to_string(n + 1))) << "";
  engine::Log::ClearCaptured();
  engine::Settings::Open(file);
  EXPECT_FALSE(engine::Log::Contains("kept as"));
  EXPECT_TRUE(engine::Log::Contains("could not be kept"));
}

// Before, a FIFO in place of the settings file or the log blocked the start for ever.
TEST_F(SettingsTest, ASettingsFileOrLogThatIsNotAFileNeitherBlocksNorIsRead) {
  ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
  engine::Settings::Open(file);
  EXPECT_FALSE(engine::Settings::HasKey("_user_name_"));
  EXPECT_TRUE(engine::Log::Contains("not a regular file"));
  engine::Settings::SetString("_user_name_", "ok");
  engine::Settings::Open(file);
  EXPECT_EQ(engine::Settings::GetString("_user_name_"), "ok") << "the FIFO was replaced by a real file";

  const std::string log = (dir / "log.txt").string();
  ASSERT_EQ(::mkfifo(log.c_str(), 0600), 0);
  EXPECT_FALSE(engine::Log::OpenFile(log));
  engine::Log::CloseFile();
}

TEST_F(SettingsTest, AnUnwritableFolderIsAWarningAndValuesStayInMemory) {
  engine::Settings::Open((dir / "no-such-folder" / "settings.json").string());
  engine::Log::ClearCaptured();
  engine::Settings::SetInt("x", 1);
  EXPECT_EQ(engine::Settings::GetInt("x"), 1);
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning), 1);
}

#include "engine/core/config.h"

TEST_F(SettingsTest, ConfigMergesTheDataFolderOverrideAndNamesBadKeys) {
  const std::string defaults = (dir / "defaults.json").string();
  const std::string user = (dir / "config.json").string();
  std::ofstream(defaults) << R"({"save": {"password": "tulipbed"}, "ads": {"latency": 1.5, "fill": 1}})";
  std::ofstream(user) << R"({"ads": {"latency": 0}})";
  engine::Config::Load(defaults, user);
  EXPECT_EQ(engine::Config::String("save.password"), "tulipbed");
  EXPECT_EQ(engine::Config::Number("ads.latency"), 0.0);
  EXPECT_EQ(engine::Config::Int("ads.fill"), 1);
  engine::Config::Override("backend.url", "http://127.0.0.1:1337/parse");
  EXPECT_EQ(engine::Config::String("backend.url"), "http://127.0.0.1:1337/parse");
  EXPECT_THROW((void)engine::Config::Int("save.password"), engine::ConfigError);
  EXPECT_THROW((void)engine::Config::String("save.nothing"), engine::ConfigError);

  std::ofstream(user) << "{ not json";
  EXPECT_THROW(engine::Config::Load(defaults, user), engine::ConfigError);
  EXPECT_THROW(engine::Config::Load((dir / "missing.json").string()), engine::ConfigError);
}

namespace {

// Two services where the second is made by the first's constructor and each looks the other up when it
// goes: what they find tells which of them are still there.
struct Sightings {
  bool firstSawSecond = true;
  bool secondSawFirst = false;
};
Sightings* g_sightings = nullptr;

class GoesLast;
class GoesFirst final : public engine::EngineService {
 public:
  explicit GoesFirst(engine::Engine& e) : engine_(e) {}
  ~GoesFirst() override;
  engine::Engine& engine_;
};
class GoesLast final : public engine::EngineService {
 public:
  explicit GoesLast(engine::Engine& e) : engine_(e) { (void)engine_.Service<GoesFirst>(); }
  ~GoesLast() override { g_sightings->secondSawFirst = engine_.FindService<GoesFirst>() != nullptr; }
  engine::Engine& engine_;
};
GoesFirst::~GoesFirst() { g_sightings->firstSawSecond = engine_.FindService<GoesLast>() != nullptr; }

}  // namespace

TEST(EngineServices, OneOfEachKindPerEngineAndNoneFoundOnceGone) {
  for (int round = 0; round < 2; ++round) {  // the second engine starts without the first one's services
    Sightings seen;
    g_sightings = &seen;
    {
      engine::Engine e;
      EXPECT_EQ(e.FindService<GoesLast>(), nullptr);
      EXPECT_EQ(e.FindService<GoesFirst>(), nullptr);
      GoesLast& last = e.Service<GoesLast>();
      EXPECT_EQ(&e.Service<GoesLast>(), &last);
      EXPECT_EQ(e.FindService<GoesLast>(), &last);
      ASSERT_NE(e.FindService<GoesFirst>(), nullptr);
      EXPECT_EQ(e.FindService<GoesFirst>(), &e.Service<GoesFirst>());
      EXPECT_EQ(&last.engine_, &e);
    }
    EXPECT_TRUE(seen.secondSawFirst);   // the later one goes first, the earlier is still there
    EXPECT_FALSE(seen.firstSawSecond);  // and is not found afterwards
  }
  g_sightings = nullptr;
}
