/*
 * Logs and stores each command line given to Launch and reports success; a mutex guards the list,
 * and launches() returns a copy that later launches cannot change.
 */
#include "platform/browser/recording_opener.h"

#include "engine/core/log.h"
#include "platform/browser/web_address.h"

namespace platform::browser {

std::vector<std::vector<std::string>> RecordingOpener::launches() const {
  std::lock_guard lock(mutex_);
  return launches_;
}

OpenResult RecordingOpener::Launch(const std::vector<std::string>& argv) {
  engine::Log::Info("Would open the web address " + QuotedAddress(argv.back()) + " in the system browser");
  std::lock_guard lock(mutex_);
  launches_.push_back(argv);
  return {true, {}};
}

}  // namespace platform::browser
