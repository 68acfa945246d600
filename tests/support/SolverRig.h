#pragma once
// A solver and its model: grids loaded from puzzle strings, the grid
// and the log read back, and the stored puzzle lists read for the solving tests.
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/GridModel.h"
#include "solver/Solver.h"

namespace kel {

// The tests' way into a solver's run state.
struct SolverPeer {
    static RunState& State(Solver& solver) { return solver.Work.State; }
    static const RunState& State(const Solver& solver) { return solver.Work.State; }
    static RunState& State(Run& run) { return run.State; }
    // The figures of a fresh run (the trail, score, progress marker and cells to go);
    // the steps taken so far are kept.
    static void Reset(Solver& solver) {
        RunState& state = solver.Work.State;
        state.ProgressMarker = Method::End;
        state.MethodTrail.clear();
        state.DifficultyScore = 0;
        state.CellsToGo = solver.Tables().Cells;
    }
    // SolvePuzzle's run without its report (which copies the steps and texts out): what a
    // run proper asks of memory.
    static RunResult RunWithoutReport(Solver& solver, const Puzzle& puzzle, const RunOptions& options) {
        solver.UseBlockSize(puzzle.BlockSize);
        return solver.SolveCells(puzzle.Cells, options);
    }
    // The report of the steps taken so far, with the result of the last run.
    static SolveReport Report(const Solver& solver) { return solver.ReportOfRun(solver.Last, /*withSteps=*/true); }
    // The log rendered from the steps taken so far, as SolvePuzzle renders it.
    static std::string Log(const Solver& solver) { return RenderLog(Report(solver)); }
    // The text the steps from `first` on add to the log of those before them.
    static std::string LogSince(const Solver& solver, size_t first) {
        SolveReport before = Report(solver);
        const std::string all = RenderLog(before);
        before.Steps.resize(std::min(first, before.Steps.size()));
        before.Result = RunResult{};
        before.SolutionsTold.reset();
        return all.substr(std::min(all.size(), RenderLog(before).size()));
    }
    static std::string SavedLog(const Solver& solver) { return RenderLogBeforeGuessing(Report(solver)); }
};

} // namespace kel

namespace kel::test {

// A solver and a model of the grid the tests set up: its filled cells and candidates
// are handed to the solver through the public calls (SolvePuzzle, FindHint) and the
// single-step helper (StartSteps), and the candidates the solver leaves come back to it.
struct SolverRig {
    Solver solver;
    GridModel model;
    // How Solve() runs, and the options of single steps.
    RunOptions run;
    // The run of the single steps, set up by StartSteps at every Sync (the solver's own,
    // which a run through SolvePuzzle or FindHint sets up afresh).
    Run* steps = nullptr;

    explicit SolverRig(int gridSize = 3) : solver(gridSize) {
        model.GRIDSIZE = gridSize;
        model.InitGridModel();
        model.ResetGridModel();
        SolverPeer::Reset(solver);
        Sync();
    }

    // Resets the model and records the filled cells of a puzzle string ("0" or "." empty).
    void Load(std::string_view puzzle) {
        model.ResetGridModel();
        SolverPeer::Reset(solver);
        for (int k = 1; k <= model.CellCount && k <= static_cast<int>(puzzle.size()); ++k) {
            const char c = puzzle[static_cast<size_t>(k - 1)];
            if (c != '0' && c != '.') model.SetCellValue(k, std::string(1, c));
        }
        Sync();
    }

    // The model's filled cells as a puzzle string.
    std::string Cells() const {
        std::string cells;
        for (int k = 1; k <= model.CellCount; ++k) {
            const std::string& value = model.CellValues[static_cast<size_t>(k)];
            cells += value.size() == 1 ? value[0] : '0';
        }
        return cells;
    }

    // Takes the model's filled cells and candidates, and the options in run, into the
    // solver for the single steps that follow.
    void Sync() { steps = &solver.StartSteps(Puzzle{Cells(), model.GRIDSIZE}, run, model.Candidates.data()); }
    // The run of the single steps.
    Run& Steps() { return *steps; }
    const Run& Steps() const { return *steps; }
    // The same after single steps: their candidates are kept, the options in run apply.
    void Resync() {
        TakeBack();
        Sync();
    }
    // The solver's candidates into the model.
    void TakeBack() {
        for (int k = 1; k <= model.CellCount; ++k) model.Candidates[static_cast<size_t>(k)] = Steps().Candidates(k);
    }

