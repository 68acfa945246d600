/*
 * Plays out one assumption on a private copy of a position. Run seeds a queue with the assumption,
 * and PlaceAt takes entries off it, with StrikeOne removing candidates and queueing the singles
 * this leaves; Confine is tried only once the queue is empty. Each strike records in By the index
 * in Made of the entry that caused it, and these indexes become the Deps of later entries. Needed
 * walks them backwards to extract just the implications behind a contradiction or a strike.
 * Assume, Struck and Striking all read the state of the latest Run.
 */
#pragma once
// The trial of an assumption that the forcing chains share (ForcingChain.cpp states the
// propagation and its invariant): the symbol placed in a copy of the position and the
// singles (and confinements) it forces followed one by one, each recorded with the
// placements whose strikes forced it.
#include <algorithm>
#include <bit>
#include <deque>

#include "solver/techniques/advanced/Advanced.h"

namespace kel::advanced::detail {

// The stride is the largest side, not the side in play, so a slot does not depend on the grid's
// size. Cells count from 1, which leaves the slots of cell 0 unused.
constexpr int Slot(int cell, int symbol) { return cell * GridTables::MaxSide + symbol; }

// One object can be run many times, but each Run overwrites the last result. A caller comparing
// several assumptions therefore needs one Trial per assumption, as the unit forcing chain does.
class Trial {
public:
    Trial(const Position& start, bool confinements) : Start(start), N(start.N()), Confinements(confinements) {
        // One cell more than the grid has, because cell numbers start at 1.
        By.resize(static_cast<std::size_t>(Slot(start.Cells() + 1, 0)));
    }

    enum class Outcome { Contradiction, Settled, GaveUp };

    // Assumes symbol in cell and follows what it forces until a contradiction, until
    // nothing more follows (Settled) or past the bound of implications (GaveUp).
    Outcome Run(int cell, int symbol, int bound) {
        P = Start;
        std::fill(By.begin(), By.end(), -1);
        Made.clear();
        Pending.clear();
        Contradiction = false;
        // Tallies each unit from scratch: PlacedIn gets the symbols of its solved cells, Count the
        // open cells that still hold each symbol. From here on StrikeOne and PlaceAt keep both in
        // step with P.
        for (int u = 0; u < P.Tab->Units; ++u) {
            PlacedIn[static_cast<std::size_t>(u)] = 0;
            for (int s = 0; s < N; ++s) Count[static_cast<std::size_t>(u)][static_cast<std::size_t>(s)] = 0;
            for (int i = 0; i < N; ++i) {
                const int c = P.Tab->Cell(u, i);
                if (!P.Open(c)) {
                    PlacedIn[static_cast<std::size_t>(u)] |= P.At(c);
                    continue;
                }
                for (unsigned rest = P.At(c); rest != 0; rest &= rest - 1)
                    ++Count[static_cast<std::size_t>(u)][static_cast<std::size_t>(std::countr_zero(rest))];
            }
        }
        // The assumption becomes Made[0]. It has no Deps, so every backward walk ends there.
        Pending.push_back({{cell, symbol}, -1, -1, {}});
        for (;;) {
            while (!Pending.empty() && !Contradiction) {
                Made.push_back(std::move(Pending.front()));
                // First in, first out: implications are followed in the order they were found, so
                // those nearest the assumption come first.
                Pending.pop_front();
                const Candidate c = Made.back().Placed;
                if (!P.Has(c.Cell, c.Symbol)) {  // placed already by another single
                    Made.pop_back();
                    continue;
                }
                // The extra one is the assumption: with a bound of 3, Made may hold 4 entries and
                // the fifth gives up. That fifth entry is never placed, so no strike refers to it.
                if (static_cast<int>(Made.size()) > bound + 1) return Outcome::GaveUp;
                PlaceAt(c.Cell, c.Symbol, static_cast<int>(Made.size()) - 1);
            }
            if (Contradiction) return Outcome::Contradiction;
            // A confinement counts as an implication, so it needs room under the bound. With
            // confinements off, an exhausted queue also ends as GaveUp; strikes made up to then
            // can still be read.
            if (!Confinements || static_cast<int>(Made.size()) >= bound + 1) return Outcome::GaveUp;
            if (!Confine()) return Outcome::Settled;
        }
    }

    // The chain from assuming symbol in cell, when it ends in a contradiction.
    std::optional<AdvancedStep> Assume(int cell, int symbol, int bound) {
        if (Run(cell, symbol, bound) != Outcome::Contradiction) return std::nullopt;
        AdvancedStep step;
        step.Kind = Technique::ForcingChain;
        step.Start = {cell, symbol};
        step.Implications = Needed(Because);
        step.EmptyCell = EmptyCell;
        step.EmptyUnit = EmptyUnit;
        step.EmptySymbol = EmptySymbol;
        step.Strikes = {{cell, symbol}};
        MeasureSpan(step);
        return step;
    }

