/*
 * Replaces a file's content by way of a temporary file and a rename. PlanWrite makes the checks
 * and resolves the target; WriteRefusalOf stops there, while WriteFileSafely goes on to clear old
 * leftovers, write, flush and rename, in that order. TempNameFor and IsOurTempFileName are two
 * sides of one name format and have to change together, or leftovers are no longer recognised.
 * Errors travel as FileWriteResult values, with the system's reason taken from errno right after
 * the failing call.
 */
#include "files/SafeWrite.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>
#include <system_error>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace kel {

namespace fs = std::filesystem;

namespace {

// The system's reason, starting in lower case: "no space left on device".
std::string SystemReason(int err) {
    std::string text = std::strerror(err);
    if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z') text[0] = static_cast<char>(text[0] - 'A' + 'a');
    return text;
}

std::string Reason(const char* what, int err) { return std::string(what) + " (" + SystemReason(err) + ")"; }

FileWriteResult Refused(std::string why) { return {FileWriteResult::Status::Refused, std::move(why)}; }
FileWriteResult Failed(std::string why) { return {FileWriteResult::Status::Failed, std::move(why)}; }

// A fresh name for the temporary file of target: the target's name (cut short so the
// whole name stays within the file system's limit), our process id and six random letters.
std::string TempNameFor(const fs::path& target) {
    // The array ends in a zero byte, so the index below is taken modulo sizeof letters - 1, which
    // is 62.
    static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device seed;
    std::mt19937 gen(seed());
    std::string random;
    for (int i = 0; i < 6; ++i) random += letters[gen() % (sizeof letters - 1)];
    std::string name = target.filename().string();
    // The other parts add at most 31 bytes: two dots, up to ten digits, a dash, six letters and
    // the 12-byte suffix. The name thus stays within 211 bytes, below the common limit of 255.
    if (name.size() > 180) name.resize(180);
    return "." + name + "." + std::to_string(::getpid()) + "-" + random + std::string(TempFileSuffix);
}

bool ProcessRuns(long pid) {
    // To kill, zero and negative numbers mean process groups, so they must not get that far.
    if (pid <= 0) return false;
    if (pid == static_cast<long>(::getpid())) return true;
    // Signal 0 delivers nothing and only tests for the process. EPERM means that it exists but
    // belongs to someone else.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

// write may take only part of the data, so the loop moves on by what was taken until nothing is
// left. On false, err holds the reason; on true it is left alone.
bool WriteAll(int fd, std::string_view content, int& err) {
    const char* p = content.data();
    std::size_t left = content.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write of zero bytes sets no errno, so EIO stands for it; going round again could
            // loop forever.
            err = n < 0 ? errno : EIO;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

std::string WriteTarget(const std::string& path, std::string& error) {
    fs::path p(path);
    // The count is what ends a ring of links. A chain of 39 links still resolves; one of 40 is
    // given up like a ring.
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        // A path that does not exist is no link either, so a link to a missing file yields the
        // name of the file to be made.
        if (!fs::is_symlink(fs::symlink_status(p, ec))) return p.string();
        const fs::path to = fs::read_symlink(p, ec);
        if (ec) return p.string();
        // A relative link counts from its own folder: "/a/link" naming "../b/f" gives "/a/../b/f".
        p = to.is_absolute() ? to : p.parent_path() / to;
    }
    error = "its symbolic links go round in circles";
    return {};
}

bool IsOurTempFileName(std::string_view name, long& pid) {
    // ".<name>.<pid>-<six letters>.kelmora-tmp"
    if (name.size() < TempFileSuffix.size() + 10 || name.front() != '.' ||
        name.substr(name.size() - TempFileSuffix.size()) != TempFileSuffix)
        return false;
    name.remove_suffix(TempFileSuffix.size());
    // Searched from the right, since the target's own name may hold dots: ".my.kel.4321-aB3dE9"
    // splits into ".my.kel" and "4321-aB3dE9".
    const auto dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0) return false;
    const std::string_view tail = name.substr(dot + 1);  // "<pid>-<random>"
    const auto dash = tail.find('-');
    // For "4321-aB3dE9" dash is 4, and 11 - 4 - 1 leaves the six characters required. The bound of
    // ten digits also limits how far value can grow.
    if (dash == std::string_view::npos || dash == 0 || dash > 10 || tail.size() - dash - 1 != 6) return false;
    long value = 0;
    for (const char c : tail.substr(0, dash)) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    for (const char c : tail.substr(dash + 1)) {
        const bool alnum = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!alnum) return false;
    }
    // Set only once the whole name has passed; on false the caller's pid is unchanged.
    pid = value;
    return true;
}

int RemoveStaleTempFiles(const std::string& folder, std::chrono::seconds olderThan) {
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    // A folder that cannot be opened is no error here: clearing up is an extra, and the write
    // reports its own trouble.
    if (!dir) return 0;
    // Entries are examined and removed relative to the open folder, so both calls work on the
    // folder being listed even if its path changes meanwhile.
    const int dirFd = ::dirfd(dir);
    const time_t now = ::time(nullptr);
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        long pid = 0;
        if (!IsOurTempFileName(entry->d_name, pid)) continue;
        struct stat st {};
        // Without AT_SYMLINK_NOFOLLOW a link with such a name would be judged by the file it
        // points to; this way it fails the S_ISREG test.
        if (::fstatat(dirFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) continue;
        // With the default hour, a ten-minute-old file stays while its process runs and goes once
        // that process has ended. A two-hour-old file goes either way, which covers a process id
        // that has been given to another program.
        const bool old = now - st.st_mtime > static_cast<time_t>(olderThan.count());
        if (!old && ProcessRuns(pid)) continue;  // a write that may still be going on
        if (::unlinkat(dirFd, entry->d_name, 0) == 0) ++removed;
    }
    ::closedir(dir);
    return removed;
}

