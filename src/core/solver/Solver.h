#pragma once
// The solver engine: candidate bookkeeping and placement, the solve driver with its
// ladder of techniques, guessing from the stuck position, the solving log and the hint.
//
// The solver works in place on the grid model's Candidates (bit masks, one per cell).
// Wherever candidates are shown or logged they are texts in SymbolSet order.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/GridModel.h"
#include "model/Options.h"

namespace kel {

class ProgressWindow;
class Prompter;

class Solver {
public:
    Solver(GridModel& model, Options& options);
    Solver(const Solver&) = delete;
    Solver& operator=(const Solver&) = delete;

    GridModel& Model;
    Options& Settings;

    // ---- Placement state -------------------------------------------------------
    // Element 0 is the number of stacked cells; elements 1..count are cell numbers,
    // the most recently pushed one on top. Grows when needed.
    std::vector<int> SingleStack;
    // Method number of the technique that last changed the grid, 99 after a placement.
    int ProgressMarker = 0;
    // One method digit per change of the technique making progress.
    std::string MethodTrail;

    // ---- Log state -------------------------------------------------------------
    // 1 while givens are placed, 2..8 for the techniques, 99 while guessing, 0 after a run.
    int CurrentMethod = 0;
    // CurrentMethod at the previous LogStep; carries over from one run to the next.
    int LastLoggedMethod = 0;
    int CellsToGo = 0;
    // Doubled by every square found; saturates at the largest 64-bit value.
    std::uint64_t SolutionCount = 1;
    std::int64_t DifficultyScore = 0;
    bool GuessUsed = false;
    std::string SolveLog;

    // ---- Hint state ------------------------------------------------------------
    bool HintMode = false;
    bool HintFound = false;
    int HintRow = 0;     // 1-based
    int HintColumn = 0;  // 1-based
    std::string HintSymbol;
    std::string HintText;

    // ---- Guessing state --------------------------------------------------------
    std::vector<CandidateMask> SavedCandidates;  // index 0..CellCount, 0 unused
    std::string SavedLog;
    std::int64_t SavedScore = 0;
    int SavedCellsToGo = 0;
    std::uint64_t SavedSolutionCount = 1;
    // Local to one run of Solve.
    bool GuessStarted = false;
    int GuessScanCell = 0;  // the cell whose candidates are being tried (0 = before cell 1)
    int GuessTryIndex = 0;  // how many candidates of the scan cell have been tried

    // ---- Run settings ----------------------------------------------------------
    // When false no log text is built (SolveLog stays as it is, LogGrid draws nothing);
    // every figure (score, trail, counters, candidates, hint capture) is the same.
    bool BuildLogText = true;
    // Shown around a run of Solve that is not quiet; null shows nothing.
    ProgressWindow* Progress = nullptr;

    // ---- Model life cycle (every caller goes through these) --------------------
    // Builds the model for GRIDSIZE, sizes the per-cell arrays, clears HintMode.
    void InitGridModel();
    // Empties the puzzle state and the run's figures: ProgressMarker 0, MethodTrail "",
    // DifficultyScore 0, SolveLog "", HintMode false, CellsToGo = CellCount.
    void ResetGridModel();

    // ---- Driver and hint -------------------------------------------------------
    // Solves the grid in the model; true when the grid was found complete.
    bool Solve(bool Quiet);
    // Runs a quiet hint run; asks through the prompter whether to place the number.
    // Result: "" or the cell number in three digits followed by the symbol ("0127").
    std::string GetHint(Prompter& prompter);

    // ---- Placement -------------------------------------------------------------
    // Removes the symbol of placedCell from cell; stacks cell when one symbol is left.
    void RemoveCandidate(int cell, int placedCell);
    // The cell's candidates must already be the one symbol placed. Logs and propagates.
    void PlaceCell(int cell);
    // Places every filled cell (CellValues) that is still open.
    void PlaceGivens();
    // Called by a technique with its method number just before it changes Candidates,
    // and by PlaceCell with 99.
    void NoteProgress(int marker);
    void AppendToTrail();

    // ---- Log -------------------------------------------------------------------
    // Writes one step of the solver: section header, the entry's line, its points and
    // effects, the hint capture. Text1 is read for the hint capture (kinds 2 and 8);
    // Text2..Text4 are read only for the line itself, so a technique may skip building
    // them when BuildLogText is false.
    void LogStep(int kind, std::string_view subkind, int cell, std::string_view Text1 = {},
                 std::string_view Text2 = {}, std::string_view Text3 = {},
                 std::string_view Text4 = {});
    // Appends the drawing of every cell's candidates to SolveLog.
    void LogGrid();

    // ---- Guessing --------------------------------------------------------------
    void SaveGuessState();
    void RestoreGuessState();
    // One guessing step; false when every alternative has been tried (the grid is then
    // back at the stuck position).
    bool GuessStep();

    // ---- Helpers for the techniques ---------------------------------------------
    // Row letter and 1-based column: "C7", "P16".
    std::string CellName(int cell) const;
    // The candidate text of a cell in symbol order.
    std::string CandidateText(int cell) const { return Model.TextOf(Model.Candidates[cell]); }
    // The one-character text of the symbol with 0-based index i (a view into SymbolSet).
    std::string_view SymbolText(int index) const {
        return std::string_view(Model.SymbolSet).substr(static_cast<size_t>(index), 1);
    }
    // Number of symbols in a mask (inline bit counting: no library call on any target).
    static int CountOf(CandidateMask mask) {
        unsigned v = mask;
        v = v - ((v >> 1) & 0x5555u);
        v = (v & 0x3333u) + ((v >> 2) & 0x3333u);
        v = (v + (v >> 4)) & 0x0F0Fu;
        return static_cast<int>((v + (v >> 8)) & 0x1Fu);
    }
    // True when the mask holds exactly one symbol.
    static bool IsSingle(CandidateMask mask) { return mask != 0 && (mask & (mask - 1)) == 0; }
    // True when the mask holds two or more symbols (an open cell).
    static bool IsOpen(CandidateMask mask) { return (mask & (mask - 1)) != 0; }

private:
    void EnsureSized();
    // For every cell, its peers in the order PlaceCell visits them (block, then row, then
    // column), each once, with the subkind of its removal entry.
    void BuildPeers();
    int PeerSide = 0;
    int PeersPerCell = 0;
    int PeerCount = 0;  // peers of every cell (the same for all)
    std::vector<int> PeerCells;
    std::vector<char> PeerKinds;
    // Every column and block of a grid whose cells all hold one symbol has every symbol.
    bool ColumnsAndBlocksHold() const;
    void PushSingle(int cell);
    // LogStep for a kind-1 entry (kind '\0' for the placed cell, else the peer's unit
    // letter), with a short way for runs that neither write text nor seek a hint.
    void LogPlacement(char kind, int cell, std::string_view symbol);
    void AppendEntryText(std::string& entry, int kind, std::string_view subkind, int cell,
                         std::string_view Text1, std::string_view Text2,
                         std::string_view Text3, std::string_view Text4);
    void CaptureHint(int kind, std::string_view subkind, int cell, std::string_view Text1);
};

} // namespace kel
