/*
 * Turns a command's argument, or the lines of standard input, into checked puzzle strings, one per
 * call. Next picks the source and decides which lines count; Checked asks PuzzleFault for a
 * verdict and either wraps the fault in a refusal or rewrites "." as "0", so a Ready text holds
 * only "0" and symbols of the model. The caller goes on calling Next until it gives End. Done is
 * what limits the argument, and the first-line reading, to a single result.
 */
#include "PuzzleLine.h"

#include <algorithm>
#include <cctype>

#include "model/GivenClash.h"
#include "model/GridModel.h"

namespace kel::cli {

std::string PuzzleFault(std::string_view puzzle, const GridModel& model, PuzzleReading reading) {
    const bool everyLine = reading == PuzzleReading::EveryLine;
    const std::string cells = std::to_string(model.CellCount);
    const std::string grid = std::to_string(model.SideLength) + "x" + std::to_string(model.SideLength);
    // The length comes first, so FindGivenClash below gets exactly one character per cell: 81 of
    // them on a 9x9 grid.
    if (puzzle.size() != static_cast<std::size_t>(model.CellCount)) {
        const std::string found = std::to_string(puzzle.size());
        return everyLine ? "expected " + cells + " characters for the " + grid + " grid, found " + found
                         : "a puzzle of this size has " + cells + " characters, not " + found;
    }
    for (std::size_t i = 0; i < puzzle.size(); ++i) {
        const char c = puzzle[i];
        if (c == '0' || c == '.' || model.SymbolIndex(c) >= 0) continue;
        if (!everyLine) return "the character '" + std::string(1, c) + "' is neither 0 nor a symbol of " + model.SymbolSet;
        // Shown so that the line stays readable in JSON too.
        const std::string shown = (c >= 32 && c < 127) ? std::string("'") + c + "'"
                                                       : "byte " + std::to_string(static_cast<unsigned char>(c));
        // Positions count from 1. A byte above 127 is shown by number: 0xC3 becomes "byte 195"
        // through the cast to unsigned char.
        return "character " + shown + " at position " + std::to_string(i + 1) + " is not a symbol of the " + grid +
               " grid";
    }
    if (const GivenClash clash = FindGivenClash(model.GRIDSIZE, puzzle); clash.Found)
        return "the givens clash: " + clash.Text;
    return {};
}

PuzzleLine PuzzleLines::Checked(std::string text, const std::string& where) const {
    const std::string fault = PuzzleFault(text, Model, Reading);
    if (!fault.empty())
        return {PuzzleLine::Status::Refused, {}, Reading == PuzzleReading::EveryLine ? where + ": " + fault : fault};
    std::replace(text.begin(), text.end(), '.', '0');
    return {PuzzleLine::Status::Ready, std::move(text), {}};
}

PuzzleLine PuzzleLines::Next() {
    if (Done) return {};
    const bool everyLine = Reading == PuzzleReading::EveryLine;
    if (Argument != "-") {
        Done = true;
        return Checked(Argument, "puzzle argument");
    }
    std::string line;
    for (LineReader::Status read; (read = Input.Next(line)) != LineReader::Status::End;) {
        if (read == LineReader::Status::Failed) {
            Done = true;
            return {PuzzleLine::Status::Unreadable, {}, Input.Error};
        }
        const std::string where = "line " + std::to_string(Input.Number());
        if (read == LineReader::Status::TooLong) {
            const std::string longer = "longer than " + std::to_string(LineReader::MaxLineLength) + " characters";
            // Done stays false here, so the next call goes on with the following line.
            if (everyLine) return {PuzzleLine::Status::Refused, {}, where + ": " + longer + "; skipped"};
            Done = true;
            return {PuzzleLine::Status::Refused, {}, where + " is " + longer};
        }
        if (everyLine) {
            // Only a line of nothing but spaces and tabs is passed over. Blanks inside or around a
            // puzzle stay in the text and count towards its length, unlike in the first-line
            // reading below.
            if (line.find_first_not_of(" \t") == std::string::npos) continue;
            return Checked(line, where);
        }
        line.erase(std::remove_if(line.begin(), line.end(), [](unsigned char c) { return std::isspace(c); }),
                   line.end());
        if (line.empty()) continue;
        Done = true;
        return Checked(line, where);
    }
    Done = true;
    // The first line is wanted, and there is none: an empty puzzle, refused as too short.
    if (!everyLine) return Checked({}, {});
    return {};
}

} // namespace kel::cli
