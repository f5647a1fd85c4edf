/*
 * Starts the opener program with posix_spawnp and watches it from a detached thread. Launch turns
 * the command into a null-terminated argument array, takes the child's signal and file settings
 * from SpawnSetup, and returns once the spawn has succeeded or failed. How the program ended is
 * known only to the thread, which uses Failure to word its warning.
 */
#include "platform/browser/system_browser_opener.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "engine/core/log.h"
#include "platform/browser/web_address.h"

namespace platform::browser {

namespace {

std::string Failure(int status, const std::string& program) {
  if (WIFSIGNALED(status)) return program + " was ended by signal " + std::to_string(WTERMSIG(status));
  const int code = WEXITSTATUS(status);
  // xdg-open's own exit codes.
  if (code == 3) return program + " found no browser to use (exit status 3)";
  if (code == 4) return program + " could not open it (exit status 4)";
  return program + " exited with status " + std::to_string(code);
}

// Spawn attributes and file actions, released on every path.
struct SpawnSetup {
  posix_spawnattr_t attributes;
  posix_spawn_file_actions_t actions;
  int error = 0;

  SpawnSetup() {
    posix_spawnattr_init(&attributes);
    posix_spawn_file_actions_init(&actions);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    // Each step runs only if the earlier ones succeeded, so error keeps the first failure and
    // Launch can stop before spawning.
    error = posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    // A blocked mask and ignored signals both survive exec, so the child would otherwise inherit
    // the game's.
    if (!error) error = posix_spawnattr_setsigmask(&attributes, &none);
    if (!error) error = posix_spawnattr_setsigdefault(&attributes, &all);
    if (!error) error = posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // Closes descriptors 3 and up in the child.
    if (!error) error = posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
  }
  ~SpawnSetup() {
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
  }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;
};

}  // namespace

OpenResult SystemBrowserOpener::Launch(const std::vector<std::string>& argv) {
  const std::string& program = argv.front();
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  // The pointers refer to argv's own strings, which outlive the spawn call; the cast only
  // satisfies its char* signature.
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);

  SpawnSetup setup;
  if (setup.error) return {false, "cannot prepare " + program + ": " + std::strerror(setup.error)};
  pid_t child = 0;
  // The error number is the return value here, not errno.
  const int error = posix_spawnp(&child, program.c_str(), &setup.actions, &setup.attributes, args.data(), environ);
  if (error == ENOENT)
    return {false, "no program " + QuotedAddress(program) +
                       " to open web addresses was found on PATH (install xdg-utils)"};
  if (error) return {false, "cannot start " + program + ": " + std::strerror(error)};

  // Everything is captured by value, because the thread may outlive both this call and the opener.
  std::thread([child, program, url = argv.back(), finished = finished_] {
    int status = 0;
    pid_t waited;
    do {
      waited = waitpid(child, &status, 0);
    } while (waited < 0 && errno == EINTR);
    if (waited < 0) return;  // someone else reaped it (SIGCHLD ignored): nothing to report
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
      engine::Log::Warning("The system browser did not open " + QuotedAddress(url) + ": " + Failure(status, program));
    if (finished) finished(status);
  }).detach();
  return {true, {}};
}

}  // namespace platform::browser
