#pragma once
// A main window on its own state, with a recording message box and progress window.
#include <QApplication>
#include <QLineEdit>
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

    QString Text(int k) const { return Win->txtCELL(k)->text(); }
    QWidget* Focused() const { return Win->focusWidget(); }
};

// A solved 9x9 grid, and the same with holes.
inline const std::string kSolved =
    "534678912672195348198342567859761423426853791713924856961537284287419635345286179";

} // namespace kel::test
