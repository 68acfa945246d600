#pragma once

namespace kel {

// Whether a new install asks the server for a newer version at start; packagers whose
// distribution updates the program turn it off when building (KELMORA_CHECK_UPDATES=OFF).
// Only Options.cpp sees that build setting, so a package build and a release build of
// the same sources differ in that one file.
bool CheckForUpdatesByDefault();

// Options of the game; the game keeps them between runs.
struct Options {
    bool UseGuessing = false;
    // "Use advanced techniques": where the seven methods are stuck, Hint and Solve try the
    // advanced tier (fish, wings, colouring, chains, forcing chains) before any guess and
    // before the search. Off, they work as they always have. Settings kept before the
    // option existed come back with it on.
    bool UseAdvanced = true;
    // The candidate pop-up opens on a right click (and from the keyboard).
    bool UseRightClick = true;
    bool AutoCreate = false;
    // "Give puzzles I have not played": New Game (and Print More Puzzles) hands out the
    // book's entries of the level this player has not been given (the played record beside
    // the settings), and creates and saves a new puzzle once they are used up. Off, an
    // entry is drawn at random each time (creation only for an empty section or with
    // AutoCreate). Settings kept before the option existed come back with it on.
    bool FreshPuzzles = true;
    // The selection moves on to the next cell after an entry.
    bool MoveOnAfterEntry = true;
    // "Only puzzles with one solution": the generator removes givens only while the puzzle
    // keeps one solution, and the book hands out and fills the sections kept for such
    // puzzles. On for a new player: a puzzle with several solutions cannot be reasoned out.
    // Off, creation and the book work as they always have. Settings kept before the option
    // existed come back with it on.
    bool OnlyOneSolution = true;
    // "Protect the puzzle's givens": the givens of a puzzle put on the board (book,
    // generator, file, paste) cannot be overwritten or emptied.
    bool ProtectGivens = true;
    // "Show clash messages in a box": a refused clash is told in a message box rather than
    // on the board and in the status bar.
    bool ShowClashBox = false;
    // "Check for a newer version at start".
    bool CheckForUpdates = CheckForUpdatesByDefault();
    // "Show the title window at start".
    bool ShowTitleWindow = true;
};

} // namespace kel
