#include "ui/AppSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include "files/DataPaths.h"

namespace kel::ui {

namespace {
QString& Folder() {
    static QString folder;
    return folder;
}
} // namespace

std::unique_ptr<QSettings> OpenSettings() {
    if (Folder().isEmpty())
        return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, "Kelmora", "Kelmora");
    return std::make_unique<QSettings>(QDir(Folder()).filePath(SettingsFileName), QSettings::IniFormat);
}

void SetSettingsFolder(const QString& folder) { Folder() = folder; }

QString SettingsFolder() { return Folder(); }

QString PlayedRecordPath() {
    return QFileInfo(OpenSettings()->fileName()).dir().filePath(PlayedFileName);
}

namespace {
constexpr const char* HelpSizeKey = "help/size";
}

QSize HelpWindowSize() { return OpenSettings()->value(HelpSizeKey).toSize(); }

void KeepHelpWindowSize(const QSize& size) { OpenSettings()->setValue(HelpSizeKey, size); }

} // namespace kel::ui
