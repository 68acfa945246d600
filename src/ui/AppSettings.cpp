#include "ui/AppSettings.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <string_view>

#include "files/DataPaths.h"
#include "files/SafeWrite.h"
#include "play/PlayText.h"

namespace kel::ui {

namespace {

QString& Folder() {
    static QString folder;
    return folder;
}

// The file as last looked over and found within the caps: it is not read again until it
// changes.
struct FileStamp {
    QString Path;
    qint64 Size = -1;
    QDateTime Modified;
};
FileStamp& LastChecked() {
    static FileStamp stamp;
    return stamp;
}

// "true" and "false" as QSettings writes them.
constexpr qsizetype FlagLength = 5;
// A count of milliseconds, with its sign.
constexpr qsizetype MillisecondsLength = 20;

} // namespace

const qint64 SettingsLineCap = 2 * static_cast<qint64>(HistoryTextLimit) + 4096;
const qint64 SettingsFileCap = 2 * SettingsLineCap;

const std::vector<SettingBound>& SettingBounds() {
    static const std::vector<SettingBound> bounds = {
        {keys::Guessing, FlagLength},
        {keys::RightClick, FlagLength},
        {keys::AutoCreate, FlagLength},
        {keys::MoveOn, FlagLength},
        {keys::OneSolution, FlagLength},
        {keys::ProtectGivens, FlagLength},
        {keys::ClashBox, FlagLength},
        {keys::CheckUpdates, FlagLength},
        {keys::FreshPuzzles, FlagLength},
        {keys::TitleWindow, FlagLength},
        {keys::SolveGuessed, FlagLength},
        {keys::GridSize, 1},
        {keys::LastLevel, 1},
        // What QWidget::saveGeometry gives (about 70 bytes), with room to spare.
        {keys::Geometry, 512},
        {keys::PanelWidth, 6},
        // Set by the grid: the longest position, that of a 16x16 grid (ReadPlayState then
        // holds a 9x9 position to its own length).
        {keys::Position, static_cast<qsizetype>(PlayStateTextLength(4))},
        {keys::History, static_cast<qsizetype>(HistoryTextLimit)},
        {keys::Elapsed, MillisecondsLength},
        {keys::Helped, FlagLength},
        {keys::BestGroup, MillisecondsLength},
        // Kept as a size ("@Size(w h)"), which has no length of its own.
        {keys::HelpSize, 32},
    };
    return bounds;
}

qsizetype SettingBoundOf(const QString& key) {
    for (const SettingBound& b : SettingBounds()) {
        const QString name = QString::fromLatin1(b.Key);
        if (name.endsWith('/') ? key.startsWith(name) && key.size() > name.size() : key == name) return b.MaxLength;
    }
    return -1;
}

namespace {

// The length of a value as the bounds count it; -1 for a kind the program never writes.
qsizetype LengthOf(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::QString: return value.toString().size();
    case QMetaType::QByteArray: return value.toByteArray().size();
    case QMetaType::QStringList: {
        // "a,b" reads as a list: its items and the commas between them.
        const QStringList items = value.toStringList();
        qsizetype n = items.isEmpty() ? 0 : items.size() - 1;
        for (const QString& item : items) n += item.size();
        return n;
    }
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::QSize:
        return 0;
    default:
        return -1;
    }
}

} // namespace

QVariant ReadSetting(const QSettings& settings, const QString& key, const QVariant& fallback) {
    const qsizetype bound = SettingBoundOf(key);
    if (bound < 0) return fallback;
    const QVariant value = settings.value(key);
    if (!value.isValid()) return fallback;
    const qsizetype length = LengthOf(value);
    if (length < 0 || length > bound) return fallback;
    return value;
}

