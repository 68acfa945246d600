#pragma once
// Puzzle lines as kelmora-cli reads them: the argument itself or, with "-", lines of standard
// input of at most LineReader::MaxLineLength characters; each checked for its length, its
// symbols and clashing givens against the grid of a model, and refused in the words of the
// command that reads it.

#include <string>
#include <string_view>
#include <utility>

#include "Console.h"

namespace kel {
class GridModel;
}

namespace kel::cli {

// The two ways the commands read puzzles, each with its own words for what is wrong.
enum class PuzzleReading {
    // solve, hint: every line that is not blank; each refusal names its line or the argument.
    EveryLine,
    // grade, save-in-book: the first line with more than white space, white space taken out.
    FirstLine,
};

// One puzzle, or why there is none.
struct PuzzleLine {
    enum class Status {
        Ready,       // Text holds the cells row by row, "0" for an empty one
        Refused,     // Fault says why; reading may go on
        Unreadable,  // the input cannot be read (Fault says why): treat as the end
        End,
    };
    Status State = Status::End;
    std::string Text;
    std::string Fault;  // what a message says after the command's name and ": "
};

// What is wrong with a puzzle for the model's grid (its size and symbols), in the words of the
// reading; empty when nothing is. "." stands for an empty cell as "0" does.
std::string PuzzleFault(std::string_view puzzle, const GridModel& model, PuzzleReading reading);

// The puzzles of a command: its argument, or with "-" the lines of standard input.
class PuzzleLines {
public:
    PuzzleLines(std::string argument, const GridModel& model, PuzzleReading reading)
        : Argument(std::move(argument)), Model(model), Reading(reading), Input(stdin) {}

    PuzzleLine Next();

private:
    PuzzleLine Checked(std::string text, const std::string& where) const;

    std::string Argument;
    const GridModel& Model;
    PuzzleReading Reading;
    LineReader Input;
    bool Done = false;
};

} // namespace kel::cli
