#pragma once
// What the present window's button does with the typed code (PresentDone of the lobby controller):
//
//   1. code = the typed text, lower-cased; log "EnterCode;" followed by the code's digest (never the
//      text: a valid code is a secret, and the log is a file of the game's folder)
//   2. look the code up by exact match; log "CodeNo;" followed by its number, 0 for none
//   3. none: "Code not found"; used before: "The code you have already entered"; nothing changes
//   4. otherwise record the number as used (AddDoneCode saves the settings record), grant the row's
//      gems, then its coins, say the row's message, and save the stars record.
//
// Messages go to `bottomMessage` (the lobby's message strip). The window stays open for another code.

#include <functional>
#include <string>
#include <string_view>

#include "lobby/present_codes.h"

namespace data {
class DataManeger;
}

namespace lobby {

// Returns the number of the code redeemed now, or 0 when nothing was granted. `code` receives the
// lower-cased text.
int RedeemPresentCode(std::string_view typed, const PresentCodeTable& codes, data::DataManeger& store,
                      const std::function<void(std::string)>& bottomMessage, std::string& code);

}  // namespace lobby
