// The steps of a run: their points and effects and the hint capture as they are taken;
// after the run, the log rendered from them with the section headers and grid drawings.
#include <algorithm>
#include <bit>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "solver/Placement.h"
#include "solver/Solver.h"
#include "solver/SolverText.h"

namespace kel {

namespace {

// Subkinds outside R, C and B (never written by the program) give no text and no points.
bool KnownSubkind(UnitKind k) { return k == UnitKind::None || IsUnit(k); }

} // namespace

int PointsOf(Method entry, UnitKind unit) {
    const bool isUnit = IsUnit(unit);
    switch (entry) {
    case Method::Placement: return isUnit ? 1 : 0;
    case Method::HiddenSingles: return KnownSubkind(unit) ? 30 : 0;
    case Method::LineInBlock: return unit == UnitKind::Row || unit == UnitKind::Column ? 100 : 0;
    case Method::BlockInLine:
        if (unit == UnitKind::None || unit == UnitKind::Block) return 100;
        return unit == UnitKind::Row || unit == UnitKind::Column ? 200 : 0;
    case Method::HiddenSubsets: return 80;
    case Method::Squares: return 50;
    case Method::NakedPairs: return isUnit ? 50 : 0;
    case Method::TrialPlacement: return 200;
    default: return 0;
    }
}

void Run::Record(SolveStep step) {
    RunState& s = State;
    step.Technique = s.CurrentMethod;
    step.Follows = s.LastLoggedMethod;
    const bool onGrid = step.Cell >= 0 && step.Cell <= Tab->Cells;
    step.Left = onGrid ? s.Grid.Candidates[static_cast<size_t>(step.Cell)] : 0;
    if (step.Marker != Method::End) NoteProgress(step.Marker);
    if (!step.Counts) {
        s.Steps.push_back(step);
        return;
    }

    step.Points = PointsOf(step.Entry, step.Unit);
    step.CellsDone = step.Entry == Method::Placement && step.Unit == UnitKind::None ? 1 : 0;
    step.DoublesSolutions = step.Entry == Method::Squares;
    s.DifficultyScore += step.Points;
    s.CellsToGo -= step.CellsDone;
    if (step.DoublesSolutions)
        s.SolutionCount = s.SolutionCount > std::numeric_limits<std::uint64_t>::max() / 2
                              ? std::numeric_limits<std::uint64_t>::max()
                              : s.SolutionCount * 2;
    s.Steps.push_back(step);

    if (Options.HintMode) [[unlikely]]
        CaptureHint(step);
    s.LastLoggedMethod = s.CurrentMethod;
}

void Run::CaptureHint(const SolveStep& step) {
    const int cell = step.Cell;
    if (cell < 1 || cell > Tab->Cells) return;
    const UnitKind subkind = step.Unit;
    const bool open = !State.HasGiven[static_cast<size_t>(cell)];
    const CandidateMask cand = step.Left;
    CandidateMask symbol = cand;
    const char* opening = "Row ";
    switch (step.Entry) {
    case Method::Placement:
        if (!IsUnit(subkind) || !open) return;
        break;
    case Method::HiddenSingles:
        if (!IsUnit(subkind) || !open) return;
        symbol = step.Symbols;
        break;
    case Method::LineInBlock:
        if (subkind != UnitKind::None || !open) return;
        break;
    case Method::BlockInLine:
        if (subkind != UnitKind::None || !open || !IsSingle(cand)) return;
        break;
    case Method::NakedPairs:
        if (subkind != UnitKind::None || !open || !IsSingle(cand)) return;
        opening = "By ruling out possibilities, row ";
        break;
    case Method::TrialPlacement:
        symbol = step.Symbols;
        opening = "By making certain assumptions in a field it seems that row ";
        break;
    default: return;
    }
    std::string spare;
    SetHint(cell, MaskText(symbol, spare), opening);
}

void Run::CaptureTrialHint(int cell, CandidateMask symbol) {
    std::string spare;
    SetHint(cell, MaskText(symbol, spare), "Row ");
}

void Run::SetHint(int cell, std::string_view symbol, const char* opening) {
    RunState& s = State;
    s.HintRow = (cell - 1) / Tab->N + 1;
    s.HintColumn = (cell - 1) % Tab->N + 1;
    s.HintSymbol.assign(symbol);
    s.HintText.assign(opening);
    AppendNumber(s.HintText, static_cast<std::int64_t>(s.HintRow));
    s.HintText += " column ";
    AppendNumber(s.HintText, static_cast<std::int64_t>(s.HintColumn));
    s.HintText += " could only be ";
    s.HintText += symbol;
    if (s.HintAfterTier >= 0 && static_cast<size_t>(s.HintAfterTier) < s.TierSteps.size()) {
        s.HintText += " (after ";
        s.HintText += TierStepPhrase(s.TierSteps[static_cast<size_t>(s.HintAfterTier)]);
        s.HintText += ")";
    }
    s.HintFound = true;
}

std::string TierStepPhrase(const advanced::AdvancedStep& step) {
    using advanced::Technique;
    const std::string_view name = advanced::TechniqueName(step.Kind);
    std::string phrase;
    switch (step.Kind) {
    case Technique::XWing:
    case Technique::XYWing:
    case Technique::XYZWing:
    case Technique::XChain:
    case Technique::XYChain:
    case Technique::AlternatingChain: phrase = "an "; break;
    default: phrase = "a "; break;
    }
    phrase += name;
    if (step.Symbol >= 0 && static_cast<size_t>(step.Symbol) < AllSymbols.size()) {
        phrase += " on ";
        phrase += AllSymbols[static_cast<size_t>(step.Symbol)];
    }
    return phrase;
}

// ---------------------------------------------------------------------------------
// The log, rendered from the steps

namespace {

// Writes the log of a report: replays its steps on a grid of its own from every cell
// open with every symbol, so that each drawing shows the candidates as they were when
// its step was taken.
class LogRenderer {
public:
    LogRenderer(const SolveReport& report, std::string& log, std::vector<LogPlace>* places)
        : R(report), T(TablesFor(report.BlockSize)), N(T.N), Log(log), Places(places) {
        Cand.fill(0);
        std::fill_n(Cand.begin() + 1, T.Cells, static_cast<CandidateMask>((1u << N) - 1));
        CellsToGo = T.Cells;
        if (Places) Places->assign(report.Steps.size(), LogPlace{});
        // Every cell open with every symbol.
        for (auto& board : Open) board.fill(0);
        for (int k = 1; k <= T.Cells; ++k)
            for (int s = 0; s < N; ++s) Open[static_cast<size_t>(s)][static_cast<size_t>((k - 1) / 64)] |= std::uint64_t{1} << ((k - 1) % 64);
    }

