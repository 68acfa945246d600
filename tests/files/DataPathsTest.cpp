// Where the book, the help file and the settings live, and the starter book a new player gets.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "files/DataPaths.h"
#include "support/TempFolder.h"

namespace kel::test {
namespace {

namespace fs = std::filesystem;

// An environment made of a table.
EnvironmentLookup Env(std::map<std::string, std::string> values) {
    // The lookup owns the table, so the pointers it returns last as long as the lookup does. A
    // name not in the table gives null, as getenv does, while one set to the empty string gives a
    // pointer to an empty text.
    return [values = std::move(values)](const char* name) -> const char* {
        const auto it = values.find(name);
        return it == values.end() ? nullptr : it->second.c_str();
    };
}

// prefix/bin holding the program, prefix/share/kelmora the shipped files.
struct InstalledLayout {
    // Must stay the first member: bin and share are built from it as they are initialised, in the
    // order declared.
    TempFolder prefix;
    std::string bin = prefix.File("bin");
    std::string share = prefix.File("share/kelmora");
    InstalledLayout() {
        fs::create_directories(bin);
        fs::create_directories(share);
        WriteBytes(share + "/KelHelp.rtf", "{\\rtf1 help}");
        WriteBytes(share + "/Kelmorabook.kbk", "[3Easy]\r\n1=starter\r\n");
    }
};

TEST(LocateData, AWritableFolderWithoutSharedFilesKeepsEverythingBesideTheProgram) {
    TempFolder folder;
    // HOME is set, so the answer turns on the missing shared files and not on a missing home
    // folder.
    const DataPaths paths = LocateData(folder.Path.string(), Env({{"HOME", "/home/player"}}));
    EXPECT_TRUE(paths.Portable);
    EXPECT_EQ(paths.BookPath, folder.File("Kelmorabook.kbk"));
    EXPECT_EQ(paths.HelpPath, folder.File("KelHelp.rtf"));
    EXPECT_EQ(paths.SettingsPath, folder.File("Kelmora.ini"));
    EXPECT_EQ(paths.StarterBook, "");
}

// Name becomes the end of the test's name, so it must be unique and made of letters, digits and
// underscores.
struct InstalledCase {
    const char* Name;
    std::map<std::string, std::string> Environment;
    const char* Book;
    const char* Settings;
};

class LocateInstalled : public ::testing::TestWithParam<InstalledCase> {};

TEST_P(LocateInstalled, PlayerFilesGoToTheUsersFoldersAndSharedFilesAreRead) {
    InstalledLayout layout;
    const DataPaths paths = LocateData(layout.bin, Env(GetParam().Environment));
    EXPECT_FALSE(paths.Portable);
    EXPECT_EQ(paths.BookPath, GetParam().Book);
    EXPECT_EQ(paths.SettingsPath, GetParam().Settings);
    // The shipped files lie in a temporary folder, so their expected paths are built here and not
    // in the table.
    EXPECT_EQ(fs::path(paths.HelpPath), fs::path(layout.share) / "KelHelp.rtf");
    EXPECT_EQ(fs::path(paths.StarterBook), fs::path(layout.share) / "Kelmorabook.kbk");
}

// With HOME alone the book goes under .local/share and the settings under .config; the XDG folders
// replace those two bases. The last case also has an empty XDG_CONFIG_HOME, which counts as not
// set.
INSTANTIATE_TEST_SUITE_P(
    Environments, LocateInstalled,
    ::testing::Values(
        InstalledCase{"HomeOnly", {{"HOME", "/home/p"}}, "/home/p/.local/share/Kelmora/Kelmorabook.kbk",
                      "/home/p/.config/Kelmora/Kelmora.ini"},
        InstalledCase{"XdgFolders",
                      {{"HOME", "/home/p"}, {"XDG_DATA_HOME", "/data"}, {"XDG_CONFIG_HOME", "/conf"}},
                      "/data/Kelmora/Kelmorabook.kbk", "/conf/Kelmora/Kelmora.ini"},
        // Relative XDG folders are ignored, as the convention says.
        InstalledCase{"RelativeXdgIgnored",
                      {{"HOME", "/home/p"}, {"XDG_DATA_HOME", "data"}, {"XDG_CONFIG_HOME", ""}},
                      "/home/p/.local/share/Kelmora/Kelmorabook.kbk", "/home/p/.config/Kelmora/Kelmora.ini"}),
    [](const auto& tested) { return std::string(tested.param.Name); });

class ProvideBookTest : public ::testing::Test {
protected:
    InstalledLayout layout;
    TempFolder home;
    // Declared last because its initialiser reads layout and home. Without XDG folders the book's
    // place is .local/share/Kelmora under home, where nothing exists yet.
    DataPaths paths = LocateData(layout.bin, Env({{"HOME", home.Path.string()}}));
};

TEST_F(ProvideBookTest, ANewPlayerGetsTheStarterBook) {
    const ProvideBookResult r = ProvideBook(paths);
    EXPECT_EQ(r.State, ProvideBookResult::Status::Copied) << r.Error;
    EXPECT_EQ(ReadBytes(paths.BookPath), ReadBytes(paths.StarterBook));
    // Nothing but the book is left in its folder.
    int entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(fs::path(paths.BookPath).parent_path())) ++entries;
    EXPECT_EQ(entries, 1);
    EXPECT_EQ(ProvideBook(paths).State, ProvideBookResult::Status::AlreadyThere);
}

TEST_F(ProvideBookTest, AnExistingBookIsNeverReplaced) {
    fs::create_directories(fs::path(paths.BookPath).parent_path());
    // The empty text matters: a book of zero bytes is still the player's book, so it is kept and
    // not filled from the starter.
    for (const std::string mine : {"[3Easy]\r\n1=mine\r\n", ""}) {
        WriteBytes(paths.BookPath, mine);
        EXPECT_EQ(ProvideBook(paths).State, ProvideBookResult::Status::AlreadyThere);
        EXPECT_EQ(ReadBytes(paths.BookPath), mine);
    }
}

TEST_F(ProvideBookTest, AFolderThatCannotBeMadeIsReported) {
    // The data folder's place is taken by a file.
    const fs::path data = fs::path(paths.BookPath).parent_path();
    fs::create_directories(data.parent_path());
    // A plain file under the folder's name stops the folder being made even for root, which
    // permission bits would not.
    WriteBytes(data.string(), "not a folder");
    const ProvideBookResult r = ProvideBook(paths);
    EXPECT_EQ(r.State, ProvideBookResult::Status::Failed);
    EXPECT_NE(r.Error.find(data.string()), std::string::npos) << r.Error;
}

TEST(ProvideBook, APortableCopyStartsWithoutABook) {
    TempFolder folder;
    const DataPaths paths = LocateData(folder.Path.string(), Env({}));
    // StarterBook is empty here, so there is nothing to copy; that has its own status and is not a
    // failure.
    EXPECT_EQ(ProvideBook(paths).State, ProvideBookResult::Status::NoStarter);
    EXPECT_FALSE(fs::exists(paths.BookPath));
}

} // namespace
} // namespace kel::test
