// Placement and the position masks: every change of a cell's candidates, a placed
// symbol's removal from the cell's peers, and the placing of the givens.
#include <algorithm>
#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "solver/PeerBoards.h"
#include "solver/Placement.h"
#include "solver/Solver.h"
#include "solver/SolverText.h"

namespace kel {

namespace {

constexpr std::uint16_t Bit(int position) { return static_cast<std::uint16_t>(1u << position); }

} // namespace

// ---------------------------------------------------------------------------------
// Candidates and their masks

void Run::RebuildMasks() {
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

void Run::SetCandidates(int cell, CandidateMask mask) {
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

void Run::BuildBoards() {
    for (auto& board : Buffers.Boards) board.fill(0);
    // Every cell open with every symbol, as every run on a reset model starts.
    const auto full = static_cast<CandidateMask>((1u << Tab->N) - 1);
    bool allFull = true;
    for (int k = 1; k <= Tab->Cells && allFull; ++k) allFull = Candidates(k) == full;
    if (allFull) {
        std::array<std::uint64_t, 4> cells{};
        for (int k = 1; k <= Tab->Cells; ++k) cells[static_cast<size_t>((k - 1) / 64)] |= std::uint64_t{1} << ((k - 1) % 64);
        for (int sym = 0; sym < Tab->N; ++sym) Buffers.Boards[static_cast<size_t>(sym)] = cells;
        return;
    }
    for (int k = 1; k <= Tab->Cells; ++k) {
        const CandidateMask m = Candidates(k);
        if (!IsOpen(m)) continue;
        for (unsigned rest = m; rest != 0; rest &= rest - 1)
            Buffers.Boards[static_cast<size_t>(std::countr_zero(rest))][static_cast<size_t>((k - 1) / 64)] |= std::uint64_t{1} << ((k - 1) % 64);
    }
}

template <bool OneSymbol>
bool Run::StrikePlaced(int cell, CandidateMask symbols) {
    const GridTables::Place& p = Tab->Of[static_cast<size_t>(cell)];
    const int units[3] = {p.Block, p.Row, p.Column};
    // The column's removals are logged with the row letter: the program has always
    // written them so. A placement whose candidates are more than one symbol can leave a
    // peer without any: such a peer is neither stacked nor logged.
    auto single = [&](int peer, CandidateMask left, int set) {
        if (!OneSymbol && left == 0) return false;
        PushSingle(peer);
        LogPlacement(set == 0 ? UnitKind::Block : UnitKind::Row, peer, symbols, cell, units[set]);
        return State.HintFound;
    };
    if (OnBoards) {
        CandidateMask* cand = State.Grid.Candidates.data();
        const size_t at = static_cast<size_t>(cell);
        return Tab->n == 4 ? StrikeFromPeers<4>(cand, Buffers.Boards, PeerBoardsFor<4>().Of[at].data(), symbols, single)
                           : StrikeFromPeers<2>(cand, Buffers.Boards, PeerBoardsFor<2>().Of[at].data(), symbols, single);
    }
    return StrikeFromPeers<OneSymbol>(
        State.Grid, *Tab, cell, symbols, [this](const GridTables::Place& q) { StampUnits(q); }, single);
}

void Run::PlaceCell(int cell) {
    // The cell given, then every cell stacked meanwhile, the most recently stacked first
    // (depth first). When a hint is captured the cells still stacked are logged without
    // being propagated; a hint captured while placing the given cell ends the call at once.
    bool givenCell = true;
    auto& stack = State.SingleStack;
    for (;;) {
        const CandidateMask symbol = Candidates(cell);
        LogPlacement(UnitKind::None, cell, symbol, 0, -1);
        bool stopped = State.HintFound;
        if (!stopped && symbol != 0) stopped = IsSingle(symbol) ? StrikePlaced<true>(cell, symbol) : StrikePlaced<false>(cell, symbol);
        if (stopped && givenCell) return;
        givenCell = false;
        if (stack[0] < 1) return;
        cell = stack[static_cast<size_t>(stack[0])];
        --stack[0];
    }
}

void Run::LogPlacement(UnitKind kind, int cell, CandidateMask symbol, int from, int unit) {
    SolveStep step = Step(Method::Placement, kind, cell, symbol);
    if (kind == UnitKind::None) {
        step.Marker = Method::Placement;
        step.Placed = CellMark{static_cast<std::int16_t>(cell), symbol};
    } else {
        step.Strike(cell, symbol);
        step.Placed = CellMark{static_cast<std::int16_t>(cell), Candidates(cell)};
        step.Justify(from);
        step.UnitIndex = static_cast<std::int16_t>(unit);
    }
    Record(step);
}

int Run::PlaceGivens() {
    State.CurrentMethod = Method::Placement;
    const int count = Tab->Cells;
    BuildBoards();
    OnBoards = true;
    int conflict = 0;
    for (int cell = 1; cell <= count && conflict == 0; ++cell) {
        if (!State.HasGiven[static_cast<size_t>(cell)]) continue;
        const CandidateMask given = State.GivenMask[static_cast<size_t>(cell)];
        const CandidateMask cand = Candidates(cell);
        if (IsOpen(cand)) {
            // Its symbol struck by the givens placed before it: the givens clash.
            if ((cand & given) == 0) {
                conflict = cell;
                break;
            }
            // Open no longer (every given holds one symbol).
            for (unsigned rest = cand; rest != 0; rest &= rest - 1)
                Buffers.Boards[static_cast<size_t>(std::countr_zero(rest))][static_cast<size_t>((cell - 1) / 64)] &=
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

void Run::NoteProgress(Method marker) {
    if (State.ProgressMarker != marker) {
        State.ProgressMarker = marker;
        AppendToTrail();
    }
}

void Run::AppendToTrail() {
    const int method = Number(State.CurrentMethod);
    if (State.CurrentMethod == Method::Guessing) return;
    if (method < 1 || method > static_cast<int>(AllSymbols.size())) return;
    const char d = AllSymbols[static_cast<size_t>(method - 1)];
    std::string& trail = State.MethodTrail;
    if (trail.empty() || trail.back() != d) trail.push_back(d);
}

} // namespace kel
