#include "solver/Solver.h"

#include <bit>
#include <cstdio>
#include <limits>

#include "platform/ProgressWindow.h"
#include "platform/Prompter.h"
#include "solver/techniques/Techniques.h"

namespace kel {

namespace {

constexpr std::string_view CRLF = "\r\n";

// Subkinds are compared without regard to case.
char SubkindLetter(std::string_view subkind) {
    if (subkind.size() != 1) return subkind.empty() ? '\0' : '?';
    const char c = subkind.front();
    if (c == 'r' || c == 'R') return 'R';
    if (c == 'c' || c == 'C') return 'C';
    if (c == 'b' || c == 'B') return 'B';
    return '?';
}

bool IsUnitSubkind(char s) { return s == 'R' || s == 'C' || s == 'B'; }

// The symbol of a one-symbol mask as a view into the symbol set; for other masks
// the whole text is written to spare.
std::string_view MaskText(const GridModel& model, CandidateMask mask, std::string& spare) {
    if (mask == 0) return {};
    if (Solver::IsSingle(mask)) {
        return std::string_view(model.SymbolSet)
            .substr(static_cast<size_t>(std::countr_zero(static_cast<unsigned>(mask))), 1);
    }
    spare = model.TextOf(mask);
    return spare;
}

using Technique = bool (*)(Solver&);
constexpr Technique kTechniques[] = {
    FindHiddenSingles,   ReduceBlockFromLine, ReduceLineFromBlock, FindHiddenSubsets,
    SettleSquares,       FindNakedPairs,      TryPlacements,
};

} // namespace

Solver::Solver(GridModel& model, Options& options) : Model(model), Settings(options) {
    EnsureSized();
}

void Solver::EnsureSized() {
    const size_t size = static_cast<size_t>(Model.CellCount + 1);
    if (SingleStack.size() < size) SingleStack.resize(size, 0);
    if (SavedCandidates.size() != size) SavedCandidates.assign(size, 0);
    if (PeerSide != Model.SideLength) BuildPeers();
}

void Solver::BuildPeers() {
    const int N = Model.SideLength;
    PeerSide = N;
    PeersPerCell = 3 * N;
    PeerCells.assign(static_cast<size_t>((Model.CellCount + 1) * PeersPerCell), 0);
    PeerKinds.assign(PeerCells.size(), '\0');
    std::vector<bool> seen;
    for (int cell = 1; cell <= Model.CellCount; ++cell) {
        const size_t base = static_cast<size_t>(cell * PeersPerCell);
        size_t n = 0;
        seen.assign(static_cast<size_t>(Model.CellCount + 1), false);
        seen[static_cast<size_t>(cell)] = true;
        auto add = [&](int peer, char kind) {
            if (seen[static_cast<size_t>(peer)]) return;
            seen[static_cast<size_t>(peer)] = true;
            PeerCells[base + n] = peer;
            PeerKinds[base + n] = kind;
            ++n;
        };
        const int r = Model.RowOf(cell), c = Model.ColumnOf(cell), b = Model.BlockOf(cell);
        for (int i = 0; i < N; ++i) add(Model.UnitTable(b, i, 1), 'B');
        for (int i = 0; i < N; ++i) add(Model.UnitTable(r, i, 0), 'R');
        for (int i = 0; i < N; ++i) add(Model.UnitTable(i, c, 0), 'R');
        PeerCount = static_cast<int>(n);
    }
}

// ---------------------------------------------------------------------------------
// Model life cycle

void Solver::InitGridModel() {
    Model.InitGridModel();
    SingleStack.assign(static_cast<size_t>(Model.CellCount + 1), 0);
    SavedCandidates.assign(static_cast<size_t>(Model.CellCount + 1), 0);
    HintMode = false;
}

void Solver::ResetGridModel() {
    EnsureSized();
    Model.ResetGridModel();
    ProgressMarker = 0;
    MethodTrail.clear();
    DifficultyScore = 0;
    SolveLog.clear();
    HintMode = false;
    CellsToGo = Model.CellCount;
}

// ---------------------------------------------------------------------------------
// Placement

void Solver::PushSingle(int cell) {
    const size_t top = static_cast<size_t>(SingleStack[0]) + 1;
    if (top >= SingleStack.size()) SingleStack.resize(top + 1, 0);
    SingleStack[0] = static_cast<int>(top);
    SingleStack[top] = cell;
}

void Solver::RemoveCandidate(int cell, int placedCell) {
    const CandidateMask s = Model.Candidates[placedCell];
    if (s == 0) return;
    CandidateMask& target = Model.Candidates[cell];
    if ((target & s) != s) return;
    target = static_cast<CandidateMask>(target & ~s);
    if (IsSingle(target)) PushSingle(cell);
}

void Solver::PlaceCell(int cell) {
    if (PeerSide != Model.SideLength) EnsureSized();
    CandidateMask* const candidates = Model.Candidates.data();
    // The cell given, then every cell stacked meanwhile, the most recently stacked first
    // (depth first). When a hint is captured the cells still stacked are logged without
    // being propagated; a hint captured while placing the given cell ends the call at once.
    bool givenCell = true;
    for (;;) {
        NoteProgress(99);
        const CandidateMask symbol = candidates[cell];
        std::string spare;
        const std::string_view s = MaskText(Model, symbol, spare);

        LogPlacement('\0', cell, s);
        bool stopped = HintFound;

        // Block, row and column scans. A peer met in an earlier scan has either been placed
        // there or does not hold the symbol, so each peer is visited once.
        if (!stopped && symbol != 0) {
            const size_t base = static_cast<size_t>(cell * PeersPerCell);
            const int* const peers = PeerCells.data() + base;
            const int peerCount = PeerCount;
            for (int i = 0; i < peerCount; ++i) {
                const int peer = peers[i];
                const unsigned m = candidates[peer];
                // An open peer holding the symbol loses it. Worked out without branches:
                // whether a peer holds the symbol is as good as random.
                const unsigned hit = static_cast<unsigned>((m & (m - 1)) != 0) &
                                     static_cast<unsigned>((m & symbol) == symbol);
                const unsigned left = m & ~(symbol & (0u - hit));
                candidates[peer] = static_cast<CandidateMask>(left);
                if (hit & static_cast<unsigned>((left & (left - 1)) == 0)) {
                    PushSingle(peer);
                    LogPlacement(PeerKinds[base + static_cast<size_t>(i)], peer, s);
                    if (HintFound) {
                        stopped = true;
                        break;
                    }
                }
            }
        }

        if (stopped && givenCell) return;
        givenCell = false;
        if (SingleStack[0] < 1) return;
        cell = SingleStack[static_cast<size_t>(SingleStack[0])];
        --SingleStack[0];
    }
}

void Solver::LogPlacement(char kind, int cell, std::string_view symbol) {
    if (BuildLogText || HintMode) {
        LogStep(1, kind == '\0' ? std::string_view() : std::string_view(&kind, 1), cell, symbol);
        return;
    }
    // Without text and hint capture only the figures of a kind-1 entry remain: a placed
    // cell is one less to go, a peer left with one symbol is worth a point.
    if (kind == '\0') --CellsToGo;
    else DifficultyScore += 1;
    LastLoggedMethod = CurrentMethod;
}

void Solver::PlaceGivens() {
    CurrentMethod = 1;
    const int count = Model.CellCount;
    for (int cell = 1; cell <= count; ++cell) {
        if (IsOpen(Model.Candidates[cell]) && Model.CellValues[cell].size() == 1) {
            Model.Candidates[cell] = Model.MaskOf(Model.CellValues[cell]);
            PlaceCell(cell);
        }
    }
}

void Solver::NoteProgress(int marker) {
    if (ProgressMarker != marker) {
        ProgressMarker = marker;
        AppendToTrail();
    }
}

void Solver::AppendToTrail() {
    if (CurrentMethod == 99) return;
    if (CurrentMethod < 1 || CurrentMethod > static_cast<int>(AllSymbols.size())) return;
    const char d = AllSymbols[static_cast<size_t>(CurrentMethod - 1)];
    if (MethodTrail.empty() || MethodTrail.back() != d) MethodTrail.push_back(d);
}

// ---------------------------------------------------------------------------------
// Log

std::string Solver::CellName(int cell) const {
    const int N = Model.SideLength;
    const int row = (cell - 1) / N + 1;
    const int column = cell - (row - 1) * N;
    std::string name(1, static_cast<char>(64 + row));
    name += std::to_string(column);
    return name;
}

void Solver::LogStep(int kind, std::string_view subkind, int cell, std::string_view Text1,
                     std::string_view Text2, std::string_view Text3, std::string_view Text4) {
    const char sub = SubkindLetter(subkind);
    const bool text = BuildLogText;
    std::string entry;

    // Section header: follows the running technique; its wording follows the kind.
    if (LastLoggedMethod != CurrentMethod && CurrentMethod != 0) {
        if (text) {
            if (LastLoggedMethod != 0) LogGrid();
            entry += CRLF;
            if (kind == 99) {
                entry += "Solving using guessing";
            } else {
                entry += "Solving using method ";
                entry += std::to_string(CurrentMethod);
            }
            entry += CRLF;
        }
    }

    // Points and effects (identical with or without text).
    switch (kind) {
    case 1:
        if (sub == '\0') --CellsToGo;
        else if (IsUnitSubkind(sub)) DifficultyScore += 1;
        break;
    case 2:
        if (sub == '\0' || IsUnitSubkind(sub)) DifficultyScore += 30;
        break;
    case 3:
        if (sub == 'R' || sub == 'C') DifficultyScore += 100;
        break;
    case 4:
        if (sub == '\0' || sub == 'B') DifficultyScore += 100;
        else if (sub == 'R' || sub == 'C') DifficultyScore += 200;
        break;
    case 5: DifficultyScore += 80; break;
    case 6:
        DifficultyScore += 50;
        SolutionCount = SolutionCount > std::numeric_limits<std::uint64_t>::max() / 2
                            ? std::numeric_limits<std::uint64_t>::max()
                            : SolutionCount * 2;
        break;
    case 7:
        if (IsUnitSubkind(sub)) DifficultyScore += 50;
        break;
    case 8: DifficultyScore += 200; break;
    default: break;
    }

    if (text) AppendEntryText(entry, kind, subkind, cell, Text1, Text2, Text3, Text4);

    if (HintMode) CaptureHint(kind, subkind, cell, Text1);

    if (!entry.empty()) {
        SolveLog += entry;
        SolveLog += CRLF;
    }
    LastLoggedMethod = CurrentMethod;
}

void Solver::AppendEntryText(std::string& entry, int kind, std::string_view subkind, int cell,
                             std::string_view Text1, std::string_view Text2,
                             std::string_view Text3, std::string_view Text4) {
    const char sub = SubkindLetter(subkind);
    const int N = Model.SideLength;
    const int row = cell >= 1 ? (cell - 1) / N + 1 : 0;
    const int column = cell - (row - 1) * N;
    const std::string name = cell >= 1 ? CellName(cell) : std::string(1, static_cast<char>(64 + row)) + std::to_string(column);
    const bool onGrid = cell >= 0 && cell <= Model.CellCount;
    const CandidateMask candMask = onGrid ? Model.Candidates[static_cast<size_t>(cell)] : 0;
    const std::string cand = Model.TextOf(candMask);

    auto removal = [&](std::string_view word) {
        entry += word;
        entry += Text1;
        entry += " from [";
        entry += name;
        entry += cand.size() == 1 ? "] leaves only " : "] leaves ";
        entry += cand;
    };

    switch (kind) {
    case 0:
        if (sub != '\0') break;
        entry += CRLF;
        entry += (Model.IsGridComplete() && !GuessUsed) ? "number of possible solution is "
                                                        : "minimum possible solution is ";
        entry += std::to_string(SolutionCount);
        entry += CRLF;
        entry += "Last status";
        // The summary goes to the log at once, then the final drawing; nothing more.
        SolveLog += entry;
        SolveLog += CRLF;
        entry.clear();
        LogGrid();
        break;
    case 1:
        if (sub == '\0') {
            entry += "Set cell [" + name + "] to " + cand + ": Removing " + cand +
                     " from related row, column & block (" + std::to_string(CellsToGo) +
                     " to go)";
        } else if (IsUnitSubkind(sub)) {
            entry += "Removing ";
            entry += Text1;
            entry += " from [" + name + "] leaves only " + cand;
        }
        break;
    case 2:
        if (!IsUnitSubkind(sub)) break;
        entry += "Number ";
        entry += Text1;
        entry += " appearce only once at [" + name + "]";
        if (sub == 'R') {
            entry += " in row ";
            entry += static_cast<char>(64 + row);
        } else if (sub == 'C') {
            entry += " in column " + std::to_string(column);
        } else {
            entry += " in block [";
            entry += Text2;
            entry += "]";
        }
        break;
    case 3:
        if (sub == '\0') {
            entry += "Removing ";
            entry += Text1;
            entry += " from [" + name + "] leaves only " + cand;
        } else if (sub == 'R' || sub == 'C') {
            entry += "Number ";
            entry += Text1;
            entry += " could only exist in block [" + name + "] in ";
            entry += sub == 'R' ? "row " : "column ";
            entry += Text2;
        }
        break;
    case 4:
        if (sub == '\0') {
            removal("removing ");
        } else if (sub == 'R' || sub == 'C') {
            entry += "in block [" + name + "] number ";
            entry += Text1;
            entry += " could only be in ";
            entry += sub == 'R' ? "row " : "column ";
            entry += Text2;
        }
        break;
    case 5: entry += Text1; break;
    case 6:
        entry += "Found square from [";
        entry += Text1;
        entry += "] to [";
        entry += Text2;
        entry += "]";
        break;
    case 7:
        if (sub == '\0') {
            removal("removing ");
        } else if (IsUnitSubkind(sub)) {
            entry += "found ";
            entry += Text1;
            entry += " in cell [";
            entry += Text2;
            entry += "] and [";
            entry += Text3;
            entry += "] in ";
            if (sub == 'R') {
                entry += "row ";
                entry += Text3.substr(0, 1);
            } else if (sub == 'C') {
                entry += "column ";
                if (!Text3.empty()) entry += Text3.substr(1);
            } else {
                entry += "Block ";
                entry += Text4;
            }
        }
        break;
    case 8:
        entry += "Putting ";
        entry += Text3.substr(0, 1);
        for (size_t i = 1; i < Text3.size(); ++i) {
            entry += " or ";
            entry += Text3[i];
        }
        entry += " in [";
        entry += Text2;
        entry += "] gives ";
        entry += Text1;
        entry += " in [" + name + "]";
        break;
    case 99:
        entry += "Guessing ";
        entry += Text1;
        entry += " at position [" + name + "]";
        break;
    default: break;
    }
}

void Solver::CaptureHint(int kind, std::string_view subkind, int cell, std::string_view Text1) {
    if (cell < 1 || cell > Model.CellCount) return;
    const char sub = SubkindLetter(subkind);
    const bool open = Model.CellValues[static_cast<size_t>(cell)].empty();
    const CandidateMask cand = Model.Candidates[static_cast<size_t>(cell)];
    std::string symbol;
    const char* opening = "Row ";
    switch (kind) {
    case 1:
        if (!IsUnitSubkind(sub) || !open) return;
        symbol = Model.TextOf(cand);
        break;
    case 2:
        if (!IsUnitSubkind(sub) || !open) return;
        symbol = std::string(Text1);
        break;
    case 3:
        if (sub != '\0' || !open) return;
        symbol = Model.TextOf(cand);
        break;
    case 4:
        if (sub != '\0' || !open || CountOf(cand) != 1) return;
        symbol = Model.TextOf(cand);
        break;
    case 7:
        if (sub != '\0' || !open || CountOf(cand) != 1) return;
        symbol = Model.TextOf(cand);
        opening = "By ruling out possibilities, row ";
        break;
    case 8:
        symbol = std::string(Text1);
        opening = "By making certain assumptions in a field it seems that row ";
        break;
    default: return;
    }
    HintRow = Model.RowOf(cell) + 1;
    HintColumn = Model.ColumnOf(cell) + 1;
    HintSymbol = symbol;
    HintText = opening + std::to_string(HintRow) + " column " + std::to_string(HintColumn) +
               " could only be " + symbol;
    HintFound = true;
}

void Solver::LogGrid() {
    if (!BuildLogText) return;
    const int N = Model.SideLength;
    const int count = Model.CellCount;
    int w = 6;
    for (int k = 1; k <= count; ++k) w = std::max(w, CountOf(Model.Candidates[k]));
    const int h = w / 2;

    std::string drawing;
    drawing.reserve(static_cast<size_t>((N + 3) * (N * w + 4)));
    drawing += CRLF;
    drawing += " |";
    for (int col = 1; col <= N; ++col) {
        const std::string number = std::to_string(col);
        drawing.append(static_cast<size_t>(h), ' ');
        drawing += number;
        const int rest = w - h - static_cast<int>(number.size());
        if (rest > 0) drawing.append(static_cast<size_t>(rest), ' ');
    }
    drawing += CRLF;
    drawing.append(static_cast<size_t>(N * w), '-');
    drawing += CRLF;
    for (int row = 0; row < N; ++row) {
        std::string line(static_cast<size_t>(2 + N * w), ' ');
        line[0] = static_cast<char>(65 + row);
        line[1] = '|';
        for (int k = 0; k < N; ++k) {
            const std::string t = Model.TextOf(Model.Candidates[static_cast<size_t>(row * N + k + 1)]);
            const int start = h + w * k + 3 - static_cast<int>(t.size()) / 2;  // 1-based
            for (size_t i = 0; i < t.size(); ++i) {
                const size_t at = static_cast<size_t>(start - 1) + i;
                if (at < line.size()) line[at] = t[i];
            }
        }
        drawing += line;
        drawing += CRLF;
    }
    SolveLog += drawing;
}

// ---------------------------------------------------------------------------------
// Guessing

void Solver::SaveGuessState() {
    EnsureSized();
    for (int k = 1; k <= Model.CellCount; ++k) SavedCandidates[k] = Model.Candidates[k];
    SavedLog = SolveLog;
    SavedScore = DifficultyScore;
    SavedCellsToGo = CellsToGo;
    SavedSolutionCount = SolutionCount;
}

void Solver::RestoreGuessState() {
    EnsureSized();
    for (int k = 1; k <= Model.CellCount; ++k) Model.Candidates[k] = SavedCandidates[k];
    SolveLog = SavedLog;
    DifficultyScore = SavedScore;
    CellsToGo = SavedCellsToGo;
    SolutionCount = SavedSolutionCount;
}

bool Solver::GuessStep() {
    CurrentMethod = 99;
    if (!GuessStarted) {
        SaveGuessState();
        GuessTryIndex = 0;
    } else {
        RestoreGuessState();
    }
    GuessStarted = true;

    const int count = Model.CellCount;
    while (GuessScanCell < 1 ||
           (GuessScanCell <= count && !IsOpen(Model.Candidates[GuessScanCell])))
        ++GuessScanCell;
    if (GuessScanCell > count) return false;

    const int cell = GuessScanCell;
    const CandidateMask t = Model.Candidates[cell];
    // The (try index + 1)-th symbol of the cell's candidate text.
    CandidateMask rest = t;
    for (int i = 0; i < GuessTryIndex; ++i) rest = static_cast<CandidateMask>(rest & (rest - 1));
    const CandidateMask s = static_cast<CandidateMask>(rest & (~rest + 1));
    const int index = std::countr_zero(static_cast<unsigned>(s));

    LogStep(99, "", cell, SymbolText(index));
    Model.Candidates[cell] = s;

    ++GuessTryIndex;
    if (GuessTryIndex == CountOf(t)) {
        ++GuessScanCell;
        GuessTryIndex = 0;
    }
    PlaceCell(cell);
    return true;
}

// ---------------------------------------------------------------------------------
// Driver

bool Solver::ColumnsAndBlocksHold() const {
    const int N = Model.SideLength;
    for (int u = 0; u < N; ++u) {
        unsigned column = 0, block = 0;
        for (int p = 0; p < N; ++p) {
            column |= Model.Candidates[static_cast<size_t>(Model.UnitTable(p, u, 0))];
            block |= Model.Candidates[static_cast<size_t>(Model.UnitTable(u, p, 1))];
        }
        if (column != Model.FullMask() || block != Model.FullMask()) return false;
    }
    return true;
}

bool Solver::Solve(bool Quiet) {
    ProgressWindow* window = Quiet ? nullptr : Progress;
    if (window) window->Show("Solving puzzle", "Trying to solve puzzle");

    EnsureSized();
    SingleStack[0] = 0;
    GuessStarted = false;
    GuessScanCell = 0;
    GuessTryIndex = 0;
    SavedLog.clear();
    GuessUsed = false;
    SolutionCount = 1;
    bool result = false;
    bool exhausted = false;
    bool hintExit = false;

    PlaceGivens();

    for (;;) {
        if (HintMode && HintFound) {
            hintExit = true;
            break;
        }
        const bool complete = Model.IsGridComplete();
        // The completeness test reads rows only. A wrong guess can fill every cell with
        // a clash in a column or block; such an attempt has failed like any other.
        if (complete && (!GuessStarted || ColumnsAndBlocksHold())) {
            result = true;
            break;
        }
        if (window && window->CancelRequested()) {
            // Stopped by the player: drop a guess in force and end as if stuck.
            if (GuessStarted) {
                RestoreGuessState();
                exhausted = true;
            }
            break;
        }
        if (!complete) {
            bool progress = false;
            for (Technique technique : kTechniques) {
                if (technique(*this)) {
                    progress = true;
                    break;
                }
            }
            if (progress) continue;
            if (!Settings.UseGuessing) break;
        }
        GuessUsed = true;
        if (!GuessStep()) {
            exhausted = true;
            break;
        }
    }

    if (!hintExit) {
        CurrentMethod = 0;
        LogStep(0, "", 1);
        if (exhausted) {
            SolveLog = SavedLog;
            DifficultyScore = SavedScore;
        }
    }

    if (window) window->Close();
    return result;
}

// ---------------------------------------------------------------------------------
// Hint

std::string Solver::GetHint(Prompter& prompter) {
    const bool oldGuessing = Settings.UseGuessing;
    const bool oldText = BuildLogText;
    HintMode = true;
    HintFound = false;
    Settings.UseGuessing = false;
    SolveLog.clear();
    // The hint run's log is discarded, so none is written.
    BuildLogText = false;

    Solve(true);

    std::string result;
    if (HintFound) {
        if (prompter.AskYesNo(HintText + std::string(CRLF) + "Put number in place ?")) {
            char digits[8];
            std::snprintf(digits, sizeof digits, "%03d",
                          (HintRow - 1) * Model.SideLength + HintColumn);
            result = std::string(digits) + HintSymbol;
        }
    } else {
        prompter.Message("I'm sorry, but i dont have any hints");
    }

    BuildLogText = oldText;
    Settings.UseGuessing = oldGuessing;
    SolveLog.clear();
    SavedLog.clear();
    HintMode = false;
    HintFound = false;
    return result;
}

} // namespace kel
