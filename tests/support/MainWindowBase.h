#pragma once
// The main window on its own game state, with a recording message box and progress
// window, and settings of its own in a scratch folder; the window fixtures of the UI tests
// build on this and add their own seams.
#include <QString>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "Game.h"
#include "fakes/FakeProgress.h"
#include "fakes/FakePrompter.h"
#include "support/TempFolder.h"
#include "ui/AppSettings.h"
#include "ui/frmSOLVER.h"

namespace kel::test {

// Points the program's settings at a scratch folder for as long as it lives.
class ScratchSettings {
public:
    ScratchSettings() : Before(ui::SettingsFolder()) { ui::SetSettingsFolder(QString::fromStdString(Folder.Path.string())); }
    ~ScratchSettings() { ui::SetSettingsFolder(Before); }
    ScratchSettings(const ScratchSettings&) = delete;
    ScratchSettings& operator=(const ScratchSettings&) = delete;

private:
    QString Before;
    TempFolder Folder;
};

class MainWindowBase : public ::testing::Test {
protected:
    ~MainWindowBase() override { Win.reset(); }

    // The seams with the recording message box and progress window filled in.
    ui::ShellServices FakeServices() {
        ui::ShellServices s;
        s.prompter = &Prompter;
        s.progress = &Progress;
        return s;
    }

    // Makes the main window on the game with the given seams (not shown yet).
    void MakeWindow(const ui::ShellServices& s) {
        Win.reset();
        Win = std::make_unique<ui::frmSOLVER>(TheGame, s);
        Win->Timer1()->stop();  // no update check in tests
    }

    void SetBlockSize(int n) { Win->SetBlockSize(n); }

    // Puts a puzzle on the grid as a new puzzle ("0" for an empty cell).
    void Fill(const std::string& puzzle) {
        const auto clashes = TheGame.play.PutPuzzle(puzzle);
        ASSERT_TRUE(clashes.empty()) << "a set-up cell clashed";
        // A grid set up for a test is no game timed: the puzzle on the board started the
        // clock, which a finished grid's message would name.
        TheGame.clock.Clear();
    }
    std::string Grid() const { return TheGame.play.GridString(); }

    ScratchSettings Settings;
    Game TheGame;
    FakePrompter Prompter;
    FakeProgress Progress;
    std::unique_ptr<ui::frmSOLVER> Win;
};

} // namespace kel::test
