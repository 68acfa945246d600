/*
 * Looks up and changes entries of an INI file, working on the whole text at a time. Load takes a
 * snapshot of the file split into lines, and look-ups answer from it; CheckRead reports an
 * unusable snapshot through Notes. A write checks the entry, needs the file's lock, builds the
 * complete new text from a snapshot and hands it to WriteFileSafely, leaving the reason for a
 * failure in WriteError. To change several entries as one piece of work, call BeginUpdate, read,
 * write, and then call EndUpdate; the lock is held in between.
 */
#include "book/IniFile.h"

#include <filesystem>
#include <fstream>
#include <system_error>
#include <unordered_map>

#include "files/SafeWrite.h"

namespace kel {

namespace {

namespace fs = std::filesystem;

// Only A to Z change, whatever the locale, so names that differ in the case of an accented letter
// count as different.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

// Takes off spaces and tabs only. The result points into the caller's text and must not outlive
// it.
std::string_view Trim(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

// The one rule for section headers, for reading and writing alike: the line, blanks
// around it ignored, begins with "[" and ends with "]"; the name is what lies between,
// blanks around it ignored. Names are compared without regard to letter case.
bool ProfileHeader(std::string_view line, std::string_view& name) {
    const std::string_view t = Trim(line);
    // The length test keeps out a lone "[" or "]" and keeps the size() - 2 below from wrapping
    // round. "[]" passes and gives an empty name.
    if (t.size() < 2 || t.front() != '[' || t.back() != ']') return false;
    name = Trim(t.substr(1, t.size() - 2));
    return true;
}

bool IsHeaderOf(std::string_view line, std::string_view section) {
    std::string_view name;
    return ProfileHeader(line, name) && SameText(name, Trim(section));
}

// An entry line for the profile functions: key and value trimmed.
bool ProfileEntry(std::string_view line, std::string_view& key, std::string_view& value) {
    // The first "=" divides the line, so a value may hold more of them: "a=b=c" is key "a" with
    // value "b=c".
    const auto eq = line.find('=');
    if (eq == std::string_view::npos) return false;
    key = Trim(line.substr(0, eq));
    value = Trim(line.substr(eq + 1));
    return true;
}

// Where the profile functions find a key: index of the first header matching section
// (case-insensitive), the line of the first matching key in that section, and the line
// after the section's last entry. -1 when missing.
struct ProfileSpot {
    int Header = -1;
    int Entry = -1;
    int InsertAt = -1;
};

// looked counts the lines passed over.
ProfileSpot FindProfile(const std::vector<std::string>& lines, std::string_view section,
                        std::string_view key, std::uint64_t& looked) {
    ProfileSpot spot;
    const std::string_view wantSection = Trim(section);
    const std::string_view wantKey = Trim(key);
    for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
        ++looked;
        if (!IsHeaderOf(lines[static_cast<size_t>(i)], wantSection)) continue;
        spot.Header = i;
        // For a section without entries the new one goes right below the header.
        spot.InsertAt = i + 1;
        for (int j = i + 1; j < static_cast<int>(lines.size()); ++j) {
            ++looked;
            std::string_view other, k, v;
            if (ProfileHeader(lines[static_cast<size_t>(j)], other)) break;
            if (!ProfileEntry(lines[static_cast<size_t>(j)], k, v)) continue;
            // Moves along with each entry, so blank lines and comments that close a section stay
            // below a new entry. For the lines "[A]", "x=1", "", "[B]" and the key "y", InsertAt
            // ends at 2, the blank line.
            spot.InsertAt = j + 1;
            // The first of several equal keys wins, but the loop runs on, since InsertAt still has
            // to find the section's last entry.
            if (spot.Entry < 0 && SameText(k, wantKey)) spot.Entry = j;
        }
        // A second section of the same name further down is not searched, neither for reading nor
        // for writing.
        break;
    }
    return spot;
}

// The first header of section, found as the writes find it; looked counts the lines
// passed over.
int HeaderLine(const std::vector<std::string>& lines, const std::string& section, std::uint64_t& looked) {
    for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
        ++looked;
        if (IsHeaderOf(lines[static_cast<size_t>(i)], section)) return i;
    }
    return -1;
}

// A key as the look-ups compare it: trimmed, in lower case.
std::string KeyName(std::string_view key) {
    // Must treat letters and blanks as SameText and Trim do, or SectionEntries::Has would disagree
    // with HasKey about the same key.
    std::string name(Trim(key));
    for (char& c : name) c = Lower(c);
    return name;
}

// A value as GetKeyValue gives it: trimmed, cut at a character 0 and at MaxValueLength.
std::string_view ValueText(std::string_view value, std::size_t maxLength) {
    // Trimming comes before the cuts, so a blank that ends up last because of a cut stays in the
    // value.
    value = Trim(value);
    const auto nul = value.find('\0');
    if (nul != std::string_view::npos) value = value.substr(0, nul);
    if (value.size() > maxLength) value = value.substr(0, maxLength);
    return value;
}

bool HasLineBreak(std::string_view s) {
    return s.find('\r') != std::string_view::npos || s.find('\n') != std::string_view::npos;
}

} // namespace

