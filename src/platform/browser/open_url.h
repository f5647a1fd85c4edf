#pragma once
// The game's one way to open a web address: OpenUrl, through the opener installed for the process.
// The system browser by default; headless runs and tests install a RecordingOpener.

#include <memory>
#include <string_view>

#include "platform/browser/url_opener.h"

namespace platform::browser {

// Opens the address with the installed opener. A refused address or an opener that cannot start is
// logged as a warning and reported in the result; nothing is opened then.
OpenResult OpenUrl(std::string_view url);

// Makes `opener` the one OpenUrl uses and returns the one it replaces (null when OpenUrl has not
// been used yet and nothing was installed). Null puts the system browser back.
std::unique_ptr<UrlOpener> InstallUrlOpener(std::unique_ptr<UrlOpener> opener);

}  // namespace platform::browser
