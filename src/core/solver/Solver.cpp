#include "solver/Solver.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/ProgressWindow.h"
#include "solver/PeerBoards.h"
#include "solver/SolutionCounter.h"
#include "solver/SolverText.h"
#include "solver/techniques/Techniques.h"

namespace kel {

namespace {

using Technique = bool (*)(Solver&);
constexpr Technique kTechniques[] = {
    FindHiddenSingles,   ReduceBlockFromLine, ReduceLineFromBlock, FindHiddenSubsets,
    SettleSquares,       FindNakedPairs,      TryPlacements,
};

constexpr std::uint16_t Bit(int position) { return static_cast<std::uint16_t>(1u << position); }

} // namespace

std::string Hint::Placement() const {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%03d", Cell);
    return std::string(digits) + Symbol;
}

std::string HintQuestion(const Hint& hint) { return hint.Text + "\r\nPut number in place ?"; }

Solver::Solver(GridModel& model) : Model(model), Tab(&TablesFor(model.GRIDSIZE)) {
    // Room that runs fill without asking for more memory while they work. The trail
    // keeps every attempt's digits of a run that guesses; 8 KiB hold the longest the
    // stored lists give many times over.
    State.MethodTrail.reserve(8192);
    State.HintText.reserve(128);
}

// ---------------------------------------------------------------------------------
// Model life cycle

void Solver::InitGridModel() {
    Model.InitGridModel();
    Tab = &TablesFor(Model.GRIDSIZE);
    TakeModel();
    RebuildMasks();
}

void Solver::ResetGridModel() {
    Model.ResetGridModel();
    State.ProgressMarker = Method::End;
    State.MethodTrail.clear();
    State.DifficultyScore = 0;
    State.SolveLog.clear();
    State.CellsToGo = Model.CellCount;
    TakeModel();
    RebuildMasks();
}

void Solver::TakeModel() {
    Tab = &TablesFor(Model.GRIDSIZE);
    const int count = std::min(Tab->Cells, Model.CellCount);
    CandidateGrid& g = State.Grid;
    for (int k = 1; k <= Tab->Cells; ++k) {
        const size_t i = static_cast<size_t>(k);
        const bool inModel = k <= count && i < Model.Candidates.size() && i < Model.CellValues.size();
        g.Candidates[i] = inModel ? Model.Candidates[i] : 0;
        const std::string* value = inModel ? &Model.CellValues[i] : nullptr;
        Filled[i] = value && !value->empty();
        HasGiven[i] = value && value->size() == 1;
        GivenMask[i] = HasGiven[i] ? Model.MaskOf(*value) : 0;
    }
}

void Solver::RebuildMasks() {
    const GridTables& t = *Tab;
    CandidateGrid& g = State.Grid;
    StampAll();
    // A grid where every cell holds every symbol, as every run on a reset model starts.
    const auto full = static_cast<CandidateMask>((1u << t.N) - 1);
    bool allFull = true;
    for (int k = 1; k <= t.Cells && allFull; ++k) allFull = g.Candidates[static_cast<size_t>(k)] == full;
    if (allFull && t.N > 1) {
        for (int u = 0; u < t.Units; ++u) {
            std::fill_n(g.Where.begin() + u * GridTables::MaxSide, t.N, t.AllPositions);
            std::fill_n(g.Where.begin() + u * GridTables::MaxSide + t.N, GridTables::MaxSide - t.N, 0);
            g.Open[static_cast<size_t>(u)] = t.AllPositions;
        }
        std::fill(g.Where.begin() + t.Units * GridTables::MaxSide, g.Where.end(), 0);
        std::fill(g.Open.begin() + t.Units, g.Open.end(), 0);
        return;
    }
    std::fill(g.Where.begin() + t.Units * GridTables::MaxSide, g.Where.end(), 0);
    std::fill(g.Open.begin() + t.Units, g.Open.end(), 0);
    for (int u = 0; u < t.Units; ++u) {
        // The unit's candidates by position; the masks are their transpose.
        std::array<std::uint16_t, GridTables::MaxSide> masks{};
        std::uint16_t open = 0;
        for (int p = 0; p < t.N; ++p) {
            const CandidateMask m = g.Candidates[static_cast<size_t>(t.Cell(u, p))];
            masks[static_cast<size_t>(p)] = m;
            if (IsOpen(m)) open |= Bit(p);
        }
        g.Open[static_cast<size_t>(u)] = open;
        std::uint16_t* const where = &g.Where[static_cast<size_t>(u * GridTables::MaxSide)];
#if defined(__SSE2__)
        // Byte p of low (high) holds symbols 0..7 (8..15) of position p; shifted so that
        // symbol s is a byte's top bit, the byte signs give the positions holding it.
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(masks.data()));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(masks.data() + 8));
        const __m128i byte = _mm_set1_epi16(0xFF);
        __m128i low = _mm_packus_epi16(_mm_and_si128(a, byte), _mm_and_si128(b, byte));
        __m128i high = _mm_packus_epi16(_mm_srli_epi16(a, 8), _mm_srli_epi16(b, 8));
        for (int s = 7; s >= 0; --s) {
            where[s] = static_cast<std::uint16_t>(_mm_movemask_epi8(low));
            where[s + 8] = static_cast<std::uint16_t>(_mm_movemask_epi8(high));
            low = _mm_slli_epi16(low, 1);
            high = _mm_slli_epi16(high, 1);
        }
#else
        for (int s = 0; s < GridTables::MaxSide; ++s) {
            std::uint16_t positions = 0;
            for (int p = 0; p < t.N; ++p) positions |= static_cast<std::uint16_t>(((masks[static_cast<size_t>(p)] >> s) & 1u) << p);
            where[s] = positions;
        }
#endif
    }
}

