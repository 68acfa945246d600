#pragma once
// The advanced tier: techniques past the seven methods, as pure functions of a position.
//
// A position is the grid's candidates with the cells already solved; every technique
// reads one and returns the first step it finds (in the order its file states), or none.
// A step holds its technique, its pattern and the candidates it strikes; nothing here
// touches a solver run, a log or a hint. FindAdvancedStep runs the techniques cheapest
// first and ApplyAdvancedStep strikes a step's candidates from a position.
//
// Symbols are 0-based bit numbers of the candidate masks (bit s: AllSymbols[s]); cells
// are numbered 1..N*N as everywhere (Geometry.h); units as in GridTables.h (rows 0..N-1,
// columns N..2N-1, blocks 2N..3N-1).
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/GridModel.h"
#include "solver/GridTables.h"

namespace kel::advanced {

struct Position {
    int BlockSize = 3;  // 3 or 4
    const GridTables* Tab = nullptr;
    // Candidates per cell, index 1..Cells (0 unused); a solved cell holds its symbol alone.
    std::array<CandidateMask, GridTables::MaxCells + 1> Candidates{};
    std::array<bool, GridTables::MaxCells + 1> Solved{};

    explicit Position(int blockSize = 3);
    // The givens placed and struck from their peers' candidates ("0" or "." for an empty
    // cell); empty when the text is not a puzzle of that size or its givens clash.
    static std::optional<Position> FromPuzzle(std::string_view puzzle, int blockSize);

    int N() const { return Tab->N; }
    int Cells() const { return Tab->Cells; }
    CandidateMask At(int cell) const { return Candidates[static_cast<std::size_t>(cell)]; }
    bool Open(int cell) const { return !Solved[static_cast<std::size_t>(cell)]; }
    bool Has(int cell, int symbol) const { return Open(cell) && ((At(cell) >> symbol) & 1u) != 0; }
    // Two different cells sharing a row, column or block.
    bool Sees(int a, int b) const;
    bool Complete() const;
    // The grid as puzzle text, "0" for an open cell.
    std::string Text() const;
};

// Places symbol in cell and strikes it from the peers. False when a peer is left without
// a candidate.
bool Place(Position& position, int cell, int symbol);

// Naked and hidden singles until none is left: each open cell with one candidate is
// placed, each symbol with one place left in a unit is placed there. False on a cell
// without candidates or a unit without a place for an unplaced symbol.
bool SettleSingles(Position& position);

// The basic techniques, as Basics.cpp states them; each returns whether it struck or
// placed something.
bool ApplyConfinement(Position& position);
bool ApplyHiddenSubsets(Position& position, int largest);  // 2..largest symbols
bool ApplyNakedPairs(Position& position);
bool ApplyTrialPlacement(Position& position);  // places one cell at most
enum class BasicsOutcome : std::uint8_t { Stuck, Complete, Broken };
// Singles, confinements, hidden subsets, naked pairs and (with trials) trial placements
// until none applies: where the seven methods are stuck, as far as the tier reproduces them.
BasicsOutcome SettleBasics(Position& position, bool trials = true);

enum class Technique : std::uint8_t {
    XWing, Swordfish, Jellyfish,
    XYWing, XYZWing, WWing,
    SimpleColouring,
    UniqueRectangle,
    XChain, XYChain, AlternatingChain,
    ForcingChain,
};
inline constexpr int TechniqueCount = 12;

// "X-Wing", "XY-chain", ...
std::string_view TechniqueName(Technique t);

struct Candidate {
    int Cell = 0;
    int Symbol = 0;
    friend bool operator==(const Candidate&, const Candidate&) = default;
};

// One link of a chain, from the previous candidate to this one.
struct Link {
    Candidate To;
    bool Strong = false;
    friend bool operator==(const Link&, const Link&) = default;
};

// One implication of a forcing chain: the cell takes the symbol, as the only candidate
// left in it (Unit < 0) or as the only place left for it in the unit. Or, with Within >= 0
// (and Placed.Cell 0): the symbol's places in the unit (Places) all lie in unit Within, so
// the symbol leaves Within's other cells.
struct Implication {
    Candidate Placed;
    int Unit = -1;
    int Within = -1;
    std::vector<int> Places = {};
    friend bool operator==(const Implication&, const Implication&) = default;
};

struct AdvancedStep {
    Technique Kind = Technique::XWing;
    int Symbol = -1;  // fish, colouring, X-chains: the one symbol of the pattern

    // Fish: the base lines and the cover lines (unit numbers).
    std::vector<int> BaseLines, CoverLines;

