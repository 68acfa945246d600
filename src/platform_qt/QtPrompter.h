#pragma once
#include <QPointer>
#include <QWidget>

#include "platform/Prompter.h"

namespace kel::qt {

// Message boxes over a parent window, titled with the application's name.
class QtPrompter final : public Prompter {
public:
    explicit QtPrompter(QWidget* parent = nullptr) : Parent(parent) {}
    void SetParent(QWidget* parent) { Parent = parent; }
    void Message(const std::string& text, const std::string& title = {}) override;
    bool AskYesNo(const std::string& text, const std::string& title = {}) override;

private:
    QPointer<QWidget> Parent;
};

} // namespace kel::qt
