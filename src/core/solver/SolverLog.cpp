// The steps of a run: their points and effects, their log lines with the section
// headers, the grid drawing and the hint capture. Text is appended to SolveLog in place.
#include <algorithm>
#include <bit>
#include <limits>

#include "solver/Solver.h"
#include "solver/SolverText.h"

namespace kel {

namespace {

// Subkinds outside R, C and B (never written by the program) give no text and no points.
bool KnownSubkind(UnitKind k) { return k == UnitKind::None || IsUnit(k); }

} // namespace

// Points go by the kind of entry and its unit, not by the running technique: a BlockInLine entry
// earns 200 for a row or column but 100 for a block or no unit. Entries not listed, Guessing and
// End among them, earn nothing.
int PointsOf(Method entry, UnitKind unit) {
    const bool isUnit = IsUnit(unit);
    switch (entry) {
    case Method::Givens: return isUnit ? 1 : 0;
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

// Takes the step by value and completes it before storing it. Left is read from the grid at this
// moment, so the caller's order decides its meaning: ScanPeers narrows the peer first and Left is
// the remainder, while GuessStep records first and Left is the full set.
void Solver::Record(SolveStep step) {
    RunState& s = State;
    step.Technique = s.CurrentMethod;
    const bool onGrid = step.Cell >= 0 && step.Cell <= Tab->Cells;
    step.Left = onGrid ? s.Grid.Candidates[static_cast<size_t>(step.Cell)] : 0;
    if (step.Marker != Method::End) NoteProgress(step.Marker);
    // An unlogged step is kept without points, text or hint, and leaves LastLoggedMethod alone, so
    // it never uses up a section header.
    if (!step.Logged) {
        s.Steps.push_back(step);
        return;
    }

    // The figures (identical with or without text).
    step.Points = PointsOf(step.Entry, step.Unit);
    // Only the placement itself counts a cell as done; a Givens entry with a unit reports a peer
    // reduced by it, which is counted when PlaceCell takes it off the stack.
    step.CellsDone = step.Entry == Method::Givens && step.Unit == UnitKind::None ? 1 : 0;
    step.DoublesSolutions = step.Entry == Method::Squares;
    s.DifficultyScore += step.Points;
    // Taken off before the text is written, since the placement line prints CellsToGo.
    s.CellsToGo -= step.CellsDone;
    // Doubling stops at the top of the range: 2^62 becomes 2^63, but 2^63 is above max / 2 and
    // becomes the maximum instead of wrapping to 0.
    if (step.DoublesSolutions)
        s.SolutionCount = s.SolutionCount > std::numeric_limits<std::uint64_t>::max() / 2
                              ? std::numeric_limits<std::uint64_t>::max()
                              : s.SolutionCount * 2;
    // Stored before the text, because AppendStepText writes HeaderAt and LineAt into Steps.back().
    s.Steps.push_back(step);

    if (Run.LogText) [[unlikely]]
        AppendStepText(step);
    if (Run.HintMode) [[unlikely]]
        CaptureHint(step);
    // Set last: AppendStepText compares it with CurrentMethod to decide on a header.
    s.LastLoggedMethod = s.CurrentMethod;
}

// Apart from End, the switch writes words only; the line end and LineAt are settled once at the
// bottom, by comparing the log's length with start and lineStart. An entry whose unit has no
// wording therefore adds no line of its own.
void Solver::AppendStepText(const SolveStep& step) {
    RunState& s = State;
    std::string& log = s.SolveLog;
    size_t start = std::string::npos;  // where this entry's text begins
    SolveStep& recorded = s.Steps.back();

    // Section header: follows the running technique; its wording follows the kind.
    if (s.LastLoggedMethod != s.CurrentMethod && s.CurrentMethod != Method::End) {
        // The drawing closes the section before, so the first header of a run has none. It shows
        // the grid as it is now, with any change made before this step was recorded.
        if (s.LastLoggedMethod != Method::End) LogGrid();
        start = log.size();
        log += CRLF;
        recorded.HeaderAt = static_cast<std::int32_t>(log.size());
        if (step.Entry == Method::Guessing) {
            log += "Solving using guessing";
        } else {
            log += "Solving using method ";
            AppendNumber(log, static_cast<std::int64_t>(Number(s.CurrentMethod)));
        }
        log += CRLF;
    }
    if (start == std::string::npos) start = log.size();
    const size_t lineStart = log.size();

    const int N = Tab->N;
    const int cell = step.Cell;
    const UnitKind subkind = step.Unit;
    const bool unit = IsUnit(subkind);
    const CandidateMask cand = step.Left;
    auto name = [&](int k) { AppendCellName(log, k, N); };
    auto symbols = [&] { AppendMask(log, step.Symbols); };
    auto candText = [&] { AppendMask(log, cand); };
    // The row letter or column number of a line unit.
    auto lineName = [&] {
        // Units count rows first, then columns: with N = 9, index 2 is row C and index 11 is
        // column 11 - 9 + 1 = 3.
        const int line = step.UnitIndex;
        if (line < N) log += static_cast<char>(65 + line);
        else AppendNumber(log, static_cast<std::int64_t>(line - N + 1));
    };
    // The row or column (as the step's unit) of a cell: "row C", "column 7".
    auto lineOf = [&](int k) {
        // Cells count from 1 along the rows: with N = 9, cell 25 has r = 24 / 9 + 1 = 3, so row C,
        // and column 25 - 18 = 7.
        const int r = k >= 1 ? (k - 1) / N + 1 : 0;
        if (subkind == UnitKind::Row) {
            log += "row ";
            log += static_cast<char>(64 + r);
        } else {
            log += "column ";
            AppendNumber(log, static_cast<std::int64_t>(k - (r - 1) * N));
        }
    };
    auto blockName = [&] { name(step.UnitIndex >= 0 ? Tab->Cell(step.UnitIndex, 0) : 0); };
    // The symbols of a mask one by one: "1 and 5", "3 or 8".
    auto symbolList = [&](CandidateMask mask, std::string_view separator) {
        for (unsigned rest = mask; rest != 0; rest &= rest - 1) {
            if (rest != mask) log += separator;
            log += AllSymbols[static_cast<size_t>(std::countr_zero(rest))];
        }
    };
    auto removal = [&](std::string_view word) {
        log += word;
        symbols();
        log += " from [";
        name(cell);
        log += IsSingle(cand) ? "] leaves only " : "] leaves ";
        candText();
    };

    switch (step.Entry) {
    case Method::End:
        if (subkind != UnitKind::None) break;
        log += CRLF;
        // A count of 0 is a run that found no solution: exact, whatever the grid.
        log += (s.SolutionCount == 0 || (IsGridComplete() && !s.GuessUsed)) ? "number of possible solution is "
                                                                            : "minimum possible solution is ";
        AppendNumber(log, s.SolutionCount);
        log += CRLF;
        log += "Last status";
        // The summary goes to the log at once, then the final drawing; nothing more.
        log += CRLF;
        LogGrid();
        // Moving start to the end of the log makes the check at the bottom see no text, so End
        // gets no LineAt and no further line end.
        start = log.size();
        break;
    case Method::Givens:
        if (subkind == UnitKind::None) {
            log += "Set cell [";
            name(cell);
            log += "] to ";
            candText();
            log += ": Removing ";
            candText();
            log += " from related row, column & block (";
            AppendNumber(log, static_cast<std::int64_t>(s.CellsToGo));
            log += " to go)";
        } else if (unit) {
            log += "Removing ";
            symbols();
            log += " from [";
            name(cell);
            log += "] leaves only ";
            candText();
        }
        break;
    case Method::HiddenSingles:
        if (!unit) break;
        log += "Number ";
        symbols();
        log += " appearce only once at [";
        name(cell);
        log += "]";
        if (subkind == UnitKind::Row || subkind == UnitKind::Column) {
            log += " in ";
            lineOf(cell);
        } else {
            log += " in block [";
            blockName();
            log += "]";
        }
        break;
    case Method::LineInBlock:
        if (subkind == UnitKind::None) {
            log += "Removing ";
            symbols();
            log += " from [";
            name(cell);
            log += "] leaves only ";
            candText();
        } else if (subkind == UnitKind::Row || subkind == UnitKind::Column) {
            log += "Number ";
            symbols();
            log += " could only exist in block [";
            name(cell);
            log += subkind == UnitKind::Row ? "] in row " : "] in column ";
            lineName();
        }
        break;
    case Method::BlockInLine:
        if (subkind == UnitKind::None) {
            removal("removing ");
        } else if (subkind == UnitKind::Row || subkind == UnitKind::Column) {
            log += "in block [";
            name(cell);
            log += "] number ";
            symbols();
            log += subkind == UnitKind::Row ? " could only be in row " : " could only be in column ";
            lineName();
        }
        break;
    case Method::HiddenSubsets: {
        log += "The values ";
        symbolList(step.Symbols, " and ");
        log += " are set to field [";
        // The first cell's bracket was opened by the text above; later ones open their own.
        for (int i = 0; i < step.BecauseCount; ++i) {
            if (i > 0) log += " and [";
            name(step.Because[static_cast<size_t>(i)]);
            log += "]";
        }
        break;
    }
    case Method::Squares:
        log += "Found square from [";
        name(step.Because[0]);
        log += "] to [";
        name(step.Because[1]);
        log += "]";
        break;
    case Method::NakedPairs:
        if (subkind == UnitKind::None) {
            removal("removing ");
        } else if (unit) {
            const int second = step.Because[1];
            log += "found ";
            symbols();
            log += " in cell [";
            name(step.Because[0]);
            log += "] and [";
            name(second);
            log += "] in ";
            // The row and column are those of the second cell.
            if (subkind == UnitKind::Row || subkind == UnitKind::Column) {
                lineOf(second);
            } else {
                log += "Block ";
                blockName();
            }
        }
        break;
    case Method::TrialPlacement: {
        log += "Putting ";
        symbolList(step.Tried, " or ");
        log += " in [";
        name(step.Because[0]);
        log += "] gives ";
        symbols();
        log += " in [";
        name(cell);
        log += "]";
        break;
    }
    case Method::Guessing:
        log += "Guessing ";
        symbols();
        log += " at position [";
        name(cell);
        log += "]";
        break;
    default: break;
    }

    // With a header but no wording, start lies before the header: the line end is still written,
    // but LineAt stays unset.
    if (log.size() > start) {
        if (log.size() > lineStart) recorded.LineAt = static_cast<std::int32_t>(lineStart);
        log += CRLF;
    }
}

// Turns a step into the hint if it settles a cell not yet Filled; TrialPlacement alone is taken
// without that test. A hint does more than set text: ScanPeers and PlaceCell test HintFound after
// logging a placement and stop propagating.
void Solver::CaptureHint(const SolveStep& step) {
    const int cell = step.Cell;
    if (cell < 1 || cell > Tab->Cells) return;
    const UnitKind subkind = step.Unit;
    const bool open = !Filled[static_cast<size_t>(cell)];
    const CandidateMask cand = step.Left;
    // What is left in the cell is the answer by default; HiddenSingles and TrialPlacement take it
    // from Symbols, since the cell may still hold other candidates.
    CandidateMask symbol = cand;
    const char* opening = "Row ";
    switch (step.Entry) {
    case Method::Givens:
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
        // A removal may leave several candidates, and the hint needs exactly one.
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
    SetHint(cell, MaskText(Model, symbol, spare), opening);
}

// Sets a hint without a step and without the checks of CaptureHint: the caller must pass a cell
// from 1 to Cells.
void Solver::CaptureTrialHint(int cell, CandidateMask symbol) {
    std::string spare;
    SetHint(cell, MaskText(Model, symbol, spare), "Row ");
}

// Copies the symbol, so the view need only last for the call, and replaces any earlier hint. The
// cell must be at least 1: with N = 9, cell 25 gives row 24 / 9 + 1 = 3 and column 24 % 9 + 1 = 7.
void Solver::SetHint(int cell, std::string_view symbol, const char* opening) {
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
    s.HintFound = true;
}

// One column width serves the whole drawing: the largest candidate count, but at least 6, so that
// each cell's text fits its field. It must add no steps, because AppendStepText holds a reference
// to Steps.back() while calling it.
void Solver::LogGrid() {
    if (!Run.LogText) return;
    const int N = Tab->N;
    const int count = Tab->Cells;
    const auto& cand = State.Grid.Candidates;
    int w = 6;
    for (int k = 1; k <= count; ++k) w = std::max(w, CountOf(cand[static_cast<size_t>(k)]));
    const int h = w / 2;

    std::string& log = State.SolveLog;
    log += CRLF;
    log += " |";
    for (int col = 1; col <= N; ++col) {
        log.append(static_cast<size_t>(h), ' ');
        const size_t before = log.size();
        AppendNumber(log, static_cast<std::int64_t>(col));
        const int rest = w - h - static_cast<int>(log.size() - before);
        if (rest > 0) log.append(static_cast<size_t>(rest), ' ');
    }
    log += CRLF;
    log.append(static_cast<size_t>(N * w), '-');
    log += CRLF;
    const size_t width = static_cast<size_t>(2 + N * w);
    for (int row = 0; row < N; ++row) {
        const size_t line = log.size();
        log.append(width, ' ');
        log[line] = static_cast<char>(65 + row);
        log[line + 1] = '|';
        for (int k = 0; k < N; ++k) {
            const CandidateMask m = cand[static_cast<size_t>(row * N + k + 1)];
            // With w = 6 and h = 3, a single candidate in the first column lands at offset 5,
            // right under its header digit; six candidates start at 5 - 3 = 2, just past the bar,
            // and fill the field to offset 7.
            const int length = CountOf(m);
            // 1-based start of the text in the line: centred on the column's point.
            size_t at = static_cast<size_t>(h + w * k + 3 - length / 2 - 1);
            for (unsigned rest = m; rest != 0; rest &= rest - 1, ++at)
                if (at < width) log[line + at] = AllSymbols[static_cast<size_t>(std::countr_zero(rest))];
        }
        log += CRLF;
    }
}

} // namespace kel