    // The text of the steps; where the log stood at the first guess (or at the end of the
    // steps when guessing left none).
    size_t Steps() {
        size_t beforeGuessing = std::string::npos;
        for (size_t i = 0; i < R.Steps.size(); ++i) {
            const SolveStep& step = R.Steps[i];
            if (step.Entry == Method::Guessing && beforeGuessing == std::string::npos) beforeGuessing = Log.size();
            // How the run found no solution stands before its summary.
            if (step.Entry == Method::End && R.Result.Contradiction) Contradiction();
            if (step.Counts) Text(step, Places ? &(*Places)[i] : nullptr);
            Apply(step);
        }
        return beforeGuessing == std::string::npos ? Log.size() : beforeGuessing;
    }

    // What follows the steps: how the run found no solution when no summary was left
    // (guessing tried everything), and the count of solutions when it was asked for.
    void Ending() {
        if (R.Result.Contradiction && (R.Steps.empty() || R.Steps.back().Entry != Method::End)) Contradiction();
        if (R.SolutionsTold) {
            Log += CRLF;
            AppendSolutionsSentence(*R.SolutionsTold, R.CountSeconds);
            Log += CRLF;
        }
    }

private:
    // The log's own words for the count (the game's messages choose theirs in play/).
    void AppendSolutionsSentence(SolutionsCounted count, int seconds) {
        if (count == SolutionsCounted::Undecided) {
            Log += "Kelmora could not decide";
            if (seconds > 0) Log += " within " + std::to_string(seconds) + " seconds";
            Log += " how many solutions this puzzle has";
            return;
        }
        constexpr const char* words[] = {"no solution", "1 solution", "2 solutions", "more than 2 solutions"};
        Log += "This puzzle has ";
        Log += words[static_cast<int>(count)];
    }