bool IniFile::IsSectionLine(std::string_view line) {
    std::string_view name;
    return ProfileHeader(line, name);
}

bool IniFile::HasEqualSign(std::string_view line) {
    return line.find('=') != std::string_view::npos;
}

IniFile::ReadResult IniFile::ReadText(const std::string& file, std::string& text) const {
    text.clear();
    std::error_code ec;
    const fs::file_status st = fs::status(file, ec);
    if (ec || !fs::exists(st)) return ReadResult::Missing;
    if (fs::is_directory(st)) return ReadResult::Folder;
    const std::uintmax_t size = fs::file_size(file, ec);
    if (ec) return ReadResult::Unreadable;
    // Checked before any memory is set aside, so an oversized file is never loaded.
    if (size > MaxFileSize) return ReadResult::TooLarge;

    std::ifstream in(file, std::ios::binary);
    if (!in) return ReadResult::Unreadable;
    text.resize(static_cast<size_t>(size));
    in.read(text.data(), static_cast<std::streamsize>(size));
    // A file that shrank after its size was taken gives fewer bytes, and the text is cut to those.
    // Such a short read sets the stream's end and fail marks but not bad, which is why only bad
    // counts as unreadable.
    text.resize(static_cast<size_t>(in.gcount()));
    if (in.bad()) return ReadResult::Unreadable;
    // A file that grew while being read is cut at the size it had: still a bounded read.
    return ReadResult::Ok;
}

namespace {

// Lines end with CR LF, LF or CR alone; the last line needs no line end.
std::vector<std::string> SplitLines(const std::string& text) {
    // The text "a\r\n\r\nb" gives "a", "" and "b": each CR LF is passed as one line end. A line
    // end at the very end of the text adds no empty line after it.
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\n' && c != '\r') continue;
        lines.emplace_back(text, start, i - start);
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines.emplace_back(text, start);
    return lines;
}

} // namespace

// Does not report a failure itself: the outcome is in Read, and the look-ups pass the reading to
// CheckRead. It is a snapshot, so changes made to the file later do not show in it.
IniFile::Reading IniFile::Load(const std::string& file) const {
    Reading r;
    r.File = file;
    r.Read = ReadText(file, r.Text);
    r.Lines = SplitLines(r.Text);
    return r;
}

// Says why the text cannot be an INI file, or gives an empty string when nothing speaks against
// it. WriteUnderLock relies on it to leave files of another kind alone.
std::string IniFile::NotIniText(std::string_view text) {
    if (text.find('\0') != std::string_view::npos) return "it holds zero bytes";
    std::size_t start = 0;
    int number = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        ++number;
        const std::string_view line = Trim(text.substr(start, end - start));
        // Looser than ProfileHeader: a line that starts with "[" is accepted even without the
        // closing "]".
        const bool sound = line.empty() || line.front() == '[' || line.front() == ';' ||
                           line.front() == '#' || HasEqualSign(line);
        if (!sound) return "line " + std::to_string(number) + " is neither a section, an entry nor a comment";
        // Steps over CR LF as one line end, so that the number in the message matches the lines an
        // editor shows.
        if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ++end;
        start = end + 1;
    }
    return {};
}

