#pragma once
// Where Kelmora keeps its files.
//
// A portable copy (the build tree, a folder copied anywhere the player can write) keeps the
// book, the settings and the help file beside the executable. An installed copy (the
// executable's folder is read-only, or the shared files sit in ../share/kelmora beside it)
// reads the help file and the starter book from that share folder and keeps the player's
// book and settings in the player's data and configuration folders, as the desktop's
// conventions (XDG) have them: $XDG_DATA_HOME or ~/.local/share, $XDG_CONFIG_HOME or
// ~/.config, each followed by "Kelmora".

#include <functional>
#include <string>

namespace kel {

struct DataPaths {
    bool Portable = true;
    std::string BookPath;      // the player's puzzle book
    std::string HelpPath;      // the help file to show
    std::string SettingsPath;  // the settings file (INI form)
    std::string StarterBook;   // the shipped book a new player's book starts as ("" when portable)
};

// The folder names under the user's data and configuration folders, and the settings file.
inline constexpr const char* UserFolderName = "Kelmora";
inline constexpr const char* SettingsFileName = "Kelmora.ini";
// The player's record of the book entries handed out, beside the settings file.
inline constexpr const char* PlayedFileName = "Kelmora-played.txt";
// The puzzle book's file name, beside the program or in the shared data folder.
inline constexpr const char* BookFileName = "Kelmorabook.kbk";

// The paths for a program whose executable lies in exeFolder. environment looks up a
// variable (null when unset); tests hand in their own.
using EnvironmentLookup = std::function<const char*(const char*)>;
DataPaths LocateData(const std::string& exeFolder, const EnvironmentLookup& environment);
DataPaths LocateData(const std::string& exeFolder);

// The folder part of a path ("" for a bare name).
std::string FolderOf(const std::string& path);

// The folder of the running executable ("" when it cannot be told).
std::string ExecutableFolder();

struct ProvideBookResult {
    enum class Status {
        AlreadyThere,  // the player's book exists; nothing was touched
        Copied,        // the starter book was copied to BookPath
        NoStarter,     // portable, or no starter book shipped: the first save creates the book
        Failed,        // Error names the file and the reason
    };
    Status State = Status::NoStarter;
    std::string Error;
};

// Gives a new player the starter book: copies StarterBook to BookPath (creating its folder)
// when no book is there. An existing book is never replaced, even by a second copy of the
// program starting at the same moment.
ProvideBookResult ProvideBook(const DataPaths& paths);

} // namespace kel
