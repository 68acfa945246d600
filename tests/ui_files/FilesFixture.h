#pragma once
// A main window on its own state with recording message boxes, scripted file
// dialogs and a recording progress window, plus a scratch folder.
#include <QLineEdit>
#include <QTimer>
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "Game.h"
#include "fakes/FakeFileDialogs.h"
#include "fakes/FakeProgress.h"
#include "fakes/FakePrompter.h"
#include "ui/frmSOLVER.h"

namespace kel::test {

class FilesFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Dir = std::filesystem::temp_directory_path() /
              ("kel_ui_files_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(Dir);
        std::filesystem::create_directories(Dir);
        ui::ShellServices s;
        s.prompter = &Prompter;
        s.progress = &Progress;
        s.cancellableProgress = &Progress;
        s.fileDialogs = &Dialogs;
        Win = std::make_unique<ui::frmSOLVER>(TheGame, s);
        Win->Timer1()->stop();  // no update check in tests
        TheGame.book.BookPath = (Dir / "Kelmorabook.kbk").string();
        Win->show();
    }
    void TearDown() override {
        Win.reset();
        std::error_code ec;
        std::filesystem::remove_all(Dir, ec);
    }

    void SetBlockSize(int n) {
        TheGame.model.GRIDSIZE = n;
        Win->RepaintGrid();
    }

    // Writes a puzzle string into the boxes ("0" empties a box).
    void Fill(const std::string& puzzle) {
        Win->FillingGrid = true;
        for (int k = 1; k <= Win->CellBoxCount(); ++k)
            Win->SetCellText(k, QString(QChar(puzzle[static_cast<size_t>(k - 1)])));
        Win->FillingGrid = false;
        Win->RefreshLabels();
        ASSERT_TRUE(Prompter.Log.empty()) << "a set-up cell clashed";
    }

    std::string Grid() const { return Win->GridString().toStdString(); }

    std::string Path(const std::string& name) const { return (Dir / name).string(); }
    std::string WriteFile(const std::string& name, const std::string& bytes) const {
        std::ofstream(Dir / name, std::ios::binary) << bytes;
        return Path(name);
    }
    static std::string ReadFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    // A valid puzzle of block size n: a complete grid with every third cell emptied.
    static std::string Puzzle(int n) {
        const int side = n * n;
        std::string s;
        for (int r = 0; r < side; ++r)
            for (int c = 0; c < side; ++c)
                s += (r * side + c) % 3 == 1 ? '0' : "123456789ABCDEFG"[(r * n + r / n + c) % side];
        return s;
    }

    Game TheGame;
    FakePrompter Prompter;
    FakeProgress Progress;
    FakeFileDialogs Dialogs;
    std::unique_ptr<ui::frmSOLVER> Win;
    std::filesystem::path Dir;
};

} // namespace kel::test
