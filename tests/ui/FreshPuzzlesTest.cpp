// "Give puzzles I have not played": on for a player whose settings do not have it yet, kept
// between runs, and New Game notes what it hands out in the record beside the settings.
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <filesystem>

#include "MainWindowFixture.h"
#include "book/PlayedRecord.h"
#include "ui/AppSettings.h"

namespace kel::test {
namespace {

// The next run's game, on a copy of the starter book of its own.
class FreshPuzzles : public MainWindowFixture {
protected:
    FreshPuzzles() {
        Next.paths.BookPath = BookFolder.File(BookFileName);
        std::filesystem::copy_file(std::filesystem::path(KELMORA_SOURCE_DIR) / "resources" / BookFileName,
                                   Next.paths.BookPath);
    }
    TempFolder BookFolder;
    Game Next;
};

TEST_F(FreshPuzzles, OldSettingsTurnItOnAndNewGameRecordsBesideTheSettings) {
    Win.reset();
    {
        // Settings of an earlier version: options, but not this one.
        const auto settings = ui::OpenSettings();
        settings->setValue("options/UseGuessing", true);
    }
    Game& next = Next;
    ui::frmSOLVER window(next, FakeServices());
    window.Timer1()->stop();
    EXPECT_TRUE(next.options.UseGuessing);
    EXPECT_TRUE(next.options.FreshPuzzles);
    const QString settingsFile = ui::OpenSettings()->fileName();
    EXPECT_EQ(QFileInfo(QString::fromStdString(next.book.PlayedPath)).dir(), QFileInfo(settingsFile).dir());

    window.cmdCreate(kel::Level::Easy);
    ASSERT_NE(next.play.GridString(), std::string(81, '0')) << "a puzzle from the book";
    EXPECT_EQ(PlayedRecord::Load(next.book.PlayedPath).Size(), 1u);
    EXPECT_NE(next.book.LastPick.Entry, 0) << "the book's entry, not a new puzzle";
    window.cmdCreate(kel::Level::Easy);
    EXPECT_EQ(PlayedRecord::Load(next.book.PlayedPath).Size(), 2u);
}

TEST_F(FreshPuzzles, TurnedOffItStaysOffAndNothingIsRecorded) {
    TheGame.options.FreshPuzzles = false;
    Win->close();
    Game& next = Next;
    ui::frmSOLVER window(next, FakeServices());
    window.Timer1()->stop();
    EXPECT_FALSE(next.options.FreshPuzzles);
    window.cmdCreate(kel::Level::Mild);
    EXPECT_NE(next.play.GridString(), std::string(81, '0'));
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(next.book.PlayedPath)));
}

} // namespace
} // namespace kel::test
