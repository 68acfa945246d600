/*
 * Decides where the book, settings and help file live, then puts a first book in place for a new
 * player. LocateData probes the disk and the environment and fills a DataPaths without creating
 * anything; its one-argument form reads the process environment. ProvideBook takes that result, so
 * it runs after LocateData, and is the step that writes: it creates the book's folder and copies
 * the starter book there unless the layout is portable. Failures come back as a status with text,
 * built from errno or an error code.
 */
#include "files/DataPaths.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <pwd.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>


namespace kel {

namespace fs = std::filesystem;

namespace {

constexpr const char* HelpFileName = "KelHelp.rtf";

// An empty folder yields the bare name, which is then relative to the working directory; a
// trailing slash is not doubled.
std::string Join(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

// A relative or empty HOME is passed over for the password database entry of the real user id, and
// /tmp is the last resort.
std::string HomeFolder(const EnvironmentLookup& environment) {
    if (const char* home = environment("HOME"); home != nullptr && *home == '/') return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw != nullptr && pw->pw_dir != nullptr) return pw->pw_dir;
    return "/tmp";
}

// $variable when it is set to an absolute path, otherwise ~/fallback (the XDG rule).
std::string XdgFolder(const EnvironmentLookup& environment, const char* variable, const char* fallback) {
    if (const char* value = environment(variable); value != nullptr && *value == '/') return value;
    return Join(HomeFolder(environment), fallback);
}

// The error_code overload keeps a missing or unreadable path from throwing; it simply counts as no
// file.
bool IsFile(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

} // namespace

DataPaths LocateData(const std::string& exeFolder, const EnvironmentLookup& environment) {
    DataPaths paths;
    const std::string share = Join(exeFolder, "../share/kelmora");
    // Either shared file is enough to mark an installation, and this overrides a writable
    // executable folder.
    const bool installedLayout = IsFile(Join(share, HelpFileName)) || IsFile(Join(share, BookFileName));
    const bool writable = !exeFolder.empty() && ::access(exeFolder.c_str(), W_OK) == 0;
    paths.Portable = writable && !installedLayout;
    if (paths.Portable) {
        paths.BookPath = Join(exeFolder, BookFileName);
        paths.HelpPath = Join(exeFolder, HelpFileName);
        paths.SettingsPath = Join(exeFolder, SettingsFileName);
        return paths;
    }
    // For /usr/bin the joined /usr/bin/../share/kelmora becomes /usr/share/kelmora. Normalising
    // works on the text alone and follows no symbolic links. A read-only folder without a share
    // folder serves as its own source.
    const std::string shared = installedLayout ? fs::path(share).lexically_normal().string() : exeFolder;
    paths.HelpPath = Join(shared, HelpFileName);
    paths.StarterBook = Join(shared, BookFileName);
    paths.BookPath = Join(Join(XdgFolder(environment, "XDG_DATA_HOME", ".local/share"), UserFolderName),
                          BookFileName);
    paths.SettingsPath = Join(Join(XdgFolder(environment, "XDG_CONFIG_HOME", ".config"), UserFolderName),
                              SettingsFileName);
    return paths;
}

DataPaths LocateData(const std::string& exeFolder) {
    return LocateData(exeFolder, [](const char* name) -> const char* { return std::getenv(name); });
}

std::string FolderOf(const std::string& path) { return fs::path(path).parent_path().string(); }

std::string ExecutableFolder() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.parent_path().string();
}

ProvideBookResult ProvideBook(const DataPaths& paths) {
    ProvideBookResult result;
    std::error_code ec;
    // symlink_status does not follow links, so even a dangling link under the book's name counts
    // as a book and is left alone.
    if (fs::exists(fs::symlink_status(paths.BookPath, ec))) {
        result.State = ProvideBookResult::Status::AlreadyThere;
        return result;
    }
    // Leaves State at its default, NoStarter.
    if (paths.Portable || paths.StarterBook.empty() || !IsFile(paths.StarterBook)) return result;

    auto fail = [&](const std::string& what, int err) {
        result.State = ProvideBookResult::Status::Failed;
        result.Error = what + ": " + std::strerror(err);
        return result;
    };
    std::ifstream in(paths.StarterBook, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    if (!in.good() && !in.eof()) return fail("Cannot read " + paths.StarterBook, errno ? errno : EIO);
    const std::string bytes = content.str();

    const fs::path target(paths.BookPath);
    fs::create_directories(target.parent_path(), ec);
    if (ec) return fail("Cannot create " + target.parent_path().string(), ec.value());

    // Written in full to a temporary file, then linked in under the book's name: the link
    // fails when a book appeared meanwhile, so a book is never replaced or seen half-written.
    std::string temp = (target.parent_path() / ".Kelmorabook.kbk.new-XXXXXX").string();
    // The temporary file sits in the book's own folder because neither link nor rename can cross
    // file systems. mkstemp fills in the X's in place and creates the file for its owner only.
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return fail("Cannot write in " + target.parent_path().string(), errno);
    int err = 0;
    // write may take fewer bytes than asked, so the loop resumes at done; an EINTR leaves done
    // unchanged and tries again.
    for (size_t done = 0; done < bytes.size() && err == 0;) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno != EINTR) err = errno;
        if (n > 0) done += static_cast<size_t>(n);
    }
    // Flushed before the name appears, so that a crash afterwards does not leave a book with
    // missing contents.
    if (err == 0 && ::fsync(fd) != 0) err = errno;
    // close runs even after an earlier error, whose code is kept as the one to report.
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err == 0 && ::link(temp.c_str(), paths.BookPath.c_str()) != 0) {
        err = errno;
        // File systems without hard links: a rename after a last look.
        if (err == EPERM || err == ENOTSUP || err == ENOSYS) {
            err = fs::exists(fs::symlink_status(paths.BookPath, ec)) ? EEXIST
                  : ::rename(temp.c_str(), paths.BookPath.c_str()) == 0 ? 0
                                                                         : errno;
        }
    }
    ::unlink(temp.c_str());
    // Another copy of the program got there first, which counts as success: its book stays.
    if (err == EEXIST) {
        result.State = ProvideBookResult::Status::AlreadyThere;
        return result;
    }
    if (err != 0) return fail("Cannot write " + paths.BookPath, err);
    result.State = ProvideBookResult::Status::Copied;
    return result;
}

} // namespace kel
