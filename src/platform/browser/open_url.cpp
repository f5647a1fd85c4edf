/*
 * Sends web addresses through one process-wide opener, created as the system browser on first use
 * unless InstallUrlOpener has put another in place.
 */
#include "platform/browser/open_url.h"

#include <mutex>

#include "engine/core/log.h"
#include "platform/browser/system_browser_opener.h"
#include "platform/browser/web_address.h"

namespace platform::browser {

namespace {

std::mutex& InstalledMutex() {
  static std::mutex mutex;
  return mutex;
}
std::unique_ptr<UrlOpener>& Installed() {
  static std::unique_ptr<UrlOpener> installed;
  return installed;
}

}  // namespace

OpenResult OpenUrl(std::string_view url) {
  OpenResult result;
  {
    std::lock_guard lock(InstalledMutex());
    if (!Installed()) Installed() = std::make_unique<SystemBrowserOpener>();
    // The lock is held during Open, so a concurrent InstallUrlOpener cannot hand this opener back,
    // and have it destroyed, while it is working.
    result = Installed()->Open(url);
  }
  if (!result.opened) engine::Log::Warning("Cannot open the web address: " + result.error);
  return result;
}

std::unique_ptr<UrlOpener> InstallUrlOpener(std::unique_ptr<UrlOpener> opener) {
  std::lock_guard lock(InstalledMutex());
  std::swap(Installed(), opener);
  return opener;
}

}  // namespace platform::browser
