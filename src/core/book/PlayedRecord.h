#pragma once
// The player's record of the book entries handed out (played or printed), so that New Game
// can give puzzles the player has not had. It is the player's data, kept apart from the
// book (whose format older copies read): a text file, one line per entry handed out,
//   <section> TAB <stored form>
// e.g. "3EasyOneSolution\txxHJ...". An entry is known by its section and stored form, not
// by its key, so a book edited by hand (renumbered, entries moved) does not confuse it.
// Lines that do not have this form are ignored: a damaged or missing record counts as
// empty, silently.

#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace kel {

class PlayedRecord {
public:
    PlayedRecord() = default;
    // Reads the record at path; nothing when it is missing, unreadable or damaged.
    static PlayedRecord Load(const std::string& path);

    bool Has(const std::string& section, const std::string& value) const;
    std::size_t Size() const { return Entries.size(); }

    // Notes the entry and writes it to the record at path through the safe writer, merged
    // with what the file holds then (another copy of the game may have added lines). A
    // damaged file is replaced by its sound lines. False when the file could not be
    // written; the entry is noted in memory all the same.
    bool Add(const std::string& path, const std::string& section, const std::string& value);

    // The record's text, as it is written.
    std::string Text() const;
    // True when section and value can stand in a line of the record.
    static bool SoundLine(std::string_view section, std::string_view value);

    // Records larger than this are read as empty (and rewritten from scratch).
    static constexpr std::size_t MaxFileSize = 16u * 1024u * 1024u;

private:
    void Read(std::string_view text);
    std::set<std::pair<std::string, std::string>> Entries;
};

} // namespace kel