    // After a settled run: whether the run struck the candidate of the start, and the
    // implications that struck it.
    bool Struck(int cell, int symbol) const { return Start.Has(cell, symbol) && ((P.At(cell) >> symbol) & 1u) == 0; }
    // A candidate that was not struck has -1 in By, which Needed skips, giving an empty chain.
    std::vector<Implication> Striking(int cell, int symbol) const {
        return Needed({By[static_cast<std::size_t>(Slot(cell, symbol))]});
    }

    // The implications (after the assumption) that the roots need, in the order made.
    std::vector<Implication> Needed(std::vector<int> work) const {
        std::vector<bool> needed(Made.size(), false);
        while (!work.empty()) {
            const int i = work.back();
            work.pop_back();
            // The mark also absorbs duplicates, since one placement may appear several times among
            // the causes.
            if (i < 0 || needed[static_cast<std::size_t>(i)]) continue;
            needed[static_cast<std::size_t>(i)] = true;
            for (int d : Made[static_cast<std::size_t>(i)].Deps) work.push_back(d);
        }
        std::vector<Implication> chain;
        for (std::size_t i = 1; i < Made.size(); ++i)
            if (needed[i]) chain.push_back({Made[i].Placed, Made[i].Unit, Made[i].Within, Made[i].Places});
        return chain;
    }

private:
    // An entry of the chain, first queued in Pending and then kept in Made; confinements go
    // straight into Made.
    struct Placement {
        Candidate Placed;
        // The unit where the symbol had one place left, or the confined unit; -1 for the
        // assumption and for a cell down to one candidate.
        int Unit;
        int Within;
        // Indexes into Made of the entries whose strikes forced this one.
        std::vector<int> Deps;
        std::vector<int> Places = {};  // a confinement's places of the symbol
    };

    // The first confinement that strikes something (units in order, then symbols): the
    // symbol's places in a block all in one line, or in a line all in one block. False
    // when there is none.
    bool Confine() {
        for (int u = 0; u < P.Tab->Units; ++u) {
            // Units are numbered rows, columns, blocks: for N = 9, rows are 0 to 8, columns 9 to
            // 17 and blocks start at 18. Row, Column and Block of a cell are these same unit
            // numbers.
            const bool block = u >= 2 * N;
            for (int s = 0; s < N; ++s) {
                // A single place is not a confinement; StrikeOne queues it as a single.
                if (((PlacedIn[static_cast<std::size_t>(u)] >> s) & 1u) || Count[static_cast<std::size_t>(u)][static_cast<std::size_t>(s)] < 2) continue;
                int row = -1, column = -1, box = -1;
                bool oneRow = true, oneColumn = true, oneBlock = true;
                for (int i = 0; i < N; ++i) {
                    const int c = P.Tab->Cell(u, i);
                    if (!P.Has(c, s)) continue;
                    const auto& place = P.Tab->Of[static_cast<std::size_t>(c)];
                    if (row < 0) row = place.Row, column = place.Column, box = place.Block;
                    oneRow = oneRow && place.Row == row;
                    oneColumn = oneColumn && place.Column == column;
                    oneBlock = oneBlock && place.Block == box;
                }
                int within = -1;
                // For N = 9, if a block holds the symbol only in cells 1 and 3, both lie in row 0:
                // within is 0, and cells 4 to 9 lose the symbol.
                if (block && oneRow) within = row;
                else if (block && oneColumn) within = column;
                else if (!block && oneBlock) within = box;
                if (within < 0) continue;
                std::vector<int> struck;
                for (int i = 0; i < N; ++i) {
                    const int c = P.Tab->Cell(within, i);
                    const auto& place = P.Tab->Of[static_cast<std::size_t>(c)];
                    const int inU = block ? place.Block : u < N ? place.Row : place.Column;
                    // Cells shared by both units are the confined places themselves and must keep
                    // the symbol.
                    if (inU != u && P.Has(c, s)) struck.push_back(c);
                }
                // Without a strike the entry would use up the bound and Run would find the same
                // confinement again endlessly.
                if (struck.empty()) continue;
                std::vector<int> places;
                for (int i = 0; i < N; ++i)
                    if (P.Has(P.Tab->Cell(u, i), s)) places.push_back(P.Tab->Cell(u, i));
                // Cell 0 marks an entry that places nothing. The causes are the strikes that
                // removed the symbol from the rest of the unit.
                Made.push_back({{0, s}, u, within, CauseInUnit(u, s), std::move(places)});
                const int by = static_cast<int>(Made.size()) - 1;
                for (int c : struck) {
                    if (Contradiction) break;
                    StrikeOne(c, s, by);
                }
                return true;
            }
        }
        return false;
    }

