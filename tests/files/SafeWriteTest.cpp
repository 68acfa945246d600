// The one file writer: links written through, recognisable temporary files, and the
// temporary files an interrupted write left behind removed by the next write.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "book/IniFile.h"
#include "files/PuzzleFile.h"
#include "files/SafeWrite.h"
#include "support/DiskSpaceLimit.h"
#include "support/TempFolder.h"

namespace kel::test {
namespace {

namespace fs = std::filesystem;

class SafeWriteTest : public ::testing::Test {
protected:
    TempFolder Folder;

    // The process id of a process that has ended.
    static long EndedProcess() {
        const pid_t child = ::fork();
        if (child == 0) ::_exit(0);
        int status = 0;
        ::waitpid(child, &status, 0);
        return child;
    }
    std::string TempOf(const std::string& name, long pid, const char* random = "aB3xY9") const {
        return Folder.File("." + name + "." + std::to_string(pid) + "-" + random + ".kelmora-tmp");
    }
};

TEST_F(SafeWriteTest, WritesThroughSymbolicLinks) {
    fs::create_directories(Folder.Path / "real");
    const std::string target = Folder.File("real/puzzle.kel");
    WriteBytes(target, "old\r\n");
    fs::create_symlink("real/puzzle.kel", Folder.Path / "link.kel");         // relative
    fs::create_symlink(Folder.Path / "link.kel", Folder.Path / "chain.kel");  // a link to a link
    fs::create_symlink(Folder.Path / "real" / "new.kel", Folder.Path / "dangling.kel");

    ASSERT_TRUE(WriteFileSafely(Folder.File("chain.kel"), "new\r\n").Ok());
    EXPECT_EQ(ReadBytes(target), "new\r\n");
    EXPECT_TRUE(fs::is_symlink(Folder.Path / "link.kel"));
    EXPECT_TRUE(fs::is_symlink(Folder.Path / "chain.kel"));
    // A link to a file not yet there makes that file.
    ASSERT_TRUE(WriteFileSafely(Folder.File("dangling.kel"), "made\r\n").Ok());
    EXPECT_EQ(ReadBytes(Folder.File("real/new.kel")), "made\r\n");
    EXPECT_TRUE(fs::is_symlink(Folder.Path / "dangling.kel"));

    fs::create_symlink("loop-b", Folder.Path / "loop-a");
    fs::create_symlink("loop-a", Folder.Path / "loop-b");
    const FileWriteResult loop = WriteFileSafely(Folder.File("loop-a"), "x");
    EXPECT_EQ(loop.State, FileWriteResult::Status::Refused);
    EXPECT_NE(loop.Error.find("circles"), std::string::npos) << loop.Error;
}

TEST_F(SafeWriteTest, RefusalsSayWhyAndTouchNothing) {
    fs::create_directories(Folder.Path / "folder.kel");
    WriteBytes(Folder.File("locked.kel"), "kept");
    fs::permissions(Folder.File("locked.kel"), fs::perms::owner_read);
    struct Case {
        std::string Path;
        const char* Reason;
    };
    const Case cases[] = {
        {Folder.File("folder.kel"), "it is a folder, not a file"},
        {Folder.File("locked.kel"), "the file is read-only"},
        {Folder.File("missing/x.kel"), "does not exist"},
        {Folder.File("locked.kel/x.kel"), "is not a folder"},
        {"/dev/null", "it is not an ordinary file"},
        {"", "no file name"},
    };
    for (const Case& c : cases) {
        const FileWriteResult r = WriteFileSafely(c.Path, "new");
        EXPECT_EQ(r.State, FileWriteResult::Status::Refused) << c.Path;
        EXPECT_NE(r.Error.find(c.Reason), std::string::npos) << c.Path << ": " << r.Error;
        EXPECT_EQ(WriteRefusalOf(c.Path), r.Error) << c.Path;  // known before writing
    }
    EXPECT_EQ(ReadBytes(Folder.File("locked.kel")), "kept");
    EXPECT_EQ(Folder.EntryCount(), 2);
}

// What this user may not write stays untouched even where the folder would let the file be
// replaced: the new file would belong to this user and the owner would lose it. The rule is
// about the user's rights, which root always has, so under root it is tried in a child
// process that runs as the user "nobody" (65534).
TEST_F(SafeWriteTest, AFileThisUserMayNotWriteIsRefusedThoughItsFolderAllowsIt) {
    const bool root = ::geteuid() == 0;
    fs::permissions(Folder.Path, fs::perms::all);  // 777, not sticky: renames are allowed
    const std::string book = Folder.File("Kelmorabook.kbk");
    WriteBytes(book, "kept");
    // Under root, the case as found: a root-owned 644 book. Otherwise the owner's own
    // rights say no while the group may write.
    fs::permissions(book, root ? fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                     fs::perms::others_read
                               : fs::perms::owner_read | fs::perms::group_read | fs::perms::group_write |
                                     fs::perms::others_read);
    fs::create_directories(Folder.Path / "closed");
    fs::permissions(Folder.Path / "closed", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                                fs::perms::group_exec | fs::perms::others_read |
                                                fs::perms::others_exec);
    struct Case {
        std::string Path;
        const char* Reason;
    };
    const Case cases[] = {
        {book, "the file may not be written (permission denied)"},
        {Folder.File("closed/new.kel"), "no file can be made in its folder (permission denied)"},
    };
    for (const Case& c : cases) {
        // The child reports through its exit status: 0 refused as expected, 1 written or
        // refused for another reason, 2 the check before writing disagreed, 3 no user change,
        // 4 the test folder out of the child's reach.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (root && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
            if (::access(Folder.Path.c_str(), X_OK) != 0) ::_exit(4);  // the folder is out of reach
            const FileWriteResult r = WriteFileSafely(c.Path, "new");
            if (r.State != FileWriteResult::Status::Refused || r.Error != c.Reason) ::_exit(1);
            ::_exit(WriteRefusalOf(c.Path) == c.Reason ? 0 : 2);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        if (WEXITSTATUS(status) == 4) GTEST_SKIP() << "the user nobody cannot reach " << Folder.Path;
        EXPECT_EQ(WEXITSTATUS(status), 0) << c.Path << (root ? " (as nobody)" : "");
    }
    EXPECT_EQ(ReadBytes(book), "kept");
    struct stat st {};
    ASSERT_EQ(::stat(book.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, ::geteuid());  // still the owner's
    EXPECT_EQ(Folder.EntryCount(), 2);
    EXPECT_FALSE(fs::exists(Folder.Path / "closed" / "new.kel"));
    // The owner, or root, may still write it where the mode lets them.
    if (root) {
        EXPECT_TRUE(WriteFileSafely(book, "new").Ok());
        EXPECT_EQ(WriteRefusalOf(book), "");
    }
}

TEST_F(SafeWriteTest, TemporaryFileNamesAreRecognisedExactly) {
    struct Case {
        std::string Name;
        long Pid;  // -1: not one of ours
    };
    const Case cases[] = {
        {".Kelmorabook.kbk.4242-a1B2c3.kelmora-tmp", 4242},
        {".a.kel.1-zzzzzz.kelmora-tmp", 1},
        {"Kelmorabook.kbk.4242-a1B2c3.kelmora-tmp", -1},   // not hidden
        {".Kelmorabook.kbk.4242-a1B2c.kelmora-tmp", -1},   // five letters
        {".Kelmorabook.kbk.42x2-a1B2c3.kelmora-tmp", -1},  // not a number
        {".Kelmorabook.kbk.4242-a1B2c3.kelmora-tmp~", -1},
        {".Kelmorabook.kbk.4242-a1B2c3.tmp", -1},
        {".4242-a1B2c3.kelmora-tmp", -1},                  // no name before the number
        {"notes.txt", -1},
    };
    for (const Case& c : cases) {
        long pid = -1;
        const bool ours = IsOurTempFileName(c.Name, pid);
        EXPECT_EQ(ours, c.Pid >= 0) << c.Name;
        if (ours) {
            EXPECT_EQ(pid, c.Pid) << c.Name;
        }
    }
}

TEST_F(SafeWriteTest, TheNextWriteRemovesWhatAnInterruptedWriteLeftBehind) {
    const long ended = EndedProcess();
    const std::string stale = TempOf("Kelmorabook.kbk", ended);
    const std::string staleOfOtherFile = TempOf("puzzle.kel", ended, "Q1w2E3");
    const std::string busy = TempOf("Kelmorabook.kbk", static_cast<long>(::getppid()));  // a running process
    const std::string notOurs = Folder.File(".Kelmorabook.kbk.tmp");
    for (const std::string& f : {stale, staleOfOtherFile, busy, notOurs}) WriteBytes(f, "part of a write");

    ASSERT_TRUE(WriteFileSafely(Folder.File("other.kel"), "x\r\n").Ok());
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_FALSE(fs::exists(staleOfOtherFile));
    EXPECT_TRUE(fs::exists(busy));
    EXPECT_TRUE(fs::exists(notOurs));

    // A file of a running process that nobody touched for long is left over all the same.
    fs::last_write_time(busy, fs::file_time_type::clock::now() - std::chrono::hours(2));
    EXPECT_EQ(RemoveStaleTempFiles(Folder.Path.string(), std::chrono::hours(1)), 1);
    EXPECT_FALSE(fs::exists(busy));
    EXPECT_TRUE(fs::exists(notOurs));
}

// Every writer on a disk that fills up: the old file stays whole, the failure names the
// system's reason and no temporary file is left.
TEST_F(SafeWriteTest, AFullDiskKeepsTheOldFile) {
    const std::string old = "[3Easy]\r\n1=" + std::string(60, 'x') + "\r\n";
    const std::string book = Folder.File("Kelmorabook.kbk"), puzzle = Folder.File("p.kel");
    WriteBytes(book, old);
    WriteBytes(puzzle, old);
    IniFile ini;
    std::string bookError, puzzleError;
    FileWriteResult plain;
    {
        DiskSpaceLimit full(100);
        plain = WriteFileSafely(Folder.File("other.txt"), std::string(500, 'y'));
        EXPECT_FALSE(ini.SetKeyValue(book, "3Easy", "2", std::string(80, 'x')));
        bookError = ini.WriteError;
        puzzleError = WritePuzzleFile(puzzle, std::string(256, '0'));
    }
    EXPECT_EQ(plain.State, FileWriteResult::Status::Failed);
    EXPECT_EQ(plain.Error, "file too large");
    EXPECT_NE(bookError.find("file too large"), std::string::npos) << bookError;
    EXPECT_NE(puzzleError.find("file too large"), std::string::npos) << puzzleError;
    EXPECT_EQ(ReadBytes(book), old);
    EXPECT_EQ(ReadBytes(puzzle), old);
    EXPECT_EQ(Folder.EntryCount(), 2);
}

TEST_F(SafeWriteTest, AWriteLeavesOnlyTheFileAndKeepsItsPermissions) {
    const std::string path = Folder.File("p.kel");
    WriteBytes(path, "old");
    const fs::perms mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    fs::permissions(path, mode);
    ASSERT_TRUE(WriteFileSafely(path, "new content").Ok());
    EXPECT_EQ(ReadBytes(path), "new content");
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, mode);
    EXPECT_EQ(Folder.EntryCount(), 1);
}

} // namespace
} // namespace kel::test
