#pragma once
// Opens web addresses in the desktop's browser through xdg-open (or another opener program).
//
// The program is found on PATH and started directly with an argument array (posix_spawnp), never
// through a shell; it gets /dev/null as input, default signal handling, and none of the game's open
// files beyond stdout and stderr. Open returns as soon as the program has started; a thread of its own
// waits for the program to end (so it leaves no zombie), logs a warning if it failed, and then calls
// `finished` with its wait status, if given. That thread outlives the opener when need be.

#include <functional>
#include <string>

#include "platform/browser/url_opener.h"

namespace platform::browser {

class SystemBrowserOpener : public UrlOpener {
 public:
  // Called on the waiting thread with the program's wait status (as waitpid reports it).
  using Finished = std::function<void(int waitStatus)>;

  explicit SystemBrowserOpener(std::string program = "xdg-open", Finished finished = {})
      : UrlOpener(std::move(program)), finished_(std::move(finished)) {}

 protected:
  OpenResult Launch(const std::vector<std::string>& argv) override;

 private:
  Finished finished_;
};

}  // namespace platform::browser
