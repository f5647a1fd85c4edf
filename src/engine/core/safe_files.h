#pragma once
// The files that hold player data (save files, stored settings, the log): read without blocking, and
// written so that a crash, a full disk or a second writer never leaves half a file.
//
// Reading opens without blocking and reads only a regular file (or a link to one). A FIFO, a device, a
// directory or a link to one of them is refused at once with a line naming what it is; nothing at the
// path ever hangs the game or feeds it without end.
//
// Writing goes to a temporary file of a name no other writer uses (NAME.tmp.PID.N, in the same
// folder), which is flushed and renamed over NAME. Whatever sat at NAME before is either still there
// whole or replaced whole.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The whole file, at most `maxBytes` of it; throws std::runtime_error with the reason otherwise
// (missing, not a regular file, too large, unreadable).
[[nodiscard]] std::string ReadRegularFile(const std::string& path, std::size_t maxBytes);

// Atomically replaces `path` with `bytes`. Returns an error text, or nothing on success.
std::optional<std::string> WriteFileAtomically(const std::string& path, const std::string& bytes);

// The two halves of WriteFileAtomically, for writers that leave the slow half to another thread
// (background_saves.h). StageFile writes the bytes to the temporary file and keeps it open;
// CommitStagedFile names it (room made ahead, below), flushes it, renames it over the path and, if asked,
// flushes the folder. Each
// returns an error text, or nothing on success; a failed half leaves no temporary file behind.
struct StagedFile {
  std::string path;
  std::string temp;
  int fd = -1;
  bool named = true;  // false: room made ahead (below), which takes the name `temp` when it is committed
};
std::optional<std::string> StageFile(const std::string& path, const std::string& bytes, StagedFile& staged);
std::optional<std::string> CommitStagedFile(const StagedFile& staged, bool flushFolder);

// StageFile for bytes made later: `size` bytes of room in the temporary file now, so that what can fail
// for want of room (a full disk, a quota, the file-size limit) fails now. FillStagedFile then writes the
// bytes over the room from the start (and cuts off any room left); DiscardStagedFile gives it up.
std::optional<std::string> StageRoom(const std::string& path, std::size_t size, StagedFile& staged);
std::optional<std::string> FillStagedFile(const StagedFile& staged, std::string_view bytes);
void DiscardStagedFile(const StagedFile& staged);

// Room made ahead of a save, so that the save's caller need not create its temporary file: an unnamed
// file (O_TMPFILE) in the folder of `path`, `size` bytes of zeros long, made by whoever has the time (the
// save writer's thread). Nothing when the file system cannot make or later name such a file or has no
// room; the save then stages its own file and meets that failure itself, so none is counted here.
struct SpareRoom {
  StagedFile file;  // named == false
  std::size_t size = 0;
  unsigned long long device = 0;  // the folder's file system: the room can take a name only there
};
[[nodiscard]] std::optional<SpareRoom> MakeSpareRoom(const std::string& path, std::size_t size);

// Takes the spare room for a save of `size` bytes, when the save would succeed in it as it would in a
// temporary file of its own: the folder is still there, on the same file system, open to writing, and
// the file-size limit allows `size` (room it lacks is added now, so a full disk still fails now). False
// when it would not, and the room is given up: the caller then stages a file of its own, which meets
// the failure with its usual error text.
[[nodiscard]] bool ClaimSpareRoom(SpareRoom& spare, std::size_t size, StagedFile& staged);
void DiscardSpareRoom(SpareRoom& spare);

// How many writes failed for want of room (a full disk, a quota, the file-size limit) since the start,
// from any thread: what the player is told about (scenes/save_problem_notice.h).
[[nodiscard]] unsigned WritesFailedForRoom();

// True when something other than a regular file (or a link to one) sits at `path`.
[[nodiscard]] bool IsSomethingElseThanAFile(const std::string& path);

// Keeps what sits at `path` beside it before it is replaced: a regular file is copied, anything else (a
// FIFO, a directory, a link to a device) is moved there whole, which also clears the path for the next
// write. The place is the first free one of NAME.bad, NAME.bad.2, NAME.bad.3 ...: an older copy is never
// overwritten. The path of the copy, or the reason it could not be made.
struct KeptAside {
  std::optional<std::string> copy;
  std::string error;  // set when there is no copy
};
[[nodiscard]] KeptAside KeepAside(const std::string& path);

}  // namespace engine
