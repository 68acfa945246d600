// Writers of one book take turns: a read-modify-write holds the book's lock, another
// writer waits a short time and then gets a clear message, and nothing stored is lost.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>

#include "book/IniFile.h"
#include "book/PuzzleBook.h"
#include "play/BookMessages.h"
#include "creation/Generator.h"
#include "fakes/FakePrompter.h"
#include "files/FileLock.h"
#include "support/TempFolder.h"
#include "support/Workbench.h"

namespace kel::test {
namespace {

using namespace std::chrono_literals;

// Counts equals signs, one for each key=value line, so section headers add nothing. Stepping past
// each match keeps the search from finding the same one again.
int EntryLines(const std::string& text) {
    int n = 0;
    for (std::size_t at = 0; (at = text.find('=', at)) != std::string::npos; ++at) ++n;
    return n;
}

class BookLockTest : public ::testing::Test {
protected:
    TempFolder Folder;
    // Folder has to be declared before Path, which is built from it. The book itself does not
    // exist until a test writes it.
    std::string Path = Folder.File("Kelmorabook.kbk");
    FakePrompter Prompt;
};

TEST_F(BookLockTest, ASecondWriterWaitsThenIsToldAndTheBookStaysAsItWas) {
    const std::string before = "[3Easy]\r\n1=a\r\n";
    WriteBytes(Path, before);
    FileLock holder(Path, 0ms);
    ASSERT_TRUE(holder.Held()) << holder.Error;

    IniFile ini;
    // A short wait keeps the test quick, and the elapsed time below proves that the writer used
    // all of it before giving up.
    ini.LockWait = 150ms;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(ini.SetKeyValue(Path, "3Easy", "2", "b"));
    EXPECT_GE(std::chrono::steady_clock::now() - start, 150ms);
    EXPECT_NE(ini.WriteError.find("another Kelmora or kelmora-cli is writing to it"), std::string::npos)
        << ini.WriteError;
    EXPECT_EQ(ReadBytes(Path), before);
    EXPECT_TRUE(ini.Notes.empty());
}

TEST_F(BookLockTest, AWriterThatWaitsGoesOnOnceTheLockIsFree) {
    // The lock sits behind a pointer so that the other thread can release it early by resetting
    // it.
    auto holder = std::make_unique<FileLock>(Path, 0ms);
    ASSERT_TRUE(holder->Held());
    std::thread release([&] {
        std::this_thread::sleep_for(200ms);
        holder.reset();
    });
    // This writer keeps its default wait, which has to outlast the 200 ms the lock is held.
    IniFile ini;
    EXPECT_TRUE(ini.SetKeyValue(Path, "3Easy", "1", "a")) << ini.WriteError;
    // The thread uses holder by reference and must be joined before either goes out of scope.
    release.join();
    EXPECT_EQ(ReadBytes(Path), "[3Easy]\r\n1=a\r\n");
    EXPECT_EQ(Folder.EntryCount(), 1) << "the lock file goes with its holder";
}

TEST_F(BookLockTest, AnUpdateHoldsTheLockAcrossItsCalls) {
    IniFile first, second;
    second.LockWait = 50ms;
    // The lock stays with this object until EndUpdate. Its own writes pass under it and do not
    // wait for themselves, while those of the second object are refused.
    ASSERT_TRUE(first.BeginUpdate(Path)) << first.WriteError;
    EXPECT_FALSE(second.SetKeyValue(Path, "3Easy", "1", "theirs"));
    EXPECT_TRUE(first.SetKeyValue(Path, "3Easy", "1", "mine")) << first.WriteError;
    EXPECT_TRUE(first.SetKeyValue(Path, "3Easy", "2", "more")) << first.WriteError;
    first.EndUpdate();
    EXPECT_TRUE(second.SetKeyValue(Path, "3Easy", "3", "theirs")) << second.WriteError;
    // Key 1 reads "mine", so the refused write left no trace, and the second writer's later entry
    // follows the others.
    EXPECT_EQ(ReadBytes(Path), "[3Easy]\r\n1=mine\r\n2=more\r\n3=theirs\r\n");

    // The lock is the book's, whichever path or link leads to it.
    std::filesystem::create_symlink(Path, Folder.File("link.kbk"));
    first.LockWait = 50ms;
    // Taken through the link, the lock still shuts out a writer using the plain path. The holder
    // may go on under either spelling, even one with "./" in it.
    ASSERT_TRUE(first.BeginUpdate(Folder.File("link.kbk")));
    EXPECT_FALSE(second.SetKeyValue(Path, "3Easy", "4", "theirs"));
    EXPECT_TRUE(first.SetKeyValue(Path, "3Easy", "4", "mine")) << first.WriteError;
    EXPECT_TRUE(first.SetKeyValue(Folder.File("./Kelmorabook.kbk"), "3Easy", "5", "mine")) << first.WriteError;
}

TEST_F(BookLockTest, TwoWritersAtOnceLoseNothing) {
    constexpr int kEach = 30;
    // Each thread has its own IniFile and its own keys, a1 to a30 and b1 to b30. No entry replaces
    // another, so a total below 60 would mean one writer overwrote the other's work.
    auto writer = [&](const std::string& who) {
        IniFile ini;
        for (int k = 1; k <= kEach; ++k)
            EXPECT_TRUE(ini.SetKeyValue(Path, "3Easy", who + std::to_string(k), "v")) << ini.WriteError;
    };
    std::thread a(writer, "a"), b(writer, "b");
    a.join();
    b.join();
    EXPECT_EQ(EntryLines(ReadBytes(Path)), 2 * kEach);
}

TEST_F(BookLockTest, SaveInBookWaitsForAnotherWriterThenReportsItWasNotSaved) {
    Workbench w(3);
    PuzzleBook book;
    book.InitBook(Folder.Path.string(), w.Settings);
    book.LockWait = 100ms;
    // BookPath is read after InitBook has run. The lock can be held although no book file exists
    // yet.
    FileLock holder(book.BookPath, 0ms);
    std::string puzzle(SolutionGrid(3, 2));
    // Opens every fourth cell of a solved grid: 0, 4 and so on up to 80, which is 21 of 81.
    for (std::size_t i = 0; i < puzzle.size(); i += 4) puzzle[i] = '0';
    EXPECT_EQ(SaveInBookAndTell(w.Ctx, book, puzzle, false, w.Prompt), SaveResult::Failed);
    ASSERT_FALSE(w.Prompt.Log.empty());
    EXPECT_NE(w.Prompt.Log.back().Text.find("The puzzle could not be saved in the book: "), std::string::npos);
    EXPECT_NE(w.Prompt.Log.back().Text.find("another Kelmora or kelmora-cli is writing to it"), std::string::npos)
        << w.Prompt.Log.back().Text;
    // A failed save must not leave a new, empty book behind.
    EXPECT_FALSE(std::filesystem::exists(book.BookPath));
}

// Two kelmora-cli fill-book on one book at the same time: the book ends up with every
// entry both report as stored.
TEST_F(BookLockTest, TwoFillBookRunsAtOnceKeepEveryStoredPuzzle) {
    // Every level but "Easy" is full, so each run makes fifteen quick puzzles.
    std::string text;
    for (int level = 0; level < LevelCount; ++level) {
        // Every level gets its section header, but level 0 gets no entries and so is the one with
        // room.
        text += "[" + PuzzleBook::BookSection(3, static_cast<kel::Level>(level)) + "]\r\n";
        for (int k = 1; level > 0 && k <= 15; ++k) text += std::to_string(k) + "=s\r\n";
    }
    WriteBytes(Path, text);
    auto start = [&](int seed) {
        const std::string command = std::string(KELMORA_CLI_PATH) + " fill-book --seed " + std::to_string(seed) +
                                    " --book '" + Path + "' 2>&1";
        return ::popen(command.c_str(), "r");
    };
    // Both processes are started before either is read, so that they run side by side.
    FILE* runs[] = {start(11), start(12)};
    int stored = 0;
    for (FILE* run : runs) {
        ASSERT_NE(run, nullptr);
        std::string out;
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, run)) > 0;) out.append(buffer, n);
        // pclose waits for the process to end and returns its wait status, which the macros below
        // decode.
        const int status = ::pclose(run);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
        int made = 0, saved = 0;
        ASSERT_EQ(std::sscanf(out.substr(out.find("made ")).c_str(), "made %d puzzles, %d stored", &made, &saved), 2)
            << out;
        stored += saved;
    }
    // The 90 entries written beforehand, 15 in each of six levels, plus what the two runs say they
    // stored. A lost update would make the count fall short.
    EXPECT_EQ(EntryLines(ReadBytes(Path)), 6 * 15 + stored);
}

} // namespace
} // namespace kel::test
