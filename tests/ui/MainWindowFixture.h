#pragma once
// A main window on its own state, with a recording message box and progress window.
#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "Game.h"
#include "fakes/FakeProgress.h"
#include "fakes/FakePrompter.h"
#include "ui/frmSOLVER.h"

namespace kel::test {

class MainWindowFixture : public ::testing::Test {
protected:
    MainWindowFixture() { Make(); }

    void Make() {
        ui::ShellServices s;
        s.prompter = &Prompter;
        s.progress = &Progress;
        Win = std::make_unique<ui::frmSOLVER>(TheGame, s);
        Win->Timer1()->stop();  // no update check in tests
        Win->show();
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

    QString Text(int k) const { return Win->txtCELL(k)->text(); }
    QWidget* Focused() const { return Win->focusWidget(); }

    Game TheGame;
    FakePrompter Prompter;
    FakeProgress Progress;
    std::unique_ptr<ui::frmSOLVER> Win;
};

// A solved 9x9 grid, and the same with holes.
inline const std::string kSolved =
    "534678912672195348198342567859761423426853791713924856961537284287419635345286179";

} // namespace kel::test