namespace {

// What a write to path works on, once the checks made before writing have passed.
struct WritePlan {
    std::string File;  // the file replaced (links followed)
    fs::path Folder;   // its folder
    bool Exists = false;
    mode_t Mode = 0;   // the old file's permissions
};

// The checks made before anything is written: a refusal, or Written with plan filled in.
FileWriteResult PlanWrite(const std::string& path, WritePlan& plan) {
    if (path.empty()) return Refused("no file name was given");
    std::string linkError;
    plan.File = WriteTarget(path, linkError);
    if (plan.File.empty()) return Refused(linkError);
    const char* file = plan.File.c_str();

    struct stat st {};
    if (::stat(file, &st) == 0) {
        plan.Exists = true;
        // Keeps the permission bits together with set-user-ID, set-group-ID and sticky, and drops
        // the file type.
        plan.Mode = st.st_mode & 07777;
        if (S_ISDIR(st.st_mode)) return Refused("it is a folder, not a file");
        if (!S_ISREG(st.st_mode)) return Refused("it is not an ordinary file");
        // A file marked read-only stays untouched, even for a user who could replace it.
        if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return Refused("the file is read-only");
        // So does a file this user may not write, though its folder would let it be
        // replaced (the new file would change hands).
        if (::faccessat(AT_FDCWD, file, W_OK, AT_EACCESS) != 0)
            return Refused(Reason("the file may not be written", errno));
    } else if (errno != ENOENT && errno != ENOTDIR) {
        // ENOENT and ENOTDIR pass this point: a missing file is simply one to be made, and faults
        // in the folder part are refused by the folder checks below.
        return Refused(Reason("it cannot be examined", errno));
    }
    plan.Folder = fs::path(plan.File).parent_path();
    // A bare name such as "puzzle.kel" has no parent path; its folder is the current one.
    if (plan.Folder.empty()) plan.Folder = ".";
    const std::string folder = plan.Folder.string();
    struct stat fst {};
    if (::stat(folder.c_str(), &fst) != 0) return Refused("the folder \"" + folder + "\" does not exist");
    if (!S_ISDIR(fst.st_mode)) return Refused("\"" + folder + "\" is not a folder");
    if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0)
        return Refused(Reason("no file can be made in its folder", errno));
    return {FileWriteResult::Status::Written, {}};
}

} // namespace

std::string WriteRefusalOf(const std::string& path) {
    WritePlan plan;
    // The status is dropped, so this relies on PlanWrite leaving Error empty when the checks pass
    // and filling it for each refusal.
    return PlanWrite(path, plan).Error;
}

FileWriteResult WriteFileSafely(const std::string& path, std::string_view content) {
    WritePlan plan;
    if (FileWriteResult checked = PlanWrite(path, plan); !checked.Ok()) return checked;
    const std::string& file = plan.File;
    const fs::path target(file);
    const fs::path& folder = plan.Folder;
    const bool exists = plan.Exists;

    // Done only after the checks have passed, so a refused write changes nothing in the folder.
    // Leftovers that cannot be removed do not stop the write.
    RemoveStaleTempFiles(folder.string());

    std::string temp;
    int fd = -1;
    int openError = 0;
    for (int attempt = 0; attempt < 20 && fd < 0; ++attempt) {
        temp = (folder / TempNameFor(target)).string();
        // O_EXCL makes the call fail on a name already taken, so a file of another write is not
        // opened or emptied. Only EEXIST is worth another name; other errors end the loop at once.
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        openError = errno;
        if (fd < 0 && openError != EEXIST) break;
    }
    if (fd < 0) return Failed(Reason("no file can be made in its folder", openError));

    int err = 0;
    if (WriteAll(fd, content, err)) {
        // The mode given to open is narrowed by the umask, fchmod's is not, so the old permissions
        // come back exactly. A new file keeps what open gave it.
        if (exists && ::fchmod(fd, plan.Mode) != 0) err = errno;
        // The content has to be on disk before the rename; otherwise a crash could leave the
        // target's name on a file with missing data.
        if (err == 0 && ::fsync(fd) != 0) err = errno;
    }
    // close can report a late write error, so it counts as a failure, but it does not cover an
    // earlier one.
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err != 0) {
        ::unlink(temp.c_str());
        return Failed(SystemReason(err));
    }
    // Both names lie in one folder, so the rename replaces the target in a single step and other
    // programs see either the old content or the new.
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        err = errno;
        ::unlink(temp.c_str());
        return Failed(Reason("the old file cannot be replaced", err));
    }
    // Make the rename itself durable.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Trouble here is not reported, because the new content is already in place under its name.
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return {FileWriteResult::Status::Written, {}};
}

} // namespace kel