// Tells whether the look-ups may use the reading. Each call on a failed one adds a note, so asking
// twice about the same reading tells the player twice.
bool IniFile::CheckRead(const Reading& r) {
    const std::string& file = r.File;
    switch (r.Read) {
        case ReadResult::Ok:
            return true;
        case ReadResult::Missing:
            Notes.push_back({BookNote::Kind::FileMissing, file});
            return false;
        case ReadResult::Folder:
            Notes.push_back({BookNote::Kind::FileIsFolder, file});
            return false;
        case ReadResult::TooLarge:
            Notes.push_back({BookNote::Kind::FileTooLarge, file});
            return false;
        case ReadResult::Unreadable:
            Notes.push_back({BookNote::Kind::FileUnreadable, file});
            return false;
    }
    return false;
}

// Reads the file anew on each call. For several look-ups, Load it once and use the overload that
// takes a Reading.
std::string IniFile::GetKeyValue(const std::string& file, const std::string& section,
                                 const std::string& key) {
    return GetKeyValue(Load(file), section, key);
}

std::string IniFile::GetKeyValue(const Reading& file, const std::string& section, const std::string& key) {
    if (!CheckRead(file)) return {};
    const std::vector<std::string>& lines = file.Lines;
    const ProfileSpot spot = FindProfile(lines, section, key, LinesLooked);
    // A missing section or key gives an empty string without a note, just as an entry with an
    // empty value does; HasKey tells the two apart.
    if (spot.Entry < 0) return {};
    std::string_view k, v;
    ProfileEntry(lines[static_cast<size_t>(spot.Entry)], k, v);
    return std::string(ValueText(v, MaxValueLength));
}

bool IniFile::HasKey(const std::string& file, const std::string& section, const std::string& key) {
    return HasKey(Load(file), section, key);
}

bool IniFile::HasKey(const Reading& file, const std::string& section, const std::string& key) {
    if (file.Read != ReadResult::Ok) return false;
    // The count goes into a local variable and CheckRead is not called, so this question leaves
    // neither LinesLooked nor Notes changed.
    std::uint64_t looked = 0;
    return FindProfile(file.Lines, section, key, looked).Entry >= 0;
}

bool IniFile::SectionExists(const std::string& file, const std::string& section) {
    const Reading r = Load(file);
    if (!CheckRead(r)) return false;
    return HeaderLine(r.Lines, section, LinesLooked) >= 0;
}

int IniFile::NumKeys(const std::string& file, const std::string& section) {
    return NumKeys(Load(file), section);
}

int IniFile::NumKeys(const Reading& file, const std::string& section) {
    if (!CheckRead(file)) return 0;
    const std::vector<std::string>& lines = file.Lines;
    const int header = HeaderLine(lines, section, LinesLooked);
    if (header < 0) {
        Notes.push_back({BookNote::Kind::SectionNotCounted, section});
        return 0;
    }
    int count = 0;
    for (std::size_t i = static_cast<size_t>(header) + 1; i < lines.size(); ++i) {
        ++LinesLooked;
        if (IsSectionLine(lines[i])) break;
        // Any line with "=" counts, a comment such as ";a=b" included, which agrees with what
        // ProfileEntry takes for an entry.
        if (HasEqualSign(lines[i])) ++count;
    }
    return count;
}

std::string IniFile::GetKey(const std::string& file, const std::string& section, int index) {
    return GetKey(Load(file), section, index);
}

std::string IniFile::GetKey(const Reading& file, const std::string& section, int index) {
    if (!CheckRead(file)) return {};
    const std::vector<std::string>& lines = file.Lines;
    const int header = HeaderLine(lines, section, LinesLooked);
    if (header < 0) {
        Notes.push_back({BookNote::Kind::SectionNotListed, section});
        return {};
    }
    if (index < 0) return {};
    int number = 0;
    for (std::size_t i = static_cast<size_t>(header) + 1; i < lines.size(); ++i) {
        ++LinesLooked;
        const std::string& line = lines[i];
        if (!HasEqualSign(line)) continue;
        if (number == index) return line.substr(0, line.find('='));
        ++number;
    }
    return {};
}

