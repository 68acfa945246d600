#include "ui/AppSettings.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <string_view>

#include <fcntl.h>
#include <unistd.h>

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

// How long a write waits for the lock of the settings file held by another copy of the
// program (QSettings' own writes wait as long as it takes).
constexpr int SettingsLockWaitMs = 2000;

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
        {keys::Advanced, FlagLength},
        {keys::RightClick, FlagLength},
        {keys::AutoCreate, FlagLength},
        {keys::MoveOn, FlagLength},
        {keys::OneSolution, FlagLength},
        {keys::ProtectGivens, FlagLength},
        {keys::ClashBox, FlagLength},
        {keys::CheckUpdates, FlagLength},
        {keys::FreshPuzzles, FlagLength},
        {keys::TitleWindow, FlagLength},
        {keys::NumberPanel, FlagLength},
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
        lock.tryLock(SettingsLockWaitMs) &&
        WriteFileSafely(path.toStdString(), std::string_view(kept.constData(), static_cast<size_t>(kept.size()))).Ok();
    const QFileInfo now(path);
    last = {path, now.size(), now.lastModified()};
    return written ? dropped : 0;
}

namespace {

// Qt's reason for a failure, starting in lower case as the safe writer's do.
std::string Reason(const QString& qtReason) {
    std::string text = qtReason.toStdString();
    if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z') text[0] = static_cast<char>(text[0] - 'A' + 'a');
    return text;
}

// Writes a scratch file whole; "" when it went well, otherwise the system's reason.
std::string WriteScratch(const QString& path, const QByteArray& content) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return Reason(QString::fromLocal8Bit(std::strerror(errno)));
    const char* p = content.constData();
    qsizetype left = content.size();
    int err = 0;
    while (left > 0 && err == 0) {
        const ssize_t n = ::write(fd, p, static_cast<size_t>(left));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            err = n < 0 ? errno : EIO;
        } else {
            p += n;
            left -= n;
        }
    }
    if (::close(fd) != 0 && err == 0) err = errno;
    return err ? Reason(QString::fromLocal8Bit(std::strerror(err))) : std::string();
}

} // namespace

FileWriteResult WriteSettings(const std::function<void(QSettings&)>& change) {
    const auto failed = [](std::string why) { return FileWriteResult{FileWriteResult::Status::Failed, std::move(why)}; };
    const QString path = SettingsFilePath();
    const QString folder = QFileInfo(path).absolutePath();
    // Qt's usual place may not be there yet (QSettings would make it).
    if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder))
        return {FileWriteResult::Status::Refused, "the folder \"" + folder.toStdString() + "\" cannot be made"};
    DropOverlongSettings(path);

    QLockFile lock(path + ".lock");
    if (!lock.tryLock(SettingsLockWaitMs)) return failed("the settings file is in use by another program");
    QByteArray before;
    if (QFile file(path); file.exists()) {
        if (file.size() > SettingsFileCap) return failed("the settings file is too large");
        if (!file.open(QIODevice::ReadOnly)) return failed("the settings file cannot be read");
        before = file.readAll();
    }

    const QTemporaryDir scratch;
    if (!scratch.isValid()) return failed("no scratch folder can be made (" + Reason(scratch.errorString()) + ")");
    const QString copy = scratch.filePath(SettingsFileName);
    if (const std::string why = WriteScratch(copy, before); !why.empty())
        return failed("no scratch copy can be written (" + why + ")");
    QByteArray after;
    {
        QSettings settings(copy, QSettings::IniFormat);
        change(settings);
        settings.sync();
        if (settings.status() != QSettings::NoError) return failed("the new settings cannot be written out");
        QFile file(copy);
        if (!file.open(QIODevice::ReadOnly)) return failed("the new settings cannot be read back");
        after = file.readAll();
        file.close();
        // Emptied, the copy is not one Qt keeps in memory once this QSettings is gone.
        QFile::remove(copy);
        settings.sync();
    }
    return WriteFileSafely(path.toStdString(), std::string_view(after.constData(), static_cast<size_t>(after.size())));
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

void KeepHelpWindowSize(const QSize& size) {
    WriteSettings([&](QSettings& settings) { settings.setValue(keys::HelpSize, size); });
}

} // namespace kel::ui