void Solver::StartSteps(const RunOptions& options) {
    Run = options;
    TakeModel();
    RebuildMasks();
}

void Solver::FinishSteps() {
    const int count = std::min(Tab->Cells, Model.CellCount);
    for (int k = 1; k <= count && static_cast<size_t>(k) < Model.Candidates.size(); ++k)
        Model.Candidates[static_cast<size_t>(k)] = State.Grid.Candidates[static_cast<size_t>(k)];
}

// ---------------------------------------------------------------------------------
// Candidates and their masks

void Solver::SetCandidates(int cell, CandidateMask mask) {
    CandidateGrid& g = State.Grid;
    const CandidateMask old = g.Candidates[static_cast<size_t>(cell)];
    if (old == mask) return;
    g.Candidates[static_cast<size_t>(cell)] = mask;
    const GridTables::Place& p = Tab->Of[static_cast<size_t>(cell)];
    StampUnits(p);
    const std::uint16_t inRow = Bit(p.InRow), inColumn = Bit(p.InColumn), inBlock = Bit(p.InBlock);
    for (unsigned gone = old & ~mask; gone != 0; gone &= gone - 1) {
        const int s = std::countr_zero(gone);
        g.Where[static_cast<size_t>(p.Row * GridTables::MaxSide + s)] &= static_cast<std::uint16_t>(~inRow);
        g.Where[static_cast<size_t>(p.Column * GridTables::MaxSide + s)] &= static_cast<std::uint16_t>(~inColumn);
        g.Where[static_cast<size_t>(p.Block * GridTables::MaxSide + s)] &= static_cast<std::uint16_t>(~inBlock);
    }
    for (unsigned added = mask & ~old; added != 0; added &= added - 1) {
        const int s = std::countr_zero(added);
        g.Where[static_cast<size_t>(p.Row * GridTables::MaxSide + s)] |= inRow;
        g.Where[static_cast<size_t>(p.Column * GridTables::MaxSide + s)] |= inColumn;
        g.Where[static_cast<size_t>(p.Block * GridTables::MaxSide + s)] |= inBlock;
    }
    if (IsOpen(old) != IsOpen(mask)) {
        g.Open[p.Row] ^= inRow;
        g.Open[p.Column] ^= inColumn;
        g.Open[p.Block] ^= inBlock;
    }
}

// ---------------------------------------------------------------------------------
// Placement

