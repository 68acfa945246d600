#pragma once
// Grading: a puzzle's level from the work the solver needs for shuffled copies of it, with
// its deduction techniques only. Also the shuffle that rearranges rows, columns, bands
// and stacks of a puzzle.

#include <cstdint>
#include <memory>
#include <vector>
#include <string>
#include <string_view>

#include "book/Levels.h"
#include "creation/CreationContext.h"
#include "model/GridModel.h"

namespace kel {

class Solver;

// How many shuffled trials a grading runs.
enum class GradeTrials : int {
    Ten,  // the full grading
    One,  // a quick one
};

// How to grade: the trials, and whether the "Check" window is shown.
struct GradeMode {
    GradeTrials Trials = GradeTrials::Ten;
    bool ShowWindow = false;

    bool operator==(const GradeMode&) const = default;
};
inline constexpr GradeMode GradeShowWindow{GradeTrials::Ten, true};
inline constexpr GradeMode GradeQuick{GradeTrials::One, false};
inline constexpr GradeMode GradeQuiet{GradeTrials::Ten, false};

// The mode numbered as kelmora-cli numbers them: 0 GradeShowWindow, 1 GradeQuick, any
// other number GradeQuiet.
constexpr GradeMode GradeModeOfNumber(int number) {
    return number == 0 ? GradeShowWindow : number == 1 ? GradeQuick : GradeQuiet;
}

// The figures behind one grading.
struct GradeFigures {
    int Trials = 0;
    std::int64_t ScoreSum = 0;   // DifficultyScore of every trial, +1000 per unfinished trial
    std::int64_t WeightSum = 0;  // position x weight over every MethodTrail, +100000 per unfinished trial
    std::int64_t MeanScore = 0;  // ScoreSum / Trials, rounded half to even
    std::int64_t MeanWeight = 0; // WeightSum / Trials, rounded half to even
    double Rating = 0;           // MeanScore x MeanWeight / 100
    kel::Level Level = kel::Level::Easy;
    int Unfinished = 0;          // trials the techniques could not finish
    // Trials finished by deductions alone, which shows the puzzle has one solution, and
    // trials that met an ambiguous square, which shows it has several.
    int ShowOneSolution = 0;
    int ShowSeveral = 0;
};

// Weight of a method symbol of MethodTrail ("1".."8"); 0 for anything else.
int MethodWeight(char symbol);
// Sum of k x weight over the trail's positions k = 1, 2, ...
std::int64_t TrailWeight(std::string_view trail);
// sum / count rounded to the nearest whole number, ties to even (count > 0).
std::int64_t RoundHalfEven(std::int64_t sum, std::int64_t count);
// The level of a rating for block size 3 or 4.
Level LevelForRating(double rating, int gridSize);

// Rearranges the cells of puzzle (CellCount characters) by 40 random swaps of lines within
// a group or of whole bands or stacks. Characters move as they are, "0" included.
std::string ShufflePuzzle(RandomSource& random, int gridSize, std::string puzzle);
inline std::string ShufflePuzzle(CreationContext& ctx, const std::string& puzzle) {
    return ShufflePuzzle(ctx.Random, ctx.BlockSize, puzzle);
}

// The level of a puzzle (see the modes above), graded on a model of its own.
Level GradePuzzle(CreationContext& ctx, const std::string& puzzle, GradeMode mode);
// GradePuzzle with every figure.
GradeFigures GradeWithFigures(CreationContext& ctx, const std::string& puzzle, GradeMode mode);

// Grades puzzles on a model and solver of its own, kept between gradings (the generator
// grades after every cell it empties). Same results as GradePuzzle.
class Grader {
public:
    explicit Grader(CreationContext& ctx);
    ~Grader();
    Grader(const Grader&) = delete;
    Grader& operator=(const Grader&) = delete;

    GradeFigures Grade(const std::string& puzzle, GradeMode mode);

    // Whether Grade(puzzle, GradeQuick) gives the first level, with the same numbers
    // drawn; on the 9x9 grid found without a solver run.
    bool IsFirstLevel(const std::string& puzzle);

    // What the generator reads of a quick grading: the level of
    // Grade(puzzle, GradeQuick), with the same numbers drawn, and whether the puzzle
    // (CellCount characters, "0" or a symbol each) has exactly one solution. The solver does
    // not run where the level is known without it.
    struct Quick {
        kel::Level Level = kel::Level::Easy;
        bool OneSolution = false;
    };
    Quick GradeQuickly(const std::string& puzzle);
    // GradeQuickly where only a puzzle of one solution needs its level (the generator with
    // "Only puzzles with one solution"): the same OneSolution, the same numbers drawn, and
    // the same level when OneSolution is true (Easy otherwise). A puzzle of several
    // solutions is told by a count up to two, without listing its solutions or grading it.
    // The generator empties one given at a time of a puzzle with one solution: given the
    // cell (0-based) and the symbol it held, the count only looks for a solution with
    // another symbol there.
    Quick GradeQuicklyIfOneSolution(const std::string& puzzle);
    Quick GradeQuicklyIfOneSolution(const std::string& puzzle, int emptiedCell, char symbol);

private:
    CreationContext& Ctx;
    std::unique_ptr<Solver> Engine;
    std::vector<std::unique_ptr<Solver>> HelperEngines;  // one per helper thread
    std::string Solutions;  // the solutions GradeQuickly lists, one after the other
    bool PlacementsDecideFirstLevel(std::size_t length) const;
};

} // namespace kel
