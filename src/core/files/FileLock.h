#pragma once
// An exclusive lock that writers of one file take around a read-modify-write, so that two
// programs (two games, a game and kelmora-cli) never store over each other's changes.
// The lock is the kernel's flock on a lock file beside the file, ".<name>.lock"; the
// kernel drops it when its holder ends, even by a crash, so a stale lock file never
// blocks anyone. The holder removes the lock file when it lets go.

#include <chrono>
#include <string>

namespace kel {

class FileLock {
public:
    // Waits up to wait for the lock of file (symbolic links followed). Held() tells the
    // outcome; Error says why the lock could not be had.
    FileLock(const std::string& file, std::chrono::milliseconds wait);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool Held() const { return Fd >= 0; }
    // The file the lock guards: links followed, the path made absolute and plain.
    const std::string& Target() const { return TargetFile; }
    std::string Error;

    // The file a lock taken on file guards (as Target() would be); "" when its links go
    // round in circles.
    static std::string TargetOf(const std::string& file);
    // The name of the lock file of a (resolved) file.
    static std::string LockFileOf(const std::string& file);

private:
    int Fd = -1;
    std::string TargetFile;
    std::string LockPath;
};

} // namespace kel