bool Solver::ScanPeers(int cell, CandidateMask symbol) {
    const GridTables& t = *Tab;
    CandidateGrid& g = State.Grid;
    const GridTables::Place& p = t.Of[static_cast<size_t>(cell)];
    const int s = std::countr_zero(static_cast<unsigned>(symbol));
    // The open peers holding the symbol, in the order of the scans: the block, then the
    // rest of the row, then the rest of the column. A removal changes only the peer
    // removed from, so each scan's peers can be read before it starts. The column's
    // removals are logged with the row letter: the program has always written them so.
    const int units[3] = {p.Block, p.Row, p.Column};
    const unsigned outside[3] = {t.AllPositions, t.RowOutsideBlock[static_cast<size_t>(cell)],
                                 t.ColumnOutsideBlock[static_cast<size_t>(cell)]};
    constexpr UnitKind kinds[3] = {UnitKind::Block, UnitKind::Row, UnitKind::Row};
    for (int i = 0; i < 3; ++i) {
        const int unit = units[i];
        unsigned hits = g.Where[static_cast<size_t>(unit * GridTables::MaxSide + s)] & g.Open[static_cast<size_t>(unit)] & outside[i];
        for (; hits != 0; hits &= hits - 1) {
            const int peer = t.Cell(unit, std::countr_zero(hits));
            // An open cell holding the symbol loses it.
            const auto left = static_cast<CandidateMask>(g.Candidates[static_cast<size_t>(peer)] & ~symbol);
            g.Candidates[static_cast<size_t>(peer)] = left;
            const GridTables::Place& q = t.Of[static_cast<size_t>(peer)];
            StampUnits(q);
            g.Where[static_cast<size_t>(q.RowAt + s)] &= static_cast<std::uint16_t>(~q.RowBit);
            g.Where[static_cast<size_t>(q.ColumnAt + s)] &= static_cast<std::uint16_t>(~q.ColumnBit);
            g.Where[static_cast<size_t>(q.BlockAt + s)] &= static_cast<std::uint16_t>(~q.BlockBit);
            if (IsOpen(left)) continue;
            g.Open[q.Row] &= static_cast<std::uint16_t>(~q.RowBit);
            g.Open[q.Column] &= static_cast<std::uint16_t>(~q.ColumnBit);
            g.Open[q.Block] &= static_cast<std::uint16_t>(~q.BlockBit);
            PushSingle(peer);
            LogPlacement(kinds[i], peer, symbol);
            if (State.HintFound) return true;
        }
    }
    return false;
}

bool Solver::ScanPeersWholeMask(int cell, CandidateMask symbol) {
    const GridTables& t = *Tab;
    const GridTables::Place& p = t.Of[static_cast<size_t>(cell)];
    auto scan = [&](int unit, unsigned positions, UnitKind kind) {
        for (; positions != 0; positions &= positions - 1) {
            const int peer = t.Cell(unit, std::countr_zero(positions));
            const CandidateMask m = Candidates(peer);
            if (!IsOpen(m) || (m & symbol) != symbol) continue;
            SetCandidates(peer, static_cast<CandidateMask>(m & ~symbol));
            if (IsSingle(Candidates(peer))) {
                PushSingle(peer);
                LogPlacement(kind, peer, symbol);
                if (State.HintFound) return true;
            }
        }
        return false;
    };
    if (scan(p.Block, t.AllPositions & ~Bit(p.InBlock), UnitKind::Block)) return true;
    if (scan(p.Row, t.RowOutsideBlock[static_cast<size_t>(cell)], UnitKind::Row)) return true;
    return scan(p.Column, t.ColumnOutsideBlock[static_cast<size_t>(cell)], UnitKind::Row);
}

void Solver::BuildBoards() {
    for (auto& board : Boards) board.fill(0);
    // Every cell open with every symbol, as every run on a reset model starts.
    const auto full = static_cast<CandidateMask>((1u << Tab->N) - 1);
    bool allFull = true;
    for (int k = 1; k <= Tab->Cells && allFull; ++k) allFull = Candidates(k) == full;
    if (allFull) {
        std::array<std::uint64_t, 4> cells{};
        for (int k = 1; k <= Tab->Cells; ++k) cells[static_cast<size_t>((k - 1) / 64)] |= std::uint64_t{1} << ((k - 1) % 64);
        for (int sym = 0; sym < Tab->N; ++sym) Boards[static_cast<size_t>(sym)] = cells;
        return;
    }
    for (int k = 1; k <= Tab->Cells; ++k) {
        const CandidateMask m = Candidates(k);
        if (!IsOpen(m)) continue;
        for (unsigned rest = m; rest != 0; rest &= rest - 1)
            Boards[static_cast<size_t>(std::countr_zero(rest))][static_cast<size_t>((k - 1) / 64)] |= std::uint64_t{1} << ((k - 1) % 64);
    }
}