namespace {

// Splits the file into entries as QSettings reads them: an entry ends at a line end that
// is neither escaped by a backslash nor inside double quotes; a ";" outside quotes starts
// a comment that ends with the line.
class EntrySplitter {
public:
    // True when the byte ends the entry it belongs to.
    bool Ends(char c) {
        if (PairOf != 0) {
            // The second half of an escaped "\r\n" or "\n\r" belongs to the entry.
            const char pair = PairOf;
            PairOf = 0;
            if (c == pair) return false;
        }
        if (Escaped) {
            Escaped = false;
            if (c == '\n') PairOf = '\r';
            if (c == '\r') PairOf = '\n';
            return false;
        }
        const bool lineEnd = c == '\n' || c == '\r';
        if (Comment) {
            if (lineEnd) Reset();
            return lineEnd;
        }
        if (c == '\\') Escaped = true;
        else if (c == '"') Quoted = !Quoted;
        else if (c == ';' && !Quoted) Comment = true;
        else if (lineEnd && !Quoted) {
            Reset();
            return true;
        }
        return false;
    }

private:
    void Reset() { Quoted = Comment = Escaped = false; }
    bool Quoted = false;
    bool Comment = false;
    bool Escaped = false;
    char PairOf = 0;
};

} // namespace

int DropOverlongSettings(const QString& path) {
    const QFileInfo info(path);
    if (!info.isFile() || info.size() <= SettingsLineCap) return 0;
    FileStamp& last = LastChecked();
    if (last.Path == path && last.Size == info.size() && last.Modified == info.lastModified()) return 0;

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return 0;
    QByteArray kept;
    QByteArray entry;
    bool entryTooLong = false;
    int dropped = 0;
    bool full = false;
    EntrySplitter splitter;
    const auto endEntry = [&] {
        if (entryTooLong || kept.size() + entry.size() > SettingsFileCap) {
            ++dropped;
            full = full || !entryTooLong;
        } else {
            kept += entry;
        }
        entry.clear();
        entryTooLong = false;
    };
    constexpr qint64 Piece = 64 * 1024;
    QByteArray piece;
    while (!full && !(piece = file.read(Piece)).isEmpty()) {
        for (qsizetype i = 0; i < piece.size(); ++i) {
            const char c = piece[i];
            if (!entryTooLong) {
                entry += c;
                if (entry.size() > SettingsLineCap) {
                    entryTooLong = true;
                    entry.clear();
                }
            }
            if (!splitter.Ends(c)) continue;
            endEntry();
            if (!full) continue;
            // Past the cap nothing more is read: the rest of the file goes as one.
            if (i + 1 < piece.size() || !file.atEnd()) ++dropped;
            break;
        }
    }
    if (!full && (!entry.isEmpty() || entryTooLong)) endEntry();
    file.close();
    if (dropped == 0) {
        last = {path, info.size(), info.lastModified()};
        return 0;
    }
    // Under the lock QSettings takes for its own writes. A file that cannot be written
    // again is not looked over again until it changes.
    QLockFile lock(path + ".lock");
    const bool written =
        lock.tryLock(2000) &&
        WriteFileSafely(path.toStdString(), std::string_view(kept.constData(), static_cast<size_t>(kept.size()))).Ok();
    const QFileInfo now(path);
    last = {path, now.size(), now.lastModified()};
    return written ? dropped : 0;
}

QString SettingsFilePath() {
    if (!Folder().isEmpty()) return QDir(Folder()).filePath(SettingsFileName);
    // Where QSettings keeps the user's INI settings of organisation and application "Kelmora"
    // on Unix (the game itself always sets the folder).
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/Kelmora/" +
           SettingsFileName;
}

std::unique_ptr<QSettings> OpenSettings() {
    const QString path = SettingsFilePath();
    DropOverlongSettings(path);
    if (Folder().isEmpty())
        return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, "Kelmora", "Kelmora");
    return std::make_unique<QSettings>(path, QSettings::IniFormat);
}

void SetSettingsFolder(const QString& folder) { Folder() = folder; }

QString SettingsFolder() { return Folder(); }

QString PlayedRecordPath() {
    return QFileInfo(OpenSettings()->fileName()).dir().filePath(PlayedFileName);
}

QSize HelpWindowSize() { return ReadSetting(*OpenSettings(), keys::HelpSize).toSize(); }

void KeepHelpWindowSize(const QSize& size) { OpenSettings()->setValue(keys::HelpSize, size); }

} // namespace kel::ui
