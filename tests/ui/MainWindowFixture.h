#pragma once
// A main window on its own state, with a recording message box and progress window.
#include <QApplication>
#include <string>

#include "support/MainWindowBase.h"

namespace kel::test {

class MainWindowFixture : public MainWindowBase {
protected:
    MainWindowFixture() { Make(); }

    void Make() {
        MakeWindow(FakeServices());
        Win->show();
    }

    QWidget* Focused() const { return Win->focusWidget(); }
    int Selected() const { return Win->Board()->Selected(); }
};

// A solved 9x9 grid, and a puzzle with it as its solution.
inline const std::string kSolved =
    "534678912672195348198342567859761423426853791713924856961537284287419635345286179";
inline const std::string kEasy =
    "530070000600195000098000060800060003400803001700020006060000280000419005000080079";

} // namespace kel::test
