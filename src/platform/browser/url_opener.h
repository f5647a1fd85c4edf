#pragma once
// Something that opens web addresses: the system browser (system_browser_opener.h) or, in headless
// runs and tests, a recorder of what would have been opened (recording_opener.h).

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::browser {

struct OpenResult {
  bool opened = false;  // handed to the opener program (which may still fail later, and logs so)
  std::string error;    // why not, when not
};

// The program and its arguments that open `url`: {program, url}. The address is one argument, whatever
// it holds; no shell ever sees it.
[[nodiscard]] std::vector<std::string> BrowserCommand(const std::string& program, std::string_view url);

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;

  // Checks the address (web_address.h) and launches the opener program for it. A refused address
  // never reaches Launch. Never blocks on the browser.
  OpenResult Open(std::string_view url);

  [[nodiscard]] const std::string& program() const { return program_; }

 protected:
  explicit UrlOpener(std::string program) : program_(std::move(program)) {}
  // Starts argv[0] with these arguments (built by BrowserCommand).
  virtual OpenResult Launch(const std::vector<std::string>& argv) = 0;

 private:
  std::string program_;
};

}  // namespace platform::browser