    // A run on the model's filled cells, as SolvePuzzle runs it; the candidates come back.
    RunResult SolveRun() {
        const SolveReport report = solver.SolvePuzzle(Puzzle{Cells(), model.GRIDSIZE}, run);
        TakeBack();
        return report.Result;
    }
    bool Solve() { return SolveRun().Solved; }
    // The hint on the model's filled cells, as FindHint finds it; the candidates come back.
    std::optional<CellHint> FindHint(const CountBudget& budget = StandardBudget()) {
        std::optional<CellHint> hint = solver.FindHint(Puzzle{Cells(), model.GRIDSIZE}, budget);
        TakeBack();
        return hint;
    }

    // The grid as a string: the symbol of every placed cell, "0" for the others.
    std::string Grid() const {
        std::string s;
        for (int k = 1; k <= model.CellCount; ++k) {
            const std::string t = model.TextOf(Steps().Candidates(k));
            s += t.size() == 1 ? t : "0";
        }
        return s;
    }

    // The log split at CRLF (the last, empty piece after a final CRLF dropped).
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        const std::string log = SolverPeer::Log(solver);
        size_t start = 0;
        for (size_t end; (end = log.find("\r\n", start)) != std::string::npos; start = end + 2)
            lines.push_back(log.substr(start, end - start));
        if (start < log.size()) lines.push_back(log.substr(start));
        return lines;
    }
};

// What one fresh solve of a puzzle leaves behind.
struct SolveRecord {
    bool Solved = false;
    std::string Log, Trail, Grid;
    std::vector<CandidateMask> Candidates;
    std::int64_t Score = 0;
    int CellsToGo = 0;
    Method LastLogged = Method::End, Current = Method::End;
    std::uint64_t Solutions = 0;
    bool GuessUsed = false;
};

inline SolveRecord SolveOnce(const std::string& puzzle, bool guessing, bool text) {
    SolverRig e;
    e.run.Guessing = guessing;
    e.run.LogText = text;
    e.Load(puzzle);
    SolveRecord r;
    r.Solved = e.Solve();
    const RunState& s = SolverPeer::State(e.solver);
    r.Log = text ? SolverPeer::Log(e.solver) : std::string();
    r.Trail = s.MethodTrail;
    r.Grid = e.Grid();
    r.Candidates = e.model.Candidates;
    r.Score = s.DifficultyScore;
    r.CellsToGo = s.CellsToGo;
    r.LastLogged = s.LastLoggedMethod;
    r.Current = s.CurrentMethod;
    r.Solutions = s.SolutionCount;
    r.GuessUsed = s.GuessUsed;
    return r;
}

// Up to limit 9x9 puzzles (81 characters a line) from a file of the stored puzzle lists.
inline std::vector<std::string> ReadPuzzles(const std::string& file, size_t limit) {
    std::vector<std::string> puzzles;
    std::ifstream in(std::string(KELMORA_DATA_DIR) + "/" + file);
    std::string line;
    while (puzzles.size() < limit && std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() == 81) puzzles.push_back(line);
    }
    return puzzles;
}

// The rows, columns and blocks of a grid string of block size n, each as the string of its cells.
inline std::vector<std::string> UnitStrings(const std::string& grid, int n) {
    const int N = n * n;
    std::vector<std::string> units;
    for (int u = 0; u < N; ++u) {
        std::string row, column, block;
        for (int p = 0; p < N; ++p) {
            row += grid[static_cast<size_t>(u * N + p)];
            column += grid[static_cast<size_t>(p * N + u)];
            block += grid[static_cast<size_t>(((u / n) * n + p / n) * N + (u % n) * n + p % n)];
        }
        units.push_back(std::move(row));
        units.push_back(std::move(column));
        units.push_back(std::move(block));
    }
    return units;
}

// True when every row, column and block of a full grid holds every symbol once.
inline bool IsValidSolution(const std::string& grid, int n) {
    const int N = n * n;
    if (static_cast<int>(grid.size()) != N * N || grid.find('0') != std::string::npos) return false;
    for (std::string& s : UnitStrings(grid, n)) {
        std::sort(s.begin(), s.end());
        if (std::adjacent_find(s.begin(), s.end()) != s.end()) return false;
    }
    return true;
}

} // namespace kel::test
