#pragma once
// Grading: a puzzle's level from the work the solver needs for shuffled copies of it, with
// its deduction techniques only. Also the shuffle that rearranges rows, columns, bands
// and stacks of a puzzle.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "creation/CreationContext.h"
#include "model/Options.h"

namespace kel {

class Solver;

// Grading modes: 0 ten trials with the "Check" window (and, through GradeAndReport, the
// message), 1 one trial, 2 (and any other value) ten trials, nothing shown.
inline constexpr int GradeShowWindow = 0;
inline constexpr int GradeQuick = 1;
inline constexpr int GradeQuiet = 2;

// The figures behind one grading.
struct GradeFigures {
    int Trials = 0;
    std::int64_t ScoreSum = 0;   // DifficultyScore of every trial, +1000 per unfinished trial
    std::int64_t WeightSum = 0;  // position x weight over every MethodTrail, +100000 per unfinished trial
    std::int64_t MeanScore = 0;  // ScoreSum / Trials, rounded half to even
    std::int64_t MeanWeight = 0; // WeightSum / Trials, rounded half to even
    double Rating = 0;           // MeanScore x MeanWeight / 100
    int Level = 0;
    int Unfinished = 0;          // trials the techniques could not finish
};

// Weight of a method symbol of MethodTrail ("1".."8"); 0 for anything else.
int MethodWeight(char symbol);
// Sum of k x weight over the trail's positions k = 1, 2, ...
std::int64_t TrailWeight(std::string_view trail);
// sum / count rounded to the nearest whole number, ties to even (count > 0).
std::int64_t RoundHalfEven(std::int64_t sum, std::int64_t count);
// The level of a rating for block size 3 or 4.
int LevelForRating(double rating, int gridSize);

// Rearranges the cells of puzzle (CellCount characters) by 40 random swaps of lines within
// a group or of whole bands or stacks. Characters move as they are, "0" included.
std::string ShufflePuzzle(RandomSource& random, int gridSize, std::string puzzle);
inline std::string ShufflePuzzle(CreationContext& ctx, const std::string& puzzle) {
    return ShufflePuzzle(ctx.Random, ctx.Model.GRIDSIZE, puzzle);
}

// The level of a puzzle (see the modes above). Leaves ctx.Model holding the last trial.
int GradePuzzle(CreationContext& ctx, const std::string& puzzle, int mode);
// GradePuzzle, then in mode 0 the message "Puzzle scaled as level <name>".
int GradeAndReport(CreationContext& ctx, const std::string& puzzle, int mode);
// GradePuzzle with every figure.
GradeFigures GradeWithFigures(CreationContext& ctx, const std::string& puzzle, int mode);

// Grades puzzles on ctx.Model, keeping one solver between gradings (the generator grades
// after every cell it empties). Same results as GradePuzzle.
class Grader {
public:
    explicit Grader(CreationContext& ctx);
    ~Grader();
    Grader(const Grader&) = delete;
    Grader& operator=(const Grader&) = delete;

    GradeFigures Grade(const std::string& puzzle, int mode);

private:
    CreationContext& Ctx;
    Options TrialOptions;  // guessing off for every trial
    std::unique_ptr<Solver> Engine;
};

} // namespace kel
