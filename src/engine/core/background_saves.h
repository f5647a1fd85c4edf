#pragma once
// Saves that cost the main loop a few checks, not a flush to disk. SaveInBackground takes the room of a
// temporary file beside `path` at once (safe_files.h: StageFile, or room made ahead, below) and leaves
// the durable part — the flush, the rename over `path`, the folder's flush — to one writer thread,
// which does it for every save in the order they were made. So a kill at any moment leaves the old file or the new one whole,
// as a save on the main loop would, and a later save of the same file always wins.
//
// A save whose bytes are costly to make (an encryption) can leave that to the writer too: the caller
// gives their length and a function that makes them from a copy of the data, taken at the call so that
// later changes stay out of this save. The room is taken in the temporary file at once, so a full disk
// still fails on the caller; a failure to make the bytes (an exception) is given to `failed`, and the
// file keeps what it had.
//
// What can fail at once (something other than a file at `path`, no folder, no room) comes back as the
// error text; a failure of the durable part is given to `failed` on the writer thread. When many saves
// are already waiting for the disk (dozens), a new one waits for room first. Reading a file
// that may have a save pending: WaitForBackgroundSaves first. The main loop waits for them when the
// game quits (RunApp), and so does the end of the process.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace engine {

using SaveFailed = std::function<void(const std::string& reason)>;

using MakeBytes = std::function<std::string()>;

std::optional<std::string> SaveInBackground(const std::string& path, const std::string& bytes, SaveFailed failed);
std::optional<std::string> SaveInBackground(const std::string& path, std::size_t length, MakeBytes make,
                                            SaveFailed failed);

// The writer makes the room of each save's temporary file ahead, after the file's last save (and once
// asked, here), so that its next save's caller only checks and takes it: room made ahead is an unnamed
// file, which a kill or a quit leaves nowhere. Room a save cannot use (the folder gone, a lower file-size
// limit...) is given up, and the save makes its own file and fails as it would have.
void PrepareBackgroundSave(const std::string& path, std::size_t length);

// Returns once every save made before the call is on disk (or has failed).
void WaitForBackgroundSaves();

}  // namespace engine
