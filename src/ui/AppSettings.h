#pragma once
// Where the game keeps what lasts between runs: the options, the window's place and the
// game in progress. Every QSettings of the program is made here.

#include <QSize>
#include <QString>
#include <memory>

class QSettings;

namespace kel::ui {

// The program's settings: the INI file Kelmora.ini in the folder set below (the game sets
// the folder it locates at start: beside a portable copy, the player's configuration folder
// otherwise), or Qt's usual place for the application's settings when none is set.
std::unique_ptr<QSettings> OpenSettings();

// Keeps the settings in `folder` from now on (tests point it at a scratch folder);
// the empty text goes back to Qt's usual place.
void SetSettingsFolder(const QString& folder);
QString SettingsFolder();
// The player's record of the puzzles handed out (PlayedRecord), beside the settings file.
QString PlayedRecordPath();

// The size the player last gave the help window; an invalid size when none is kept.
QSize HelpWindowSize();
void KeepHelpWindowSize(const QSize& size);

} // namespace kel::ui