    const SolveReport& R;
    const GridTables& T;
    const int N;
    std::string& Log;
    std::vector<LogPlace>* Places;
    std::array<CandidateMask, GridTables::MaxCells + 1> Cand;
    // The technique of the last counting step written when it was a tier step (its
    // section); none after any other step.
    std::optional<advanced::Technique> TierSection;
    // Per symbol, the open cells holding it.
    std::array<std::array<std::uint64_t, 4>, GridTables::MaxSide> Open;
    int CellsToGo = 0;

    void Name(int cell) { AppendCellName(Log, cell, N); }
    void Mask(CandidateMask mask) { AppendMask(Log, mask); }

    // ReplayStep on the grid's boards of open cells (the placement routine's fast path),
    // kept true through every strike.
    void Apply(const SolveStep& step) {
        for (int i = 0; i < step.StruckCount; ++i) {
            const CellMark& m = step.Struck[static_cast<size_t>(i)];
            if (m.Cell >= 1 && m.Cell <= T.Cells) Set(m.Cell, static_cast<CandidateMask>(Cand[static_cast<size_t>(m.Cell)] & ~m.Symbols));
        }
        if (step.Entry != Method::Placement || step.Unit != UnitKind::None) return;
        const int cell = step.Placed.Cell;
        if (cell < 1 || cell > T.Cells) return;
        const CandidateMask symbol = step.Placed.Symbols;
        Set(cell, symbol);
        if (!Run::IsSingle(symbol)) {
            ReplayStep(Cand.data(), T, step);
            Rebuild();
        } else if (T.n == 4) {
            StrikeFromPeers<4>(Cand.data(), Open, PeerBoardsFor<4>().Of[static_cast<size_t>(cell)].data(), symbol,
                               [](int, CandidateMask, int) { return false; });
        } else {
            StrikeFromPeers<2>(Cand.data(), Open, PeerBoardsFor<2>().Of[static_cast<size_t>(cell)].data(), symbol,
                               [](int, CandidateMask, int) { return false; });
        }
    }
    // A cell's candidates, with its bits on the boards.
    void Set(int cell, CandidateMask mask) {
        const size_t w = static_cast<size_t>((cell - 1) / 64);
        const std::uint64_t bit = std::uint64_t{1} << ((cell - 1) % 64);
        const CandidateMask old = Cand[static_cast<size_t>(cell)];
        if (Run::IsOpen(old))
            for (unsigned rest = old; rest != 0; rest &= rest - 1) Open[static_cast<size_t>(std::countr_zero(rest))][w] &= ~bit;
        Cand[static_cast<size_t>(cell)] = mask;
        if (Run::IsOpen(mask))
            for (unsigned rest = mask; rest != 0; rest &= rest - 1) Open[static_cast<size_t>(std::countr_zero(rest))][w] |= bit;
    }
    void Rebuild() {
        for (auto& board : Open) board.fill(0);
        for (int k = 1; k <= T.Cells; ++k) Set(k, Cand[static_cast<size_t>(k)]);
    }

    void Contradiction() {
        const int cell = R.Result.ConflictCell;
        if (cell > 0) {
            Log += "Number ";
            Mask(R.ConflictSymbol);
            Log += " at [";
            Name(cell);
            Log += "] is not possible: the filled cells contradict each other";
        } else {
            Log += "The filled cells contradict each other: this puzzle has no solution";
        }
        Log += CRLF;
    }

