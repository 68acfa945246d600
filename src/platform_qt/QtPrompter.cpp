/*
 * Shows modal message boxes over the parent window, or without one if it has gone, and returns
 * once the user has answered.
 */
#include "platform_qt/QtPrompter.h"

#include <QApplication>
#include <QMessageBox>

namespace kel::qt {

namespace {
QString TitleOr(const std::string& title) {
    return title.empty() ? QApplication::applicationName() : QString::fromStdString(title);
}
} // namespace

void QtPrompter::Message(const std::string& text, const std::string& title) {
    QMessageBox::information(Parent, TitleOr(title), QString::fromStdString(text), QMessageBox::Ok);
}

// Only a press of Yes gives true; Escape or closing the box counts as No.
bool QtPrompter::AskYesNo(const std::string& text, const std::string& title) {
    return QMessageBox::question(Parent, TitleOr(title), QString::fromStdString(text),
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

} // namespace kel::qt
