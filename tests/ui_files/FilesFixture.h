#pragma once
// A main window on its own state with recording message boxes, scripted file
// dialogs and a recording progress window, plus a scratch folder.
#include <QLineEdit>
#include <filesystem>
#include <string>

#include "fakes/FakeFileDialogs.h"
#include "support/MainWindowBase.h"
#include "support/TempFolder.h"

namespace kel::test {

class FilesFixture : public MainWindowBase {
protected:
    void SetUp() override {
        ui::ShellServices s = FakeServices();
        s.cancellableProgress = &Progress;
        s.fileDialogs = &Dialogs;
        MakeWindow(s);
        TheGame.book.BookPath = (Dir / "Kelmorabook.kbk").string();
        Win->show();
    }
    void TearDown() override { Win.reset(); }

    std::string Path(const std::string& name) const { return (Dir / name).string(); }
    std::string WriteFile(const std::string& name, const std::string& bytes) const {
        WriteBytes(Path(name), bytes);
        return Path(name);
    }
    static std::string ReadFile(const std::string& path) { return ReadBytes(path); }

    // A valid puzzle of block size n: a complete grid with every third cell emptied.
    static std::string Puzzle(int n) {
        const int side = n * n;
        std::string s;
        for (int r = 0; r < side; ++r)
            for (int c = 0; c < side; ++c)
                s += (r * side + c) % 3 == 1 ? '0' : "123456789ABCDEFG"[(r * n + r / n + c) % side];
        return s;
    }

    FakeFileDialogs Dialogs;
    TempFolder Scratch;
    std::filesystem::path Dir = Scratch.Path;
};

} // namespace kel::test