    // The section header a step opens (after a drawing of the grid as it stood), and the
    // step's line.
    void Text(const SolveStep& step, LogPlace* place) {
        CellsToGo -= step.CellsDone;
        size_t start = std::string::npos;  // where this entry's text begins
        // The tier's steps open a section of their own technique after any other step and
        // from one technique of the tier to another. (The seven methods' trials between two
        // tier steps, which write nothing, open none.)
        const advanced::AdvancedStep* tier = step.Entry == Method::Advanced ? R.TierStepOf(step) : nullptr;
        const bool tierSection = tier && TierSection != tier->Kind;
        TierSection = tier ? std::optional<advanced::Technique>(tier->Kind) : std::nullopt;
        if (tierSection) {
            if (step.Follows != Method::End) Drawing();
            start = Log.size();
            Log += CRLF;
            if (place) place->HeaderAt = static_cast<std::int32_t>(Log.size());
            Log += advanced::SectionHeader(tier->Kind);
            Log += CRLF;
        } else if (!tier && step.Follows != step.Technique && step.Technique != Method::End) {
            if (step.Follows != Method::End) Drawing();
            start = Log.size();
            Log += CRLF;
            if (place) place->HeaderAt = static_cast<std::int32_t>(Log.size());
            if (step.Entry == Method::Guessing) {
                Log += "Solving using guessing";
            } else {
                Log += "Solving using method ";
                AppendNumber(Log, static_cast<std::int64_t>(Number(step.Technique)));
            }
            Log += CRLF;
        }
        if (start == std::string::npos) start = Log.size();
        const size_t lineStart = Log.size();
        if (Line(step)) start = Log.size();
        if (Log.size() > start) {
            if (place && Log.size() > lineStart) place->LineAt = static_cast<std::int32_t>(lineStart);
            Log += CRLF;
        }
    }

    // The step's line; true when the step wrote its whole text (the summary and the last
    // drawing), which no line break follows.
    bool Line(const SolveStep& step) {
        switch (step.Entry) {
        case Method::End: return Summary(step);
        case Method::Placement: Placement(step); break;
        case Method::HiddenSingles: HiddenSingle(step); break;
        case Method::LineInBlock: LineInBlock(step); break;
        case Method::BlockInLine:
        case Method::NakedPairs:
            if (step.Unit == UnitKind::None) Removal(step, "removing ");
            else if (step.Entry == Method::BlockInLine) BlockInLine(step);
            else NakedPair(step);
            break;
        case Method::HiddenSubsets: HiddenSubset(step); break;
        case Method::Squares:
            Log += "Found square from [";
            Name(step.Because[0]);
            Log += "] to [";
            Name(step.Because[1]);
            Log += "]";
            break;
        case Method::TrialPlacement:
            Log += "Putting ";
            SymbolList(step.Tried, " or ");
            Log += " in [";
            Name(step.Because[0]);
            Log += "] gives ";
            Mask(step.Symbols);
            Log += " in [";
            Name(step.Cell);
            Log += "]";
            break;
        case Method::Advanced: TierLine(step); break;
        case Method::Guessing:
            Log += "Guessing ";
            Mask(step.Symbols);
            Log += " at position [";
            Name(step.Cell);
            Log += "]";
            break;
        default: break;
        }
        return false;
    }

    // The tier step's line in its own words, on the candidates as they stood before it.
    void TierLine(const SolveStep& step) {
        const advanced::AdvancedStep* tier = R.TierStepOf(step);
        if (!tier) return;
        advanced::Position before(T.n);
        for (int k = 1; k <= T.Cells; ++k) {
            before.Candidates[static_cast<size_t>(k)] = Cand[static_cast<size_t>(k)];
            before.Solved[static_cast<size_t>(k)] = Run::IsSingle(Cand[static_cast<size_t>(k)]);
        }
        Log += advanced::StepText(before, *tier);
    }

    bool Summary(const SolveStep& step) {
        if (step.Unit != UnitKind::None) return false;
        Log += CRLF;
        // A count of 0 is a run that found no solution: exact, whatever the grid.
        const bool exact = R.SolutionCount == 0 || (RowsComplete(Cand.data(), N) && !R.GuessUsed);
        Log += exact ? "number of possible solution is " : "minimum possible solution is ";
        AppendNumber(Log, R.SolutionCount);
        Log += CRLF;
        Log += "Last status";
        Log += CRLF;
        Drawing();
        return true;
    }

