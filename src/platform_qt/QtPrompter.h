#pragma once
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <functional>

#include "platform/Prompter.h"

namespace kel::qt {

// Message boxes over a parent window, titled with the application's name.
class QtPrompter final : public Prompter {
public:
    explicit QtPrompter(QWidget* parent = nullptr) : Parent(parent) {}
    void SetParent(QWidget* parent) { Parent = parent; }
    void Message(const std::string& text, const std::string& title = {}) override;
    bool AskYesNo(const std::string& text, const std::string& title = {}) override;

    // The part of the screen a question is not to cover (empty: none; the box is centred
    // over the parent as usual). The window sets it while a question about its cells is
    // asked, so the box opens beside them.
    std::function<QRect()> KeepClear;
    // Where a box of `box` size goes so as not to cover `keepClear`, within `screen`: to
    // its right, else to its left, else under it, else over it, top-aligned with it; where
    // none has room, into the screen's top right corner.
    static QPoint PlaceBeside(QSize box, const QRect& keepClear, const QRect& screen);

private:
    QPointer<QWidget> Parent;
};

} // namespace kel::qt