bool IniFile::SectionEntries::Has(std::string_view key) const { return First.count(KeyName(key)) > 0; }

IniFile::SectionEntries IniFile::Entries(const Reading& file, const std::string& section) {
    SectionEntries entries;
    // A missing file simply has no entries and makes no note, so its test has to stand before
    // CheckRead, which would add one. Other failures are noted.
    if (file.Read == ReadResult::Missing || !CheckRead(file)) return entries;
    const std::vector<std::string>& lines = file.Lines;
    const int header = HeaderLine(lines, section, LinesLooked);
    if (header < 0) return entries;
    entries.Found = true;
    // A key met again gives the value of its first entry, as GetKeyValue finds it.
    for (std::size_t i = static_cast<size_t>(header) + 1; i < lines.size(); ++i) {
        ++LinesLooked;
        const std::string& line = lines[i];
        if (IsSectionLine(line)) break;
        std::string_view k, v;
        if (!ProfileEntry(line, k, v)) continue;
        // Keys keeps each key as it is written, blanks and repeats included, and gets one element
        // for each one in Values, so the same index serves both.
        entries.Keys.push_back(line.substr(0, line.find('=')));
        // An emplace on a name already there leaves the older index alone. For "1=a" followed by
        // "1=b", First keeps index 0 and Values becomes "a", "a".
        const auto [at, fresh] = entries.First.emplace(KeyName(k), entries.Values.size());
        entries.Values.push_back(fresh ? ValueText(v, MaxValueLength) : entries.Values[at->second]);
    }
    return entries;
}

// Takes the lock for a run of writes. After true it stays held until EndUpdate; after false no
// lock is kept and WriteError says why.
bool IniFile::BeginUpdate(const std::string& file) {
    WriteError.clear();
    Update = std::make_unique<FileLock>(file, LockWait);
    if (Update->Held()) return true;
    // The message has to be built before the reset, which destroys the lock object and its Error
    // with it.
    WriteError = file + ": " + Update->Error;
    Update.reset();
    return false;
}

void IniFile::EndUpdate() { Update.reset(); }

// Checks the entry before any file is touched. With a key "a=b" and the value "c", the line
// "a=b=c" would read back as key "a" with value "b=c", so "=" is refused in keys but allowed in
// values.
bool IniFile::EntryFits(const std::string& section, const std::string& key, const std::string& value) {
    WriteError.clear();
    // Refused: entries that would break the file's lines or read back as something else
    // (a key starting with "[" makes its line a section header).
    if (HasLineBreak(section) || HasLineBreak(key) || HasLineBreak(value) ||
        section.find(']') != std::string::npos || key.find('=') != std::string::npos ||
        Trim(section).empty() || Trim(key).empty() || Trim(key).front() == '[') {
        WriteError = "the entry cannot be stored in an INI file";
        return false;
    }
    return true;
}

bool IniFile::SetKeyValue(const std::string& file, const std::string& section,
                          const std::string& key, const std::string& value) {
    if (!EntryFits(section, key, value)) return false;
    // A lock already held for this same file through BeginUpdate is used instead of taking a
    // second one. Held for another file, it is of no use here and a lock for this one write is
    // taken below.
    if (Update && Update->Target() == FileLock::TargetOf(file)) return WriteUnderLock(Load(file), section, key, value);
    FileLock lock(file, LockWait);
    if (!lock.Held()) {
        WriteError = file + ": " + lock.Error;
        return false;
    }
    // The file is loaded only now that the lock is held. Loaded earlier, it could miss an entry
    // written while this call was waiting, and the rewrite would drop that entry.
    return WriteUnderLock(Load(file), section, key, value);
}

bool IniFile::SetKeyValue(const Reading& file, const std::string& section, const std::string& key,
                          const std::string& value) {
    // The caller's reading is used only during an update of that very file; otherwise the file is
    // locked and read again. Even then the reading must date from after BeginUpdate and after the
    // latest write, because the whole file is rewritten from it and newer entries would be lost.
    if (!(Update && Update->Target() == FileLock::TargetOf(file.File))) return SetKeyValue(file.File, section, key, value);
    if (!EntryFits(section, key, value)) return false;
    return WriteUnderLock(file, section, key, value);
}

