#pragma once
// Where the game keeps what lasts between runs: the options, the window's place and the
// game in progress. Every QSettings of the program is made here, and every value is read
// through ReadSetting, within the bound of its key.

#include <QSize>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

#include "files/SafeWrite.h"

class QSettings;

namespace kel::ui {

// The program's settings: the INI file Kelmora.ini in the folder set below (the game sets
// the folder it locates at start: beside a portable copy, the player's configuration folder
// otherwise), or Qt's usual place for the application's settings when none is set. A file
// with an entry longer than SettingsLineCap, or larger than SettingsFileCap, is cut down
// first (DropOverlongSettings), so that a damaged file is neither read whole nor written
// back whole.
std::unique_ptr<QSettings> OpenSettings();

// Changes the settings file as one write through WriteFileSafely: `change` is made on a
// QSettings over a scratch copy of the file as it is, and the text QSettings writes there (its
// INI form, as every copy of the program reads it) replaces the settings file, under the lock
// QSettings takes for its own writes. The file is left as it was when anything fails: the
// lock is held by another program, the copy cannot be made, the disk is full, the file or its
// folder may not be written.
FileWriteResult WriteSettings(const std::function<void(QSettings&)>& change);

// Keeps the settings in `folder` from now on (tests point it at a scratch folder);
// the empty text goes back to Qt's usual place.
void SetSettingsFolder(const QString& folder);
QString SettingsFolder();
// The settings file OpenSettings reads.
QString SettingsFilePath();

// The keys of the settings file.
namespace keys {
inline constexpr const char* Guessing = "options/UseGuessing";
inline constexpr const char* Advanced = "options/UseAdvanced";
inline constexpr const char* RightClick = "options/UseRightClick";
inline constexpr const char* AutoCreate = "options/AutoCreate";
inline constexpr const char* MoveOn = "options/MoveOnAfterEntry";
inline constexpr const char* OneSolution = "options/OnlyOneSolution";
inline constexpr const char* ProtectGivens = "options/ProtectGivens";
inline constexpr const char* ClashBox = "options/ShowClashBox";
inline constexpr const char* CheckUpdates = "options/CheckForUpdates";
inline constexpr const char* FreshPuzzles = "options/FreshPuzzles";
inline constexpr const char* TitleWindow = "options/ShowTitleWindow";
inline constexpr const char* GridSize = "options/GridSize";
// Whether the number panel is shown beside the board.
inline constexpr const char* NumberPanel = "view/NumberPanel";
inline constexpr const char* Geometry = "window/geometry";
// The width the status panel beside the board added to the kept geometry (0: none): the
// next start, which opens without the panel, takes it off again.
inline constexpr const char* PanelWidth = "window/statusPanelWidth";
inline constexpr const char* Position = "game/position";
// The undo history beside it (a game kept before it was kept has none).
inline constexpr const char* History = "game/history";
inline constexpr const char* Elapsed = "game/elapsedMs";
inline constexpr const char* Helped = "game/solverHelped";
// Whether the last Solve guessed, kept while the position is one Solve made.
inline constexpr const char* SolveGuessed = "game/solveGuessed";
inline constexpr const char* LastLevel = "game/lastLevel";
// The best times: "best/9x9/Hard" and so on, in milliseconds.
inline constexpr const char* BestGroup = "best/";
inline constexpr const char* HelpSize = "help/size";
} // namespace keys

// The longest value the program keeps under a key: characters of a text, bytes of binary
// data (the window's geometry). A key ending in "/" covers every key of that group.
struct SettingBound {
    const char* Key;
    qsizetype MaxLength;
};
const std::vector<SettingBound>& SettingBounds();
// The bound of key; -1 for a key the program keeps nothing under.
qsizetype SettingBoundOf(const QString& key);

// The value of key, or fallback when there is none, when the key is not one of the
// program's, or when the value is longer than the key's bound or of a kind the program
// never writes there (damaged: read as absent).
QVariant ReadSetting(const QSettings& settings, const QString& key, const QVariant& fallback = {});

// The longest entry a settings file of the program holds (the undo history, with the
// escapes of the INI form and its key), and the most the whole file holds.
extern const qint64 SettingsLineCap;
extern const qint64 SettingsFileCap;
// Looks the settings file over without keeping more of it than SettingsFileCap: entries
// longer than SettingsLineCap are dropped, and so is everything past SettingsFileCap;
// when anything was dropped the file is written again without it. Entries are taken as
// QSettings reads them (a quoted value or an escaped line end goes on over the line end).
// Returns the number of entries dropped (an unread rest counts as one); a file that could not be written again is
// left as it was. Files no longer than SettingsLineCap are not read at all.
int DropOverlongSettings(const QString& path);
// The player's record of the puzzles handed out (PlayedRecord), beside the settings file.
QString PlayedRecordPath();

// The size the player last gave the help window; an invalid size when none is kept.
QSize HelpWindowSize();
void KeepHelpWindowSize(const QSize& size);

} // namespace kel::ui
