#pragma once
// The opener of headless runs and tests: remembers what it would have launched, launches nothing.

#include <mutex>
#include <string>
#include <vector>

#include "platform/browser/url_opener.h"

namespace platform::browser {

class RecordingOpener : public UrlOpener {
 public:
  explicit RecordingOpener(std::string program = "xdg-open") : UrlOpener(std::move(program)) {}

  // Every command line that Open would have started, oldest first.
  [[nodiscard]] std::vector<std::vector<std::string>> launches() const;

 protected:
  OpenResult Launch(const std::vector<std::string>& argv) override;

 private:
  mutable std::mutex mutex_;
  std::vector<std::vector<std::string>> launches_;
};

}  // namespace platform::browser
