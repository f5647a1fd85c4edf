#pragma once
// Keeping a save file that exists but could not be read, decrypted or parsed.
//
// Before its record starts fresh and the file is written anew, the damaged bytes are copied beside it
// as NAME.bad, so no player data is silently destroyed. An older NAME.bad is never overwritten: the
// copy then goes to NAME.bad.2, NAME.bad.3 and so on. Something that is not a file at all (a FIFO, a
// directory, a link to a device) is moved there instead (engine::KeepAside).

#include <optional>
#include <string>

namespace data {

// The path of the copy, or nothing (after a warning line) when it could not be made.
std::optional<std::string> KeepDamagedFile(const std::string& filePath);

}  // namespace data
