#include "files/FileLock.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "files/SafeWrite.h"

namespace kel {

std::string FileLock::LockFileOf(const std::string& file) {
    const std::filesystem::path p(file);
    return (p.parent_path() / ("." + p.filename().string() + ".lock")).string();
}

std::string FileLock::TargetOf(const std::string& file) {
    std::string error;
    const std::string target = WriteTarget(file, error);
    if (target.empty()) return {};
    std::error_code ec;
    const std::filesystem::path plain = std::filesystem::weakly_canonical(target, ec);
    return ec ? target : plain.string();
}

FileLock::FileLock(const std::string& file, std::chrono::milliseconds wait) {
    TargetFile = TargetOf(file);
    if (TargetFile.empty()) {
        Error = "its symbolic links go round in circles";
        return;
    }
    LockPath = LockFileOf(TargetFile);
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (true) {
        const int fd = ::open(LockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0) {
            std::string why = std::strerror(errno);
            if (!why.empty() && why[0] >= 'A' && why[0] <= 'Z') why[0] = static_cast<char>(why[0] - 'A' + 'a');
            Error = "its lock file cannot be made (" + why + ")";
            return;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            // The lock file may have been removed by the holder we waited for; a lock on
            // a removed file guards nothing, so try again with the file of that name.
            struct stat held {}, named {};
            if (::fstat(fd, &held) == 0 && ::stat(LockPath.c_str(), &named) == 0 &&
                held.st_dev == named.st_dev && held.st_ino == named.st_ino) {
                Fd = fd;
                return;
            }
            ::close(fd);
            continue;
        }
        const int err = errno;
        if (err != EWOULDBLOCK && err != EINTR) {
            // A file system without locks: writing stays possible, unguarded.
            Fd = fd;
            return;
        }
        ::close(fd);
        if (std::chrono::steady_clock::now() >= deadline) {
            Error = "another Kelmora or kelmora-cli is writing to it; try again when it has finished";
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

FileLock::~FileLock() {
    if (Fd < 0) return;
    ::unlink(LockPath.c_str());  // still held: nobody can take the old file meanwhile
    ::close(Fd);
}

} // namespace kel
