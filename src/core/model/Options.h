#pragma once

namespace kel {

// Options of the game; the game keeps them between runs.
struct Options {
    bool UseGuessing = false;
    bool UseRightClick = false;
    bool AutoCreate = false;
    // The selection moves on to the next cell after an entry.
    bool MoveOnAfterEntry = true;
    // "Only puzzles with one solution": the generator removes givens only while the puzzle
    // keeps one solution, and the book hands out and fills the sections kept for such
    // puzzles. Off, creation and the book work as they always have.
    bool OnlyOneSolution = false;
};

} // namespace kel