    void PlaceAt(int cell, int symbol, int by) {
        // Striking the other candidates one by one, rather than overwriting the mask, updates the
        // counts and By and can expose singles elsewhere. With mask 0b1110 and symbol 2, symbols 1
        // and 3 are struck. The cell may queue itself here; Run drops that entry later.
        for (unsigned rest = P.At(cell) & ~(1u << symbol); rest != 0 && !Contradiction; rest &= rest - 1)
            StrikeOne(cell, std::countr_zero(rest), by);
        if (Contradiction) return;
        P.Solved[static_cast<std::size_t>(cell)] = true;
        P.Candidates[static_cast<std::size_t>(cell)] = static_cast<CandidateMask>(1u << symbol);
        const auto& place = P.Tab->Of[static_cast<std::size_t>(cell)];
        // All three units must be marked before any peer is struck, or the symbol's count reaching
        // 0 there would look like a contradiction. The count drops by one because it covers open
        // cells only.
        for (const int u : {int{place.Row}, int{place.Column}, int{place.Block}}) {
            PlacedIn[static_cast<std::size_t>(u)] |= static_cast<CandidateMask>(1u << symbol);
            --Count[static_cast<std::size_t>(u)][static_cast<std::size_t>(symbol)];
        }
        for (const int u : {int{place.Row}, int{place.Column}, int{place.Block}})
            for (int i = 0; i < N && !Contradiction; ++i) {
                const int peer = P.Tab->Cell(u, i);
                if (peer != cell && P.Has(peer, symbol)) StrikeOne(peer, symbol, by);
            }
    }

    // The candidate must still be present: a second strike would lower the counts twice and
    // replace the recorded cause. Nothing is placed here, only queued, so callers can loop over
    // cells without the position changing beyond the strike.
    void StrikeOne(int cell, int symbol, int by) {
        auto& m = P.Candidates[static_cast<std::size_t>(cell)];
        m = static_cast<CandidateMask>(m & ~(1u << symbol));
        By[static_cast<std::size_t>(Slot(cell, symbol))] = by;
        const unsigned left = m;
        if (left == 0) {
            Fail(cell, -1, -1, CauseOfCell(cell));
            return;
        }
        if (std::has_single_bit(left)) Pending.push_back({{cell, std::countr_zero(left)}, -1, -1, CauseOfCell(cell)});
        const auto& place = P.Tab->Of[static_cast<std::size_t>(cell)];
        for (const int u : {int{place.Row}, int{place.Column}, int{place.Block}}) {
            int& count = Count[static_cast<std::size_t>(u)][static_cast<std::size_t>(symbol)];
            --count;
            // Once the symbol is placed in the unit, running out of other places is expected.
            if ((PlacedIn[static_cast<std::size_t>(u)] >> symbol) & 1u) continue;
            if (count == 0) {
                Fail(0, u, symbol, CauseInUnit(u, symbol));
                return;
            }
            if (count == 1) {
                for (int i = 0; i < N; ++i) {
                    const int c = P.Tab->Cell(u, i);
                    if (P.Has(c, symbol)) Pending.push_back({{c, symbol}, u, -1, CauseInUnit(u, symbol)});
                }
            }
        }
    }

    // The placements that struck the cell's candidates of the start.
    std::vector<int> CauseOfCell(int cell) const {
        std::vector<int> deps;
        for (unsigned rest = Start.At(cell); rest != 0; rest &= rest - 1) {
            const int by = By[static_cast<std::size_t>(Slot(cell, std::countr_zero(rest)))];
            if (by >= 0) deps.push_back(by);
        }
        return deps;
    }
    // By is read for the whole unit; cells that lacked the symbol from the start hold -1 and add
    // no cause.
    std::vector<int> CauseInUnit(int unit, int symbol) const {
        std::vector<int> deps;
        for (int i = 0; i < N; ++i) {
            const int by = By[static_cast<std::size_t>(Slot(P.Tab->Cell(unit, i), symbol))];
            if (by >= 0) deps.push_back(by);
        }
        return deps;
    }

    // Either a cell has no candidate left (unit and symbol -1) or a unit has no place for a symbol
    // (cell 0).
    void Fail(int cell, int unit, int symbol, std::vector<int> because) {
        Contradiction = true;
        EmptyCell = cell;
        EmptyUnit = unit;
        EmptySymbol = symbol;
        Because = std::move(because);
    }

    // Held by reference, so the position must outlive the Trial and stay unchanged while results
    // are read.
    const Position& Start;
    const int N;
    const bool Confinements;
    Position P;
    std::vector<int> By;  // per candidate: the placement that struck it, -1 if none
    std::array<std::array<int, GridTables::MaxSide>, GridTables::MaxUnits> Count{};
    std::array<CandidateMask, GridTables::MaxUnits> PlacedIn{};
    std::vector<Placement> Made;
    std::deque<Placement> Pending;
    bool Contradiction = false;
    int EmptyCell = 0, EmptyUnit = -1, EmptySymbol = -1;
    std::vector<int> Because;
};

} // namespace kel::advanced::detail
