#pragma once
// The main window on its own game state, with a recording message box and progress
// window; the window fixtures of the UI tests build on this and add their own seams.
#include <QString>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "Game.h"
#include "fakes/FakeProgress.h"
#include "fakes/FakePrompter.h"
#include "ui/frmSOLVER.h"

namespace kel::test {

class MainWindowBase : public ::testing::Test {
protected:
    // The seams with the recording message box and progress window filled in.
    ui::ShellServices FakeServices() {
        ui::ShellServices s;
        s.prompter = &Prompter;
        s.progress = &Progress;
        return s;
    }

    // Makes the main window on the game with the given seams (not shown yet).
    void MakeWindow(const ui::ShellServices& s) {
        Win = std::make_unique<ui::frmSOLVER>(TheGame, s);
        Win->Timer1()->stop();  // no update check in tests
    }

    void SetBlockSize(int n) {
        TheGame.model.GRIDSIZE = n;
        Win->RepaintGrid();
    }

    // Writes a puzzle string into the boxes as a command does ("0" empties a box).
    void Fill(const std::string& puzzle) {
        Win->FillingGrid = true;
        for (int k = 1; k <= Win->CellBoxCount(); ++k)
            Win->SetCellText(k, QString(QChar(puzzle[static_cast<size_t>(k - 1)])));
        Win->FillingGrid = false;
        Win->RefreshLabels();
        ASSERT_TRUE(Prompter.Log.empty()) << "a set-up cell clashed";
    }

    Game TheGame;
    FakePrompter Prompter;
    FakeProgress Progress;
    std::unique_ptr<ui::frmSOLVER> Win;
};

} // namespace kel::test
