// The kill campaign: the profile store saving without pause (rr_save_storm) is killed at random
// moments, two hundred times over one data folder. After every kill each save file must decrypt with
// an independent reader, the openssl command line, and nothing may go backwards: the coins on disk are
// at least what the store last said it had saved, and at least what the previous kill left.

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "save_file_layout.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// One run of the storm, read line by line from its standard output.
class Storm {
 public:
  explicit Storm(const fs::path& folder) {
    int out[2];
    EXPECT_EQ(::pipe(out), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const std::string path = RR_SAVE_STORM, dir = folder.string();
    char* argv[] = {const_cast<char*>(path.c_str()), const_cast<char*>(dir.c_str()), nullptr};
    EXPECT_EQ(::posix_spawn(&pid_, path.c_str(), &actions, nullptr, argv, environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    lines_ = ::fdopen(out[0], "r");
  }
  ~Storm() {
    if (lines_) std::fclose(lines_);
  }
  // The next "WORD N" line; false at the end of the output.
  bool Next(std::string& word, long long& n) {
    char buffer[128];
    if (!std::fgets(buffer, sizeof buffer, lines_)) return false;
    char w[32] = {};
    if (std::sscanf(buffer, "%31s %lld", w, &n) != 2) return false;
    word = w;
    return true;
  }
  void Kill() {
    ::kill(pid_, SIGKILL);
    int status = 0;
    ::waitpid(pid_, &status, 0);
  }

 private:
  pid_t pid_ = -1;
  std::FILE* lines_ = nullptr;
};

class KillCampaign : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("rr-kill-" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    work_ = folder_.string() + "-openssl";
    fs::create_directories(work_);
    std::ofstream(work_ / "password") << "tulipbed";
    ASSERT_EQ(Run("openssl dgst -md5 -r -out '" + (work_ / "digest").string() + "' '" +
                  (work_ / "password").string() + "'"), 0);
    key_ = ReadAll(work_ / "digest").substr(0, 32);
  }
  void TearDown() override {
    fs::remove_all(folder_);
    fs::remove_all(work_);
  }
  static int Run(const std::string& command) { return std::system((command + " 2>/dev/null").c_str()); }

  // The XML document of a save file, decrypted by openssl alone; empty if it would not decrypt.
  std::string Decrypt(const char* name) {
    const auto base64 = test_support::Base64OfSaveFile(ReadAll(folder_ / name));
    if (!base64) return {};
    std::ofstream(work_ / "base64", std::ios::binary) << *base64;
    const std::string plain = (work_ / "plain").string();
    fs::remove(plain);
    if (Run("openssl enc -d -des-ede-cbc -a -A -K " + key_ + " -iv " + key_.substr(0, 16) + " -in '" +
            (work_ / "base64").string() + "' -out '" + plain + "'") != 0)
      return {};
    return ReadAll(plain);
  }
  static long long Field(const std::string& xml, const std::string& element) {
    std::smatch m;
    const std::regex pattern("<" + element + ">(-?\\d+)</" + element + ">");
    return std::regex_search(xml, m, pattern) ? std::stoll(m[1]) : -1;
  }
  [[nodiscard]] int LeftoverTemporaryFiles() const {
    int n = 0;
    for (const auto& entry : fs::directory_iterator(folder_))
      n += entry.path().filename().string().find(".tmp.") != std::string::npos;
    return n;
  }

  fs::path folder_, work_;
  std::string key_;
};

TEST_F(KillCampaign, TwoHundredKillsWhileSavingLeaveEveryFileWholeAndNothingGoesBackwards) {
  constexpr int kKills = 200;
  std::mt19937 random(20261224);
  std::uniform_int_distribution<int> delayMicroseconds(0, 12000);
  long long lastOnDisk = 0, lastBest = 0;
  int killedMidWrite = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    long long acknowledged = 0;
    {
      Storm storm(folder_);
      std::string word;
      long long n = 0;
      ASSERT_TRUE(storm.Next(word, n)) << "the storm did not start";
      ASSERT_EQ(word, "loaded");
      EXPECT_GE(n, lastOnDisk) << "the store loaded less than the files held";
      // Wait for the first round on disk, so that a loaded machine cannot make the kills land before any
      // save began; from here on the kill lands somewhere in a round of four saves and a stored setting.
      ASSERT_TRUE(storm.Next(word, n)) << "the storm stopped before saving";
      ASSERT_EQ(word, "saved");
      acknowledged = n;
      std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
      storm.Kill();
      while (storm.Next(word, n))
        if (word == "saved") acknowledged = std::max(acknowledged, n);
    }
    killedMidWrite += LeftoverTemporaryFiles() > 0;

    const std::string stars = Decrypt("SaveDataS.bin");
    ASSERT_NE(stars.find("<SaveData_Stars"), std::string::npos) << "the stars file would not decrypt";
    for (const char* name : {"SaveDataI.bin", "SaveDataSc.bin", "SaveDataSe.bin"}) {
      if (fs::exists(folder_ / name)) {
        ASSERT_NE(Decrypt(name).find("<SaveData_"), std::string::npos) << name << " would not decrypt";
      }
    }
    const long long coins = Field(stars, "Gold");
    EXPECT_GE(coins, acknowledged) << "a save the store had finished is lost";
    EXPECT_GE(coins, lastOnDisk) << "the coins went backwards";
    if (fs::exists(folder_ / "SaveDataSc.bin")) {
      const long long best = Field(Decrypt("SaveDataSc.bin"), "HighScore");
      EXPECT_GE(best, acknowledged) << "a best score the store had saved is lost";
      EXPECT_GE(best, lastBest) << "the best score went backwards";
      lastBest = best;
    }
    if (fs::exists(folder_ / "settings.json")) {
      const auto settings = nlohmann::json::parse(ReadAll(folder_ / "settings.json"), nullptr, false);
      ASSERT_TRUE(settings.is_object()) << "settings.json is not whole";
      EXPECT_GE(settings.value("storm", 0LL), acknowledged) << "a stored setting went backwards";
    }
    for (const auto& entry : fs::directory_iterator(folder_))
      ASSERT_EQ(entry.path().string().find(".bad"), std::string::npos) << "a file was taken for damaged";
    lastOnDisk = coins;
  }
  EXPECT_GT(lastOnDisk, kKills / 2) << "the storm saved too little to have been killed while saving";

  Storm last(folder_);  // a start after the last kill clears what unfinished saves left
  std::string word;
  long long n = 0;
  ASSERT_TRUE(last.Next(word, n));
  last.Kill();
  std::printf("kill campaign: %d kills, %d of them in the middle of a write; %lld rounds saved\n", kKills,
              killedMidWrite, lastOnDisk);
  EXPECT_GT(killedMidWrite, 0) << "no kill landed in the middle of a write";
}

}  // namespace