template <int W>
bool Solver::ScanPeersOnBoards(int cell, CandidateMask symbol) {
    auto& cand = State.Grid.Candidates;
    const int s = std::countr_zero(static_cast<unsigned>(symbol));
    std::uint64_t* const holders = Boards[static_cast<size_t>(s)].data();
    const std::uint64_t* const sets = PeerBoardsFor<W>().Of[static_cast<size_t>(cell)].data();
    // The block's words, then the row's, then the column's, as ScanPeers visits them; the
    // column's removals are logged with the row letter there too.
#pragma GCC unroll 12
    for (int k = 0; k < 3 * W; ++k) {
        const int w = k % W;
        const UnitKind kind = k < W ? UnitKind::Block : UnitKind::Row;
        for (std::uint64_t hits = holders[w] & sets[k]; hits != 0; hits &= hits - 1) {
            const int b = std::countr_zero(hits);
            const int peer = w * 64 + b + 1;
            const std::uint64_t clear = ~(std::uint64_t{1} << b);
            const auto left = static_cast<CandidateMask>(cand[static_cast<size_t>(peer)] & ~symbol);
            cand[static_cast<size_t>(peer)] = left;
            holders[w] &= clear;
            if (IsOpen(left)) continue;
            Boards[static_cast<size_t>(std::countr_zero(static_cast<unsigned>(left)))][static_cast<size_t>(w)] &= clear;
            PushSingle(peer);
            LogPlacement(kind, peer, symbol);
            if (State.HintFound) return true;
        }
    }
    return false;
}

void Solver::PlaceCell(int cell) {
    // The cell given, then every cell stacked meanwhile, the most recently stacked first
    // (depth first). When a hint is captured the cells still stacked are logged without
    // being propagated; a hint captured while placing the given cell ends the call at once.
    bool givenCell = true;
    auto& stack = State.SingleStack;
    for (;;) {
        NoteProgress(PlacementMarker);
        const CandidateMask symbol = Candidates(cell);
        LogPlacement(UnitKind::None, cell, symbol);
        bool stopped = State.HintFound;
        if (!stopped && symbol != 0) {
            if (OnBoards) stopped = Tab->n == 4 ? ScanPeersOnBoards<4>(cell, symbol) : ScanPeersOnBoards<2>(cell, symbol);
            else stopped = IsSingle(symbol) ? ScanPeers(cell, symbol) : ScanPeersWholeMask(cell, symbol);
        }
        if (stopped && givenCell) return;
        givenCell = false;
        if (stack[0] < 1) return;
        cell = stack[static_cast<size_t>(stack[0])];
        --stack[0];
    }
}

void Solver::LogPlacement(UnitKind kind, int cell, CandidateMask symbol) {
    if (Run.LogText || Run.HintMode) [[unlikely]] {
        std::string spare;
        LogStep(Method::Givens, kind, cell, MaskText(Model, symbol, spare));
        return;
    }
    // Without text and hint capture only the figures of a kind-1 entry remain: a placed
    // cell is one less to go, a peer left with one symbol is worth a point.
    if (kind == UnitKind::None) --State.CellsToGo;
    else State.DifficultyScore += 1;
    State.LastLoggedMethod = State.CurrentMethod;
}

int Solver::PlaceGivens() {
    State.CurrentMethod = Method::Givens;
    const int count = Tab->Cells;
    BuildBoards();
    OnBoards = true;
    int conflict = 0;
    for (int cell = 1; cell <= count && conflict == 0; ++cell) {
        if (!HasGiven[static_cast<size_t>(cell)]) continue;
        const CandidateMask given = GivenMask[static_cast<size_t>(cell)];
        const CandidateMask cand = Candidates(cell);
        if (IsOpen(cand)) {
            // Its symbol struck by the givens placed before it: the givens clash.
            if ((cand & given) == 0) {
                conflict = cell;
                break;
            }
            // Open no longer (every given holds one symbol).
            for (unsigned rest = cand; rest != 0; rest &= rest - 1)
                Boards[static_cast<size_t>(std::countr_zero(rest))][static_cast<size_t>((cell - 1) / 64)] &=
                    ~(std::uint64_t{1} << ((cell - 1) % 64));
            State.Grid.Candidates[static_cast<size_t>(cell)] = given;
            PlaceCell(cell);
        } else if (cand != given) {
            // Settled by their propagation to another symbol, or to none.
            conflict = cell;
        }
    }
    OnBoards = false;
    RebuildMasks();
    return conflict;
}

void Solver::NoteProgress(Method marker) {
    if (State.ProgressMarker != marker) {
        State.ProgressMarker = marker;
        AppendToTrail();
    }
}

