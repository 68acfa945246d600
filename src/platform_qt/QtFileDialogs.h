#pragma once
#include <QPointer>
#include <QWidget>

#include "platform/FileDialogs.h"

namespace kel::qt {

// The platform's open and save dialogs over a parent window. Paths come back in
// the file system's own encoding.
class QtFileDialogs final : public FileDialogs {
public:
    explicit QtFileDialogs(QWidget* parent = nullptr) : Parent(parent) {}
    void SetParent(QWidget* parent) { Parent = parent; }
    std::string OpenFileName(const std::string& title) override;
    std::string SaveFileName(const std::string& title) override;

private:
    QPointer<QWidget> Parent;
};

} // namespace kel::qt
