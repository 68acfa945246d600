/*
 * Shows Qt's open and save dialogs over the parent window and returns the chosen path as bytes in
 * the file system's encoding.
 */
#include "platform_qt/QtFileDialogs.h"

#include <QFile>
#include <QFileDialog>

namespace kel::qt {

namespace {
std::string Native(const QString& path) {
    // Qt returns an empty path when the player cancels; it stays an empty string.
    return path.isEmpty() ? std::string() : QFile::encodeName(path).toStdString();
}
} // namespace

std::string QtFileDialogs::OpenFileName(const std::string& title) {
    return Native(QFileDialog::getOpenFileName(Parent, QString::fromStdString(title)));
}

std::string QtFileDialogs::SaveFileName(const std::string& title) {
    // The save command asks its own overwrite question.
    return Native(QFileDialog::getSaveFileName(Parent, QString::fromStdString(title), QString(), QString(),
                                               nullptr, QFileDialog::DontConfirmOverwrite));
}

} // namespace kel::qt
