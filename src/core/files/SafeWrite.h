#pragma once
// The one way Kelmora writes a file (puzzle book, puzzle files, PDF output), so that
// writing never risks what is stored:
//   1. a symbolic link is followed, so the file it names is replaced, not the link;
//   2. the new content goes to a temporary file in the same folder, named
//      ".<name>.<process id>-<random>.kelmora-tmp" so it can be recognised;
//   3. it is written whole, flushed to disk (fsync) and given the old file's permissions;
//   4. it is renamed over the target, and the folder is flushed so the rename lasts.
// Any failure removes the temporary file and leaves the target as it was. Before
// writing, temporary files of ours that an interrupted write left in the folder are
// removed (see RemoveStaleTempFiles).

#include <chrono>
#include <string>
#include <string_view>

namespace kel {

struct FileWriteResult {
    enum class Status {
        Written,  // the file holds the new content
        Refused,  // nothing was tried: the target is a folder, a device, read-only, ...
        Failed,   // the write was tried and failed; the target is as it was
    };
    Status State = Status::Failed;
    // Why, without the path: "the file is read-only", "no space left on device".
    std::string Error;
    bool Ok() const { return State == Status::Written; }
};

inline constexpr std::string_view TempFileSuffix = ".kelmora-tmp";

// The file a write to path replaces: path itself, or the file its symbolic link(s)
// name (relative links taken from the link's folder). Empty, with error set, when
// the links go round in circles.
std::string WriteTarget(const std::string& path, std::string& error);

// Refused before anything is tried: no path, links that go round in circles, a folder or
// a device, a file marked read-only or one this user may not write, a missing folder or one
// where this user may not make files.
FileWriteResult WriteFileSafely(const std::string& path, std::string_view content);

// Why WriteFileSafely would refuse path before trying ("" when it would try), so that work
// whose result is to be written can be refused before it is done.
std::string WriteRefusalOf(const std::string& path);

// True when name has the form of our temporary files; pid receives the process id in it.
bool IsOurTempFileName(std::string_view name, long& pid);

// Removes the temporary files of ours in folder that no write is busy with: those of a
// process that no longer runs on this machine, and those untouched for longer than
// olderThan. Only regular files owned by the current user are touched. Returns the
// number removed.
int RemoveStaleTempFiles(const std::string& folder,
                         std::chrono::seconds olderThan = std::chrono::hours(1));

} // namespace kel
