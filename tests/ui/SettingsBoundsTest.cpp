// The settings file is read within bounds: every value has a longest length that fits what
// the program keeps there, a longer one reads as absent, and a file with a huge entry is cut
// down before QSettings reads it, so it is neither held in memory whole nor written back.
#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <QSize>
#include <gtest/gtest.h>
#include <set>
#include <string>

#include "MainWindowFixture.h"
#include "play/PlayText.h"
#include "ui/AppSettings.h"

namespace kel::test {
namespace {

// A fresh settings folder for each test.
class SettingsFile : public ::testing::Test {
protected:
    QString Path() const { return ui::SettingsFilePath(); }
    void Write(const QByteArray& content) {
        QFile file(Path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(content), content.size());
    }
    QByteArray Content() const {
        QFile file(Path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    ScratchSettings Scratch;
};

TEST_F(SettingsFile, EachValueIsReadUpToItsBoundAndIgnoredBeyond) {
    struct Case {
        const char* Key;
        qsizetype Bound;
        bool Binary;  // kept as bytes
    };
    const qsizetype position = static_cast<qsizetype>(PlayStateTextLength(4));
    const Case cases[] = {
        {"options/UseGuessing", 5, false},
        {"options/UseAdvanced", 5, false},
        {"options/UseRightClick", 5, false},
        {"options/AutoCreate", 5, false},
        {"options/MoveOnAfterEntry", 5, false},
        {"options/OnlyOneSolution", 5, false},
        {"options/ProtectGivens", 5, false},
        {"options/ShowClashBox", 5, false},
        {"options/CheckForUpdates", 5, false},
        {"options/FreshPuzzles", 5, false},
        {"options/ShowTitleWindow", 5, false},
        {"view/NumberPanel", 5, false},
        {"game/solveGuessed", 5, false},
        {"options/GridSize", 1, false},
        {"game/lastLevel", 1, false},
        {"window/geometry", 512, true},
        {"window/statusPanelWidth", 6, false},
        {"game/position", position, false},
        {"game/history", static_cast<qsizetype>(HistoryTextLimit), false},
        {"game/elapsedMs", 20, false},
        {"game/solverHelped", 5, false},
        {"best/9x9/Hard", 20, false},
        {"best/16x16/Any", 20, false},
        {"help/size", 32, false},
    };
    std::set<std::string> covered;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Key);
        const QString key = QString::fromLatin1(c.Key);
        EXPECT_EQ(ui::SettingBoundOf(key), c.Bound);
        for (const qsizetype length : {c.Bound, c.Bound + 1}) {
            const QVariant value = c.Binary ? QVariant(QByteArray(length, '\x07')) : QVariant(QString(length, '7'));
            ui::OpenSettings()->setValue(key, value);
            const QVariant read = ui::ReadSetting(*ui::OpenSettings(), key, "absent");
            if (length <= c.Bound) EXPECT_EQ(read, value) << length;
            else EXPECT_EQ(read, QVariant("absent")) << length;
        }
        for (const ui::SettingBound& b : ui::SettingBounds())
            if (key.startsWith(QString::fromLatin1(b.Key))) covered.insert(b.Key);
    }
    for (const ui::SettingBound& b : ui::SettingBounds()) EXPECT_EQ(covered.count(b.Key), 1u) << b.Key << " has a case";