void Solver::AppendToTrail() {
    const int method = Number(State.CurrentMethod);
    if (State.CurrentMethod == Method::Guessing) return;
    if (method < 1 || method > static_cast<int>(AllSymbols.size())) return;
    const char d = AllSymbols[static_cast<size_t>(method - 1)];
    std::string& trail = State.MethodTrail;
    if (trail.empty() || trail.back() != d) trail.push_back(d);
}

// ---------------------------------------------------------------------------------
// Reading the grid

std::string Solver::CellName(int cell) const {
    std::string name;
    AppendCellName(name, cell, Model.SideLength);
    return name;
}

bool Solver::IsGridComplete() const {
    const int N = Tab->N;
    std::array<int, 17> counts{};  // per symbol (1-based), [0] for empty cells
    int finishedRows = 0;
    for (int cell = 1; cell <= Tab->Cells; ++cell) {
        const unsigned m = Candidates(cell);
        if ((m & (m - 1)) != 0) return false;  // two or more symbols: still open
        const int p = m != 0 ? std::countr_zero(m) + 1 : 0;
        ++counts[static_cast<size_t>(p)];
        if (cell % N == 0) {
            ++finishedRows;
            if (counts[0] != 0) return false;
            for (int i = 1; i <= N; ++i)
                if (counts[static_cast<size_t>(i)] != finishedRows) return false;
        }
    }
    return true;
}

bool Solver::Broken() const {
    const GridTables& t = *Tab;
    for (int k = 1; k <= t.Cells; ++k) {
        const CandidateMask m = Candidates(k);
        if (m == 0) return true;
        if (HasGiven[static_cast<size_t>(k)] && m != GivenMask[static_cast<size_t>(k)]) return true;
    }
    // Two placed cells of a unit with one symbol: the unit's cells holding it that are
    // not open (none is empty by now).
    const CandidateGrid& g = State.Grid;
    for (int u = 0; u < t.Units; ++u) {
        const unsigned placed = ~static_cast<unsigned>(g.Open[static_cast<size_t>(u)]);
        for (int s = 0; s < t.N; ++s) {
            const unsigned cells = g.Where[static_cast<size_t>(u * GridTables::MaxSide + s)] & placed;
            if ((cells & (cells - 1)) != 0) return true;
        }
    }
    return false;
}

int Solver::FirstImpossibleGiven() const {
    const GridTables& t = *Tab;
    std::array<CandidateMask, GridTables::MaxCells + 1> cand;
    cand.fill(static_cast<CandidateMask>(t.AllPositions));
    std::array<std::int16_t, GridTables::MaxCells + 1> stack;
    for (int cell = 1; cell <= t.Cells; ++cell) {
        if (!HasGiven[static_cast<size_t>(cell)]) continue;
        const CandidateMask given = GivenMask[static_cast<size_t>(cell)];
        const CandidateMask m = cand[static_cast<size_t>(cell)];
        if (IsOpen(m) ? (m & given) == 0 : m != given) return cell;
        if (!IsOpen(m)) continue;
        cand[static_cast<size_t>(cell)] = given;
        int top = 0;
        stack[static_cast<size_t>(++top)] = static_cast<std::int16_t>(cell);
        while (top > 0) {
            const int placed = stack[static_cast<size_t>(top--)];
            const GridTables::Place& p = t.Of[static_cast<size_t>(placed)];
            const CandidateMask symbol = cand[static_cast<size_t>(placed)];
            for (const int unit : {static_cast<int>(p.Block), static_cast<int>(p.Row), static_cast<int>(p.Column)}) {
                for (int i = 0; i < t.N; ++i) {
                    const int peer = t.Cell(unit, i);
                    CandidateMask& pm = cand[static_cast<size_t>(peer)];
                    if (!IsOpen(pm) || (pm & symbol) == 0) continue;
                    pm = static_cast<CandidateMask>(pm & ~symbol);
                    if (!IsOpen(pm)) stack[static_cast<size_t>(++top)] = static_cast<std::int16_t>(peer);
                }
            }
        }
    }
    return 0;
}

void Solver::LogContradiction(int cell) {
    if (!Run.LogText) return;
    std::string& log = State.SolveLog;
    if (cell > 0) {
        log += "Number ";
        AppendMask(log, GivenMask[static_cast<size_t>(cell)]);
        log += " at [";
        AppendCellName(log, cell, Tab->N);
        log += "] is not possible: the filled cells contradict each other";
    } else {
        log += "The filled cells contradict each other: this puzzle has no solution";
    }
    log += CRLF;
}

