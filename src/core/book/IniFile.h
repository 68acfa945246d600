#pragma once
// INI-style text files: sections opened by "[name]" lines, entries "key=value".
//
// Two ways of looking at a file, as the puzzle book needs them:
// - values are read and written by key name, keys matched without regard to letter case
//   (GetKeyValue, SetKeyValue);
// - counting a section's entries, finding the n-th entry and testing for a section are
//   done by scanning the lines from the top (NumKeys, GetKey, SectionExists), so entries
//   can be addressed by position.
// Both find a section by the same rule: a header line "[name]", blanks around the line and
// around the name ignored, the name compared without regard to letter case; the first such
// header counts. So whatever a write adds to a section, the scans see.
// Every call given a file name reads the file anew; nothing is cached. An operation that
// looks at many entries reads the file once (Load) and asks the reading instead.
//
// Writing never risks what is stored: every write is a read-modify-write under the
// file's lock (files/FileLock.h), refuses files that are not INI files and results that
// would be too large to read again, and replaces the file through WriteFileSafely
// (files/SafeWrite.h). A write that cannot be made leaves the file as it was and says why
// (WriteError).

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "book/BookNotes.h"
#include "files/FileLock.h"

namespace kel {

class IniFile {
public:
    // The notes of the look-ups (a missing file or section) go to notes, or to Notes of
    // this object.
    IniFile() : Notes(OwnNotes) {}
    explicit IniFile(BookNotes& notes) : Notes(notes) {}

    enum class ReadResult { Ok, Missing, Folder, TooLarge, Unreadable };
    // One reading of a file: the look-ups below give on it what they give on the file read
    // at that moment, with the same messages.
    struct Reading {
        std::string File;
        ReadResult Read = ReadResult::Missing;
        std::string Text;
        std::vector<std::string> Lines;
    };
    Reading Load(const std::string& file) const;

    // Files larger than this are refused (read and write) with a message, and no write
    // makes a file larger.
    static constexpr std::uintmax_t MaxFileSize = 16u * 1024u * 1024u;
    // Values are read up to this many characters.
    static constexpr std::size_t MaxValueLength = 256;

    // The value of key in section (case-insensitive names), at most 256 characters and
    // cut at a character 0; "" when missing. A missing file is noted.
    std::string GetKeyValue(const std::string& file, const std::string& section,
                            const std::string& key);
    // Replaces the value of an existing key in place, or adds the entry after the last
    // entry of its section, or adds the section at the end of the file (creating the
    // file). Lines end in CR LF. Nothing is shown; false when the file was not written,
    // with the reason in WriteError. Refused, untouched: a file that is not an INI file
    // (NotIniText) and a write that would make the file larger than MaxFileSize.
    bool SetKeyValue(const std::string& file, const std::string& section,
                     const std::string& key, const std::string& value);

    // Takes the write lock of file for a read-modify-write spanning several calls: until
    // EndUpdate (or the end of this object) SetKeyValue on file writes under it, and
    // other writers wait. Waits up to LockWait for another writer; false (WriteError
    // says why) when it keeps the lock longer. Without BeginUpdate every SetKeyValue
    // takes the lock for its own read-modify-write.
    bool BeginUpdate(const std::string& file);
    void EndUpdate();
    std::chrono::milliseconds LockWait{5000};

    // "" when SetKeyValue may write to file (it is missing, or an INI file of a size it
    // can read, and the safe writer would not refuse it: see WriteRefusalOf); otherwise
    // why not, as WriteError would say.
    std::string WriteRefusal(const std::string& file) const;

    // "" when text reads as an INI file: no zero byte, and every line blank, a section
    // line, an entry line or a comment (";" or "#"); otherwise why it is not one.
    static std::string NotIniText(std::string_view text);
    // Number of entry lines between the header of section and the next section line.
    int NumKeys(const std::string& file, const std::string& section);
    int NumKeys(const Reading& file, const std::string& section);
    // Key (text before the first "=", not trimmed) of the index-th entry line after the
    // header of section; the numbering runs on past later section lines. "" past
    // the end of the file.
    std::string GetKey(const std::string& file, const std::string& section, int index);
    std::string GetKey(const Reading& file, const std::string& section, int index);
    std::string GetKeyValue(const Reading& file, const std::string& section, const std::string& key);
    // The entry lines of one section of a reading, found in one pass over its lines, in
    // book order: Keys[i] is what GetKey gives for index i, Values[i] what GetKeyValue
    // gives for that key (so the value of the first entry of the same key). The values
    // are views into the reading: they last as long as the reading does.
    struct SectionEntries {
        bool Found = false;  // the reading has a header of the section
        std::vector<std::string> Keys;
        std::vector<std::string_view> Values;
        // True when key names an entry of the section, as HasKey finds it.
        bool Has(std::string_view key) const;

    private:
        friend class IniFile;
        std::unordered_map<std::string, std::size_t> First;  // trimmed lower-case key: its first entry
    };
    // The section's entries, for work that looks at many of them: one pass instead of a
    // GetKey and a GetKeyValue per entry. A missing file or section gives no entries and
    // no note (a write makes them); a file that is there but cannot be read is noted as
    // the look-ups note it.
    SectionEntries Entries(const Reading& file, const std::string& section);
    // True when the file has a header of section.
    bool SectionExists(const std::string& file, const std::string& section);
    // True when key exists in section (case-insensitive names), whatever its value. Silent.
    bool HasKey(const std::string& file, const std::string& section, const std::string& key);
    static bool HasKey(const Reading& file, const std::string& section, const std::string& key);
    // SetKeyValue on the file as it was read, for a caller that holds the update lock
    // (BeginUpdate) since the reading; otherwise as SetKeyValue.
    bool SetKeyValue(const Reading& file, const std::string& section, const std::string& key,
                     const std::string& value);

    // A header line: blanks around it ignored, it begins with "[" and ends with "]".
    static bool IsSectionLine(std::string_view line);
    static bool HasEqualSign(std::string_view line);

    // Why the last SetKeyValue failed ("" after a successful write).
    std::string WriteError;
    // What the look-ups so far have to tell the player, in order.
    BookNotes& Notes;
    // Lines of readings the look-ups and writes of this object have passed over so far:
    // what they cost. Every call passes over a reading at most once.
    std::uint64_t LinesLooked = 0;

private:
    ReadResult ReadText(const std::string& file, std::string& text) const;
    // For a checking routine: notes a missing, unreadable or oversized file (or a folder)
    // and returns false then.
    bool CheckRead(const Reading& file);
    static std::string Refusal(const std::string& file, ReadResult read, std::string_view text);
    // Checks the entry; true when SetKeyValue may go on (WriteError says why not).
    bool EntryFits(const std::string& section, const std::string& key, const std::string& value);
    bool WriteUnderLock(const Reading& file, const std::string& section,
                        const std::string& key, const std::string& value);

    BookNotes OwnNotes;
    std::unique_ptr<FileLock> Update;  // held between BeginUpdate and EndUpdate
};

} // namespace kel
