// Opening web addresses: the command built, the recorder, the system opener and OpenUrl.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <string>

#include "engine/core/log.h"
#include "platform/browser/open_url.h"
#include "platform/browser/recording_opener.h"
#include "platform/browser/system_browser_opener.h"

namespace platform::browser {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
namespace fs = std::filesystem;

// Legal in a URL, and every one of them means something to a shell.
constexpr const char* kShellyUrl = "https://example.com/a?x=1&y=$(touch%20/tmp/pwned);z='*'#!";

// The command is a list of arguments and not a line of text, so the address needs no quoting and
// must come out unchanged.
TEST(BrowserCommand, TheAddressIsOneArgumentWhateverItHolds) {
  EXPECT_THAT(BrowserCommand("xdg-open", kShellyUrl), ElementsAre("xdg-open", kShellyUrl));
}

TEST(RecordingOpener, AcceptedAddressesAreRecordedAsTheCommandAndRefusedOnesNeverReachIt) {
  engine::Log::SetEcho(false);
  RecordingOpener opener;
  for (const char* refused : {"javascript:alert(1)", "file:///etc/passwd", "https://a.com/ b", "https://a.com/\nb"}) {
    const OpenResult result = opener.Open(refused);
    EXPECT_FALSE(result.opened) << refused;
    EXPECT_THAT(result.error, HasSubstr("refused"));
    // The last address holds a raw line feed; the message must not repeat it as it is, or one log
    // entry would spread over two lines.
    EXPECT_THAT(result.error, ::testing::Not(HasSubstr("\n")));
  }
  EXPECT_TRUE(opener.Open("https://example.com/").opened);
  EXPECT_TRUE(opener.Open(kShellyUrl).opened);
  // ElementsAre wants exactly these two launches in this order, which also proves that the four
  // refused addresses left no trace.
  EXPECT_THAT(opener.launches(), ElementsAre(ElementsAre("xdg-open", "https://example.com/"),
                                             ElementsAre("xdg-open", kShellyUrl)));
}

TEST(OpenUrl, GoesThroughTheInstalledOpenerAndLogsARefusal) {
  engine::Log::SetEcho(false);
  // Lines captured by earlier tests could satisfy the Contains() check below, so they are cleared
  // first.
  engine::Log::ClearCaptured();
  auto recorder = std::make_unique<RecordingOpener>();
  // Moving the unique_ptr hands over ownership but leaves the object where it is, so this
  // reference stays good while the recorder is installed. It is not used after the previous opener
  // is put back.
  RecordingOpener& recorded = *recorder;
  auto previous = InstallUrlOpener(std::move(recorder));

  EXPECT_TRUE(OpenUrl("https://example.com/regolith").opened);
  const OpenResult refused = OpenUrl("javascript:alert(1)");
  EXPECT_FALSE(refused.opened);
  EXPECT_TRUE(engine::Log::Contains("Cannot open the web address"));
  EXPECT_THAT(recorded.launches(), ElementsAre(ElementsAre("xdg-open", "https://example.com/regolith")));

  InstallUrlOpener(std::move(previous));
}

// The message has to name both the program that could not be started and the package that provides
// it.
TEST(SystemBrowserOpener, AMissingOpenerProgramIsAClearError) {
  SystemBrowserOpener opener("/nonexistent/xdg-open");
  const OpenResult result = opener.Open("https://example.com/");
  EXPECT_FALSE(result.opened);
  EXPECT_THAT(result.error, HasSubstr("/nonexistent/xdg-open"));
  EXPECT_THAT(result.error, HasSubstr("xdg-utils"));
}

// A stand-in for xdg-open that writes down the arguments it was given, one per line after their count.
class FakeOpenerProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id in the name keeps test processes running at the same time out of each other's
    // folder.
    dir = fs::temp_directory_path() / ("rr-browser-test-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    program = dir / "fake-xdg-open";
    // The script writes to a temporary name and renames it at the end, so "args" is either absent
    // or complete. Its exit code comes from FAKE_EXIT, or is 0 when that is unset. The stream is a
    // temporary, closed at the end of this statement; Linux refuses to execute a file that is
    // still open for writing.
    std::ofstream(program) << "#!/bin/sh\n"
                              "out='"
                           << (dir / "args").string()
                           << "'\n"
                              "printf '%s\\n' \"$#\" > \"$out.tmp\"\n"
                              "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$out.tmp\"; done\n"
                              "mv \"$out.tmp\" \"$out\"\n"
                              "exit \"${FAKE_EXIT:-0}\"\n";
    fs::permissions(program, fs::perms::owner_all);
  }
  void TearDown() override { fs::remove_all(dir); }

  // Gives an empty text when the program has not written its file.
  [[nodiscard]] std::string Args() const {
    std::ifstream in(dir / "args");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  fs::path dir;
  fs::path program;
};

// The address uses $IFS where a shell command would have a space, because a raw space would get
// the address refused before the program started.
TEST_F(FakeOpenerProgram, TheProgramGetsTheAddressAsOneArgumentAndIsReaped) {
  // Declared before the opener, whose callback holds a reference to it.
  std::promise<int> finished;
  SystemBrowserOpener opener(program.string(), [&finished](int status) { finished.set_value(status); });
  // Through a shell this would run touch on a file of our folder.
  const std::string url = "https://example.com/a?x=1&y=$(touch$IFS" + (dir / "pwned").string() + ");z='*'#!";
  const OpenResult result = opener.Open(url);
  ASSERT_TRUE(result.opened) << result.error;

  auto done = finished.get_future();
  // The time limit turns a child that is never reaped into a failure instead of a test that hangs.
  ASSERT_EQ(done.wait_for(std::chrono::seconds(30)), std::future_status::ready);
  const int status = done.get();  // reported by waitpid: the child is reaped
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // The leading 1 is the argument count: a split address would give a higher number and more
  // lines.
  EXPECT_EQ(Args(), "1\n" + url + "\n");
  EXPECT_FALSE(fs::exists(dir / "pwned"));
}

TEST_F(FakeOpenerProgram, AnOpenerThatFailsLaterIsLogged) {
  engine::Log::SetEcho(false);
  engine::Log::ClearCaptured();
  ::setenv("FAKE_EXIT", "3", 1);
  std::promise<int> finished;
  SystemBrowserOpener opener(program.string(), [&finished](int status) { finished.set_value(status); });
  // Opening succeeds because the program did start; its exit code 3 comes later, through the
  // callback. FAKE_EXIT is set before this call, since a child gets its environment when it
  // starts.
  ASSERT_TRUE(opener.Open("https://example.com/").opened);
  auto done = finished.get_future();
  ASSERT_EQ(done.wait_for(std::chrono::seconds(30)), std::future_status::ready);
  ::unsetenv("FAKE_EXIT");
  EXPECT_EQ(WEXITSTATUS(done.get()), 3);
  // This check follows the callback directly, so the opener has to log the failure before it calls
  // back.
  EXPECT_TRUE(engine::Log::Contains("found no browser"));
}

}  // namespace
}  // namespace platform::browser