    void Placement(const SolveStep& step) {
        if (step.Unit == UnitKind::None) {
            Log += "Set cell [";
            Name(step.Cell);
            Log += "] to ";
            Mask(step.Left);
            Log += ": Removing ";
            Mask(step.Left);
            Log += " from related row, column & block (";
            AppendNumber(Log, static_cast<std::int64_t>(CellsToGo));
            Log += " to go)";
        } else if (IsUnit(step.Unit)) {
            Leaves(step);
        }
    }

    // "Removing 5 from [C7] leaves only 3".
    void Leaves(const SolveStep& step) {
        Log += "Removing ";
        Mask(step.Symbols);
        Log += " from [";
        Name(step.Cell);
        Log += "] leaves only ";
        Mask(step.Left);
    }

    void Removal(const SolveStep& step, std::string_view word) {
        Log += word;
        Mask(step.Symbols);
        Log += " from [";
        Name(step.Cell);
        Log += Run::IsSingle(step.Left) ? "] leaves only " : "] leaves ";
        Mask(step.Left);
    }

    void HiddenSingle(const SolveStep& step) {
        if (!IsUnit(step.Unit)) return;
        Log += "Number ";
        Mask(step.Symbols);
        Log += " appearce only once at [";
        Name(step.Cell);
        Log += "]";
        if (step.Unit == UnitKind::Row || step.Unit == UnitKind::Column) {
            Log += " in ";
            LineOf(step, step.Cell);
        } else {
            Log += " in block [";
            BlockName(step);
            Log += "]";
        }
    }

    void LineInBlock(const SolveStep& step) {
        if (step.Unit == UnitKind::None) {
            Leaves(step);
        } else if (step.Unit == UnitKind::Row || step.Unit == UnitKind::Column) {
            Log += "Number ";
            Mask(step.Symbols);
            Log += " could only exist in block [";
            Name(step.Cell);
            Log += step.Unit == UnitKind::Row ? "] in row " : "] in column ";
            LineName(step);
        }
    }

    void BlockInLine(const SolveStep& step) {
        if (step.Unit != UnitKind::Row && step.Unit != UnitKind::Column) return;
        Log += "in block [";
        Name(step.Cell);
        Log += "] number ";
        Mask(step.Symbols);
        Log += step.Unit == UnitKind::Row ? " could only be in row " : " could only be in column ";
        LineName(step);
    }

    void HiddenSubset(const SolveStep& step) {
        Log += "The values ";
        SymbolList(step.Symbols, " and ");
        Log += " are set to field [";
        for (int i = 0; i < step.BecauseCount; ++i) {
            if (i > 0) Log += " and [";
            Name(step.Because[static_cast<size_t>(i)]);
            Log += "]";
        }
    }

    void NakedPair(const SolveStep& step) {
        if (!IsUnit(step.Unit)) return;
        const int second = step.Because[1];
        Log += "found ";
        Mask(step.Symbols);
        Log += " in cell [";
        Name(step.Because[0]);
        Log += "] and [";
        Name(second);
        Log += "] in ";
        // The row and column are those of the second cell.
        if (step.Unit == UnitKind::Row || step.Unit == UnitKind::Column) {
            LineOf(step, second);
        } else {
            Log += "Block ";
            BlockName(step);
        }
    }