// Says why a file that was read this way must not be written, or gives an empty string. A missing
// file is no obstacle, since the write creates it.
std::string IniFile::Refusal(const std::string& file, ReadResult read, std::string_view text) {
    switch (read) {
        case ReadResult::Ok:
            break;
        case ReadResult::Missing:
            return {};
        case ReadResult::Folder:
            return file + ": it is a folder, not a file";
        case ReadResult::TooLarge:
            return file + " is too large to be a puzzle book (more than 16 MB)";
        case ReadResult::Unreadable:
            return file + " could not be read";
    }
    if (const std::string why = NotIniText(text); !why.empty())
        return file + " is not a puzzle book (" + why + "); it was left untouched";
    return {};
}

// Asks ahead of the work whether a write would be refused, without taking the lock or changing the
// file. The answer holds only for the moment, so SetKeyValue can still fail afterwards.
std::string IniFile::WriteRefusal(const std::string& file) const {
    std::string text;
    const ReadResult read = ReadText(file, text);
    if (read == ReadResult::Missing) {
        fs::path folder = fs::path(file).parent_path();
        // A bare name such as "book.ini" has no parent path and means the current folder.
        if (folder.empty()) folder = ".";
        std::error_code ec;
        if (!fs::is_directory(folder, ec)) return file + ": the folder \"" + folder.string() + "\" does not exist";
    }
    if (std::string why = Refusal(file, read, text); !why.empty()) return why;
    // What the safe writer would refuse: a read-only file, a folder that takes no files,
    // links in a loop, ...
    if (const std::string why = WriteRefusalOf(file); !why.empty()) return file + ": " + why;
    return {};
}

// Writes the whole file anew from the reading with one entry changed or added. The caller must
// hold the lock on the file and have passed the entry through EntryFits.
bool IniFile::WriteUnderLock(const Reading& file, const std::string& section,
                             const std::string& key, const std::string& value) {
    WriteError = Refusal(file.File, file.Read, file.Text);
    if (!WriteError.empty()) return false;

    // The lines as read, each ended by CR LF, with the entry's line replaced, inserted
    // after the section's last entry, or added with its section at the end.
    const std::vector<std::string>& lines = file.Lines;
    const ProfileSpot spot = FindProfile(lines, section, key, LinesLooked);
    const std::string entry = key + "=" + value;
    std::string out;
    // Room for one more byte per line where LF becomes CR LF; the 8 covers the new section's two
    // brackets and two line ends, 6 bytes, and a last line that had no line end.
    out.reserve(file.Text.size() + lines.size() + section.size() + entry.size() + 8);
    const auto add = [&out](std::string_view line) {
        out += line;
        out += "\r\n";
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (static_cast<int>(i) == spot.Entry) {
            // The text up to and including "=" stays as it was in the file: "Key =old" becomes
            // "Key =new" even when the caller spelled the key "key".
            add(line.substr(0, line.find('=') + 1) + value);
            continue;
        }
        if (spot.Entry < 0 && static_cast<int>(i) == spot.InsertAt) add(entry);
        add(line);
    }
    // When the section's last entry is also the last line of the file, InsertAt equals the number
    // of lines and the loop never gets there: with "[A]" and "x=1" it is 2.
    if (spot.Entry < 0 && spot.Header >= 0 && spot.InsertAt == static_cast<int>(lines.size())) add(entry);
    if (spot.Header < 0) {
        add("[" + section + "]");
        add(entry);
    }
    // The same limit that ReadText applies, tested before anything is written, so a write cannot
    // leave a file that the next Load turns down as too large.
    if (out.size() > MaxFileSize) {
        WriteError = file.File + " would grow past 16 MB, more than a puzzle book may hold; nothing was written";
        return false;
    }
    const FileWriteResult written = WriteFileSafely(file.File, out);
    if (!written.Ok()) {
        WriteError = file.File + ": " + written.Error;
        return false;
    }
    return true;
}

} // namespace kel