    // The 16x16 position the bound is made for fits it exactly.
    EXPECT_EQ(WritePlayState(EmptyPlayState(4)).size(), static_cast<size_t>(position));
}

TEST_F(SettingsFile, KeysAndKindsTheProgramDoesNotKeepReadAsAbsent) {
    const auto settings = ui::OpenSettings();
    settings->setValue("game/unknown", "1");
    settings->setValue("best/", "1");
    settings->setValue("options/GridSize", QVariantList{3, 4});
    settings->setValue("help/size", QSize(400, 300));
    settings->sync();
    EXPECT_EQ(ui::ReadSetting(*settings, "game/unknown", "absent"), QVariant("absent"));
    EXPECT_EQ(ui::ReadSetting(*settings, "best/", "absent"), QVariant("absent"));
    EXPECT_EQ(ui::ReadSetting(*settings, "options/GridSize", "absent"), QVariant("absent"));
    EXPECT_EQ(ui::ReadSetting(*settings, "help/size").toSize(), QSize(400, 300));
}

// Files with entries no settings of the program have: what is damaged goes, the rest is
// read as before, and the file is written again without it.
TEST_F(SettingsFile, HugeEntriesAreDroppedBeforeTheFileIsRead) {
    const QByteArray huge(10 * 1024 * 1024, 'x');
    const QByteArray under(ui::SettingsLineCap / 2, 'y');
    QByteArray manyUnder;
    for (int i = 0; i < 8; ++i) manyUnder += "junk" + QByteArray::number(i) + "=" + under + "\n";
    struct Case {
        const char* Name;
        QByteArray Middle;  // between the options and the level
        bool LevelKept;
    };
    const Case cases[] = {
        {"a huge position", "[game]\nposition=" + huge + "\n", true},
        {"a huge line elsewhere", "[junk]\nx=" + huge + "\r\n", true},
        {"a quoted value over many lines", "[game]\nhistory=\"a\n" + huge + "\n\"\n", true},
        {"escaped line ends", "[game]\nhistory=a\\\n" + huge + "\\\r\nb\n", true},
        {"a comment", "[game]\n;" + huge + "\n", true},
        {"a quote that never ends", "[game]\nhistory=\"" + huge + "\n", false},
        {"many entries under the line cap", "[junk]\n" + manyUnder, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Write("[options]\nUseGuessing=true\n" + c.Middle + "[game]\nlastLevel=3\n");
        ASSERT_GT(ui::DropOverlongSettings(Path()), 0);
        EXPECT_LE(QFileInfo(Path()).size(), ui::SettingsFileCap);
        {
            const auto settings = ui::OpenSettings();
            EXPECT_EQ(ui::ReadSetting(*settings, "options/UseGuessing").toString(), "true");
            EXPECT_EQ(ui::ReadSetting(*settings, "game/lastLevel", "absent").toString(),
                      c.LevelKept ? "3" : "absent");
            EXPECT_FALSE(ui::ReadSetting(*settings, "game/position").isValid());
            EXPECT_FALSE(ui::ReadSetting(*settings, "game/history").isValid());
            // A write at exit writes what is left, not the huge entry.
            settings->setValue("options/AutoCreate", true);
        }
        EXPECT_LE(QFileInfo(Path()).size(), ui::SettingsFileCap);
        EXPECT_FALSE(Content().contains(QByteArray(1024, 'x')));
        EXPECT_EQ(ui::DropOverlongSettings(Path()), 0) << "nothing left to drop";
    }
}

// A damaged file that cannot be written again stays as it is; its huge value still reads
// as absent.
TEST_F(SettingsFile, AReadOnlyFileIsLeftAsItIs) {
    const QByteArray content = "[options]\nUseGuessing=true\n[game]\nposition=" + QByteArray(2 * ui::SettingsLineCap, 'x') + "\n";
    Write(content);
    QFile::setPermissions(Path(), QFileDevice::ReadOwner | QFileDevice::ReadUser);
    EXPECT_EQ(ui::DropOverlongSettings(Path()), 0);
    EXPECT_EQ(QFileInfo(Path()).size(), content.size());
    {
        const auto settings = ui::OpenSettings();
        EXPECT_EQ(ui::ReadSetting(*settings, "options/UseGuessing").toString(), "true");
        EXPECT_FALSE(ui::ReadSetting(*settings, "game/position").isValid());
    }
    EXPECT_EQ(Content(), content);
    QFile::setPermissions(Path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// A file of the program's own, its longest values in it, is read as it is and not touched.
TEST_F(SettingsFile, TheProgramsOwnLongestValuesStay) {
    {
        const auto settings = ui::OpenSettings();
        std::string history(HistoryTextLimit, 'h');
        for (size_t i = 40; i < history.size(); i += 41) history[i] = '\n';
        settings->setValue("game/history", QString::fromStdString(history));
        settings->setValue("game/position", QString::fromStdString(WritePlayState(EmptyPlayState(4))));
        settings->setValue("options/UseGuessing", true);
    }
    const QByteArray before = Content();
    EXPECT_EQ(ui::DropOverlongSettings(Path()), 0);
    EXPECT_EQ(Content(), before);
    const auto settings = ui::OpenSettings();
    EXPECT_EQ(ui::ReadSetting(*settings, "game/history").toString().size(), static_cast<qsizetype>(HistoryTextLimit));
    EXPECT_TRUE(ui::ReadSetting(*settings, "game/position").isValid());
}

// ---- Writing through the safe writer ----------------------------------------------------

// A write waits for the lock another copy of the program holds (QSettings' own), then gives
// up and leaves the file as it was.
TEST_F(SettingsFile, AWriteLeavesTheFileAsItIsWhileAnotherCopyHoldsTheLock) {
    Write("[options]\nUseGuessing=true\n");
    const QByteArray before = Content();
    const auto change = [](QSettings& s) { s.setValue("options/UseGuessing", false); };
    {
        QLockFile other(Path() + ".lock");
        ASSERT_TRUE(other.tryLock(0));
        const FileWriteResult held = ui::WriteSettings(change);
        EXPECT_FALSE(held.Ok());
        EXPECT_EQ(held.Error, "the settings file is in use by another program");
        EXPECT_EQ(Content(), before);
    }
    EXPECT_TRUE(ui::WriteSettings(change).Ok()) << "written once the lock is free";
    EXPECT_EQ(ui::ReadSetting(*ui::OpenSettings(), "options/UseGuessing").toString(), "false");
}

// A damaged file is cut down before a write copies it, and what the write changes lands in
// what is left.
TEST_F(SettingsFile, AWriteCutsAHugeEntryFirst) {
    Write("[options]\nUseGuessing=true\n[junk]\nx=" + QByteArray(4 * ui::SettingsFileCap, 'x') + "\n");
    ASSERT_TRUE(ui::WriteSettings([](QSettings& s) { s.setValue("options/AutoCreate", true); }).Ok());
    EXPECT_LE(QFileInfo(Path()).size(), ui::SettingsFileCap);
    const auto settings = ui::OpenSettings();
    EXPECT_EQ(ui::ReadSetting(*settings, "options/UseGuessing").toString(), "true");
    EXPECT_EQ(ui::ReadSetting(*settings, "options/AutoCreate").toString(), "true");
    EXPECT_FALSE(settings->contains("junk/x"));
}

// The largest file of the program's own (a 16x16 game with the longest history, each line
// end escaped) is written, read back and written over again.
TEST_F(SettingsFile, TheLongestGameIsWrittenAndWrittenOverAgain) {
    std::string history(HistoryTextLimit, 'h');
    for (size_t i = 0; i < history.size(); i += 2) history[i] = '\n';
    const QString position = QString::fromStdString(WritePlayState(EmptyPlayState(4)));
    for (const bool guessing : {true, false}) {
        SCOPED_TRACE(guessing);
        const FileWriteResult written = ui::WriteSettings([&](QSettings& s) {
            s.setValue("game/history", QString::fromStdString(history));
            s.setValue("game/position", position);
            s.setValue("options/UseGuessing", guessing);
        });
        ASSERT_TRUE(written.Ok()) << written.Error;
        EXPECT_LE(QFileInfo(Path()).size(), ui::SettingsFileCap);
        const auto settings = ui::OpenSettings();
        EXPECT_EQ(ui::ReadSetting(*settings, "game/history").toString().toStdString(), history);
        EXPECT_EQ(ui::ReadSetting(*settings, "game/position").toString(), position);
        EXPECT_EQ(ui::ReadSetting(*settings, "options/UseGuessing").toBool(), guessing);
    }
}

// Through the window: a position over its bound is not offered.
class ResumeBounds : public MainWindowFixture {};

TEST_F(ResumeBounds, APositionLongerThanItsGridAllowsIsNotOffered) {
    PlayGrid g;
    g.PutPuzzle(kEasy);
    const std::string good = WritePlayState(g.State());
    struct Case {
        std::string Text;
        bool Offered;
    };
    const Case cases[] = {
        {good, true},
        {good + "\n", false},
        {good + std::string(PlayStateTextLength(4), '\n'), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text.size());
        Prompter.Clear();
        ui::OpenSettings()->setValue("game/position", QString::fromStdString(c.Text));
        EXPECT_EQ(Win->OfferSavedGame(), false);  // answered No
        EXPECT_EQ(Prompter.Log.size(), c.Offered ? 1u : 0u);
    }
}

} // namespace
} // namespace kel::test