    // The row letter or column number of a line unit.
    void LineName(const SolveStep& step) {
        const int line = step.UnitIndex;
        if (line < N) Log += static_cast<char>(65 + line);
        else AppendNumber(Log, static_cast<std::int64_t>(line - N + 1));
    }
    // The row or column (as the step's unit) of a cell: "row C", "column 7".
    void LineOf(const SolveStep& step, int k) {
        const int r = k >= 1 ? (k - 1) / N + 1 : 0;
        if (step.Unit == UnitKind::Row) {
            Log += "row ";
            Log += static_cast<char>(64 + r);
        } else {
            Log += "column ";
            AppendNumber(Log, static_cast<std::int64_t>(k - (r - 1) * N));
        }
    }
    void BlockName(const SolveStep& step) { Name(step.UnitIndex >= 0 ? T.Cell(step.UnitIndex, 0) : 0); }
    // The symbols of a mask one by one: "1 and 5", "3 or 8".
    void SymbolList(CandidateMask mask, std::string_view separator) {
        for (unsigned rest = mask; rest != 0; rest &= rest - 1) {
            if (rest != mask) Log += separator;
            Log += AllSymbols[static_cast<size_t>(std::countr_zero(rest))];
        }
    }

    // Every cell's candidates, centred in columns as wide as the longest text (at least 6).
    void Drawing() {
        const int count = T.Cells;
        int w = 6;
        for (int k = 1; k <= count; ++k) w = std::max(w, Run::CountOf(Cand[static_cast<size_t>(k)]));
        const int h = w / 2;

        Log += CRLF;
        Log += " |";
        for (int col = 1; col <= N; ++col) {
            Log.append(static_cast<size_t>(h), ' ');
            const size_t before = Log.size();
            AppendNumber(Log, static_cast<std::int64_t>(col));
            const int rest = w - h - static_cast<int>(Log.size() - before);
            if (rest > 0) Log.append(static_cast<size_t>(rest), ' ');
        }
        Log += CRLF;
        Log.append(static_cast<size_t>(N * w), '-');
        Log += CRLF;
        const size_t width = static_cast<size_t>(2 + N * w);
        for (int row = 0; row < N; ++row) {
            const size_t line = Log.size();
            Log.append(width, ' ');
            Log[line] = static_cast<char>(65 + row);
            Log[line + 1] = '|';
            for (int k = 0; k < N; ++k) {
                const CandidateMask m = Cand[static_cast<size_t>(row * N + k + 1)];
                const int length = Run::CountOf(m);
                // 1-based start of the text in the line: centred on the column's point.
                size_t at = static_cast<size_t>(h + w * k + 3 - length / 2 - 1);
                for (unsigned rest = m; rest != 0; rest &= rest - 1, ++at)
                    if (at < width) Log[line + at] = AllSymbols[static_cast<size_t>(std::countr_zero(rest))];
            }
            Log += CRLF;
        }
    }
};

} // namespace

void ReplayStep(CandidateMask* cand, const GridTables& t, const SolveStep& step) {
    for (int i = 0; i < step.StruckCount; ++i) {
        const CellMark& m = step.Struck[static_cast<size_t>(i)];
        if (m.Cell >= 1 && m.Cell <= t.Cells) cand[static_cast<size_t>(m.Cell)] &= static_cast<CandidateMask>(~m.Symbols);
    }
    if (step.Entry != Method::Placement || step.Unit != UnitKind::None) return;
    const int cell = step.Placed.Cell;
    if (cell < 1 || cell > t.Cells) return;
    cand[static_cast<size_t>(cell)] = step.Placed.Symbols;
    // The peers it leaves with one symbol have placement steps of their own.
    StrikeFromPeers(cand, t, cell, step.Placed.Symbols, [](int, CandidateMask) { return false; });
}

std::string RenderLog(const SolveReport& report, std::vector<LogPlace>* places, std::string* beforeGuessing) {
    std::string log;
    // Room for the text of a long run at once: the drawings make most of it.
    log.reserve(static_cast<size_t>(4096 + 96 * report.Steps.size()));
    LogRenderer renderer(report, log, places);
    const size_t guessedAt = renderer.Steps();
    if (beforeGuessing) beforeGuessing->assign(report.GuessUsed ? std::string_view(log).substr(0, guessedAt) : "");
    renderer.Ending();
    return log;
}

std::string RenderLogBeforeGuessing(const SolveReport& report) {
    std::string before;
    RenderLog(report, nullptr, &before);
    return before;
}

} // namespace kel