    // Wings: the pivot and the pincers. W-Wing: no pivot; the two pair cells are the
    // pincers, and Start (the first pair cell) with Links runs over the linking symbol:
    // weak to the strong link's first cell, strong to its second, weak to the other pair.
    int Pivot = 0;
    std::vector<int> Pincers;

    // Simple colouring: the two colour classes and whether a colour sees itself (wrap) or
    // outside cells see both (trap). Its strong links join Pincers[i] and Links[i].To.
    std::vector<int> ColourA, ColourB;
    bool Wrap = false;

    // Unique rectangle: the four corners, the one with extra candidates last.
    std::vector<int> Corners;

    // Chains: the first candidate and the links in order (strong first, alternating).
    // Colouring and W-Wing use the links too.
    Candidate Start;
    std::vector<Link> Links;

    // Forcing chain: the assumption (Start), the implications in order and the cell left
    // without a candidate (or the unit without a place for a symbol: EmptyUnit >= 0).
    std::vector<Implication> Implications;
    // A cell forcing chain (Start.Symbol -1): for each candidate of Start.Cell, the
    // implications of assuming it that strike the step's candidate.
    struct Branch {
        Candidate Assumption;
        std::vector<Implication> Implications;
        friend bool operator==(const Branch&, const Branch&) = default;
    };
    std::vector<Branch> Branches;
    // A unit forcing chain (ForcingUnit >= 0, Start.Cell 0, Start.Symbol the symbol): the
    // branches assume the symbol in each of its places in the unit, in the unit's order.
    int ForcingUnit = -1;
    int EmptyCell = 0;
    int EmptyUnit = -1;
    int EmptySymbol = -1;

    std::vector<Candidate> Strikes;

    // Distinct cells the pattern spans: a fish's cells holding the symbol in its base
    // lines; a chain's or forcing chain's cells (a confinement's places included; the cell
    // a cell forcing chain strikes too); the strikes of other steps not counted.
    int CellsSpanned = 0;

    // (Steps are values: a solver run's state compares them.)
    friend bool operator==(const AdvancedStep&, const AdvancedStep&) = default;
};

struct AdvancedOptions {
    // Unique rectangles need a puzzle proved to have one solution.
    bool UniqueSolution = false;
    // Links of a chain at most (a chain shown to a player spans about this many cells).
    int MaxChainLinks = 20;
    // Implications a forcing chain may follow from its assumption.
    int MaxImplications = 60;
    // Whether a forcing chain follows confinements too (a symbol of a line within one
    // block, of a block within one line), not only singles.
    bool ForcingConfinements = true;
    // Cells a step shown to a player should span at most (0: any): a larger step gives way
    // to a later technique's smaller one.
    int PreferredSpan = 30;
    // Techniques to try, bit (1 << Technique); all by default.
    std::uint32_t Enabled = (1u << TechniqueCount) - 1;
    bool Allows(Technique t) const { return ((Enabled >> static_cast<int>(t)) & 1u) != 0; }
};

// The techniques one by one; each returns its first step that strikes a candidate.
std::optional<AdvancedStep> FindFish(const Position& p, int size);  // 2, 3, 4
std::optional<AdvancedStep> FindXYWing(const Position& p);
std::optional<AdvancedStep> FindXYZWing(const Position& p);
std::optional<AdvancedStep> FindWWing(const Position& p);
std::optional<AdvancedStep> FindSimpleColouring(const Position& p);
std::optional<AdvancedStep> FindUniqueRectangle(const Position& p);
std::optional<AdvancedStep> FindChain(const Position& p, Technique kind, int maxLinks);  // X-, XY-, alternating
// A contradiction from an assumption; where there is none, a cell forcing chain.
std::optional<AdvancedStep> FindForcingChain(const Position& p, int maxImplications, bool confinements = true);
std::optional<AdvancedStep> FindCellForcingChain(const Position& p, int maxImplications, bool confinements = true);
// Every place of a symbol in a unit (two or three) assumed in turn: a candidate that every
// branch strikes goes.
std::optional<AdvancedStep> FindUnitForcingChain(const Position& p, int maxImplications, bool confinements = true);

// The techniques in the order of Technique (cheapest first): the first step found that
// spans at most PreferredSpan cells, else the one found that spans the fewest.
std::optional<AdvancedStep> FindAdvancedStep(const Position& p, const AdvancedOptions& options = {});

// Strikes the step's candidates; returns how many were still there.
int ApplyAdvancedStep(Position& p, const AdvancedStep& step);

// The log's section header of a technique: "Solving using X-Wing".
std::string SectionHeader(Technique t);
// One log line in plain words, without line end.
std::string StepText(const Position& p, const AdvancedStep& step);

// Counts the distinct cells of a step's pattern into step.CellsSpanned (the finders do).
void MeasureSpan(AdvancedStep& step);

} // namespace kel::advanced