bool Solver::ColumnsAndBlocksHold() const {
    const GridTables& t = *Tab;
    // Every symbol stands somewhere in every column and every block.
    for (int u = t.N; u < t.Units; ++u)
        for (int s = 0; s < t.N; ++s)
            if (State.Grid.Where[static_cast<size_t>(u * GridTables::MaxSide + s)] == 0) return false;
    return true;
}

// ---------------------------------------------------------------------------------
// Guessing

void Solver::SaveGuessState() {
    Saved.Grid = State.Grid;
    Saved.Log = State.SolveLog;
    Saved.Score = State.DifficultyScore;
    Saved.CellsToGo = State.CellsToGo;
    Saved.SolutionCount = State.SolutionCount;
}

void Solver::RestoreGuessState() {
    State.Grid = Saved.Grid;
    StampAll();
    State.SolveLog = Saved.Log;
    State.DifficultyScore = Saved.Score;
    State.CellsToGo = Saved.CellsToGo;
    State.SolutionCount = Saved.SolutionCount;
}

bool Solver::GuessStep() {
    State.CurrentMethod = Method::Guessing;
    if (!GuessStarted) {
        SaveGuessState();
        GuessTryIndex = 0;
    } else {
        RestoreGuessState();
    }
    GuessStarted = true;

    const int count = Tab->Cells;
    while (GuessScanCell < 1 || (GuessScanCell <= count && !IsOpen(Candidates(GuessScanCell)))) ++GuessScanCell;
    if (GuessScanCell > count) return false;

    const int cell = GuessScanCell;
    const CandidateMask t = Candidates(cell);
    // The (try index + 1)-th symbol of the cell's candidate text.
    CandidateMask rest = t;
    for (int i = 0; i < GuessTryIndex; ++i) rest = static_cast<CandidateMask>(rest & (rest - 1));
    const auto s = static_cast<CandidateMask>(rest & (~rest + 1));
    const int index = std::countr_zero(static_cast<unsigned>(s));

    LogStep(Method::Guessing, UnitKind::None, cell, SymbolText(index));
    SetCandidates(cell, s);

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

RunResult Solver::Solve(const RunOptions& options) {
    Run = options;
    ProgressWindow* window = options.Progress;
    if (window) window->Show("Solving puzzle", "Trying to solve puzzle");
    TakeModel();
    const RunResult result = Drive(window);
    FinishSteps();
    if (window) window->Close();
    return result;
}

RunResult Solver::SolvePuzzle(std::string_view puzzle, const RunOptions& options) {
    Run = options;
    Tab = &TablesFor(Model.GRIDSIZE);
    // What ResetGridModel leaves...
    State.ProgressMarker = Method::End;
    State.MethodTrail.clear();
    State.DifficultyScore = 0;
    State.SolveLog.clear();
    State.CellsToGo = Tab->Cells;
    // ... and SetCellValue for every symbol of the puzzle: each is a filled cell.
    const auto full = static_cast<CandidateMask>((1u << Tab->N) - 1);
    const std::string_view symbols = AllSymbols.substr(0, static_cast<size_t>(Tab->N));
    for (int k = 1; k <= Tab->Cells; ++k) {
        const size_t i = static_cast<size_t>(k);
        State.Grid.Candidates[i] = full;
        const size_t at = i <= puzzle.size() ? symbols.find(puzzle[i - 1]) : std::string_view::npos;
        Filled[i] = HasGiven[i] = at != std::string_view::npos;
        GivenMask[i] = Filled[i] ? static_cast<CandidateMask>(1u << at) : 0;
    }
    // The position masks are built once the givens are placed.
    ProgressWindow* window = options.Progress;
    if (window) window->Show("Solving puzzle", "Trying to solve puzzle");
    const RunResult result = Drive(window);
    if (window) window->Close();
    return result;
}

RunResult Solver::Drive(ProgressWindow* window) {
    State.SingleStack[0] = 0;
    GuessStarted = false;
    GuessScanCell = 0;
    GuessTryIndex = 0;
    Saved.Log.clear();
    State.GuessUsed = false;
    State.SolutionCount = 1;
    RunResult result;
    bool exhausted = false;
    bool hintExit = false;

    result.ConflictCell = PlaceGivens();
    result.Contradiction = result.ConflictCell != 0;
    // Nothing more is placed on givens without solution.
    if (result.Contradiction) LogContradiction(result.ConflictCell);

    while (!result.Contradiction) {
        if (Run.HintMode && State.HintFound) {
            hintExit = true;
            break;
        }
        const bool complete = IsGridComplete();
        // The completeness test reads rows only. A wrong guess can fill every cell with
        // a clash in a column or block; such an attempt has failed like any other.
        if (complete && (!GuessStarted || ColumnsAndBlocksHold())) {
            result.Solved = true;
            break;
        }
        if (window && window->CancelRequested()) {
            // Stopped by the player: drop a guess in force and end as if stuck.
            result.Stopped = true;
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
            if (!Run.Guessing) break;
        }
        State.GuessUsed = true;
        if (!GuessStep()) {
            exhausted = true;
            break;
        }
    }

    // A complete grid that breaks the rules, or a stuck one with a cell left without
    // candidates or a symbol twice in a unit: the givens and entries have no solution.
    // (On a grid with a solution every step is sound, so neither can happen.)
    bool endsBroken = false;
    if (!hintExit && !result.Contradiction) {
        endsBroken = result.Solved ? !ColumnsAndBlocksHold() || Broken() : Broken();
        if (endsBroken) {
            result.Solved = false;
            result.Contradiction = true;
        }
    }

    if (!hintExit) {
        if (result.Contradiction) State.SolutionCount = 0;
        if (endsBroken && !exhausted) LogContradiction(0);
        State.CurrentMethod = Method::End;
        LogStep(Method::End, UnitKind::None, 1);
        if (exhausted) {
            State.SolveLog = Saved.Log;
            State.DifficultyScore = Saved.Score;
            if (endsBroken) LogContradiction(0);
        }
    }

    if (!hintExit && Run.SayHowManySolutions && Run.LogText) {
        State.SolveLog += CRLF;
        // The player's Cancel of the run stops the count as well.
        CountBudget budget = Run.Count;
        if (ProgressWindow* window = Run.Progress)
            budget.Stop = [window, stop = Run.Count.Stop] { return window->CancelRequested() || (stop && stop()); };
        State.SolveLog += SolutionsSentence(SolutionsInWords(GivensText(), Tab->n, budget), budget.Seconds);
        State.SolveLog += CRLF;
    }

    Last = result;
    return result;
}

std::string_view Solver::GivensText() {
    for (int k = 1; k <= Tab->Cells; ++k) {
        const CandidateMask given = GivenMask[static_cast<size_t>(k)];
        GivensBuffer[static_cast<size_t>(k - 1)] =
            !HasGiven[static_cast<size_t>(k)] ? '0'
            : given != 0                     ? AllSymbols[static_cast<size_t>(std::countr_zero(static_cast<unsigned>(given)))]
                                             : '?';
    }
    return std::string_view(GivensBuffer.data(), static_cast<size_t>(Tab->Cells));
}

// ---------------------------------------------------------------------------------
// Hint

std::optional<Hint> Solver::FindHint(const CountBudget& budget) {
    State.HintFound = false;
    State.SolveLog.clear();
    // No hint on filled cells without solution: the window says they conflict instead.
    TakeModel();
    const int conflict = FirstImpossibleGiven();
    const CountResult count = conflict != 0 ? CountResult{} : CountWithin(GivensText(), Tab->n, 1, budget);
    if (conflict != 0 || !count.Some()) {
        // Undecided: it is not known whether a step can still lead anywhere.
        Saved.Log.clear();
        Last = RunResult{.Solved = false, .Contradiction = count.Decided, .ConflictCell = conflict, .Stopped = false,
                         .Undecided = !count.Decided};
        return std::nullopt;
    }

    // The hint run's log is discarded, so none is written; guessing is never used.
    Solve(RunOptions{.Guessing = false, .LogText = false, .HintMode = true, .Progress = nullptr});

    std::optional<Hint> hint;
    if (State.HintFound) {
        hint = Hint{(State.HintRow - 1) * Tab->N + State.HintColumn, State.HintRow, State.HintColumn,
                    State.HintSymbol, State.HintText};
    }
    State.SolveLog.clear();
    Saved.Log.clear();
    State.HintFound = false;
    Run.HintMode = false;
    return hint;
}

} // namespace kel
