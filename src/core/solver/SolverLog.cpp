// The solving log: entry texts and points, section headers, the grid drawing and the
// hint capture. Text is appended to SolveLog in place.
#include <algorithm>
#include <limits>

#include "solver/Solver.h"
#include "solver/SolverText.h"

namespace kel {

namespace {

// Subkinds outside R, C and B (never written by the program) give no text and no points.
bool KnownSubkind(UnitKind k) { return k == UnitKind::None || IsUnit(k); }

} // namespace

void Solver::LogStep(Method kind, UnitKind subkind, int cell, std::string_view Text1,
                     std::string_view Text2, std::string_view Text3, std::string_view Text4) {
    RunState& s = State;
    const bool text = Run.LogText;
    std::string& log = s.SolveLog;
    size_t start = std::string::npos;  // where this entry's text begins

    // Section header: follows the running technique; its wording follows the kind.
    if (s.LastLoggedMethod != s.CurrentMethod && s.CurrentMethod != Method::End && text) {
        if (s.LastLoggedMethod != Method::End) LogGrid();
        start = log.size();
        log += CRLF;
        if (kind == Method::Guessing) {
            log += "Solving using guessing";
        } else {
            log += "Solving using method ";
            AppendNumber(log, static_cast<std::int64_t>(Number(s.CurrentMethod)));
        }
        log += CRLF;
    }

    // Points and effects (identical with or without text).
    const bool unit = IsUnit(subkind);
    switch (kind) {
    case Method::Givens:
        if (subkind == UnitKind::None) --s.CellsToGo;
        else if (unit) s.DifficultyScore += 1;
        break;
    case Method::HiddenSingles:
        if (KnownSubkind(subkind)) s.DifficultyScore += 30;
        break;
    case Method::LineInBlock:
        if (subkind == UnitKind::Row || subkind == UnitKind::Column) s.DifficultyScore += 100;
        break;
    case Method::BlockInLine:
        if (subkind == UnitKind::None || subkind == UnitKind::Block) s.DifficultyScore += 100;
        else if (subkind == UnitKind::Row || subkind == UnitKind::Column) s.DifficultyScore += 200;
        break;
    case Method::HiddenSubsets: s.DifficultyScore += 80; break;
    case Method::Squares:
        s.DifficultyScore += 50;
        s.SolutionCount = s.SolutionCount > std::numeric_limits<std::uint64_t>::max() / 2
                              ? std::numeric_limits<std::uint64_t>::max()
                              : s.SolutionCount * 2;
        break;
    case Method::NakedPairs:
        if (unit) s.DifficultyScore += 50;
        break;
    case Method::TrialPlacement: s.DifficultyScore += 200; break;
    default: break;
    }

    if (text) {
        if (start == std::string::npos) start = log.size();
        const int N = Model.SideLength;
        const int row = cell >= 1 ? (cell - 1) / N + 1 : 0;
        const int column = cell - (row - 1) * N;
        const bool onGrid = cell >= 0 && cell <= Tab->Cells;
        const CandidateMask cand = onGrid ? s.Grid.Candidates[static_cast<size_t>(cell)] : 0;
        auto name = [&] { AppendCellName(log, cell, N); };
        auto candText = [&] { AppendMask(log, cand); };
        auto removal = [&](std::string_view word) {
            log += word;
            log += Text1;
            log += " from [";
            name();
            log += IsSingle(cand) ? "] leaves only " : "] leaves ";
            candText();
        };

        switch (kind) {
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
            start = log.size();
            break;
        case Method::Givens:
            if (subkind == UnitKind::None) {
                log += "Set cell [";
                name();
                log += "] to ";
                candText();
                log += ": Removing ";
                candText();
                log += " from related row, column & block (";
                AppendNumber(log, static_cast<std::int64_t>(s.CellsToGo));
                log += " to go)";
            } else if (unit) {
                log += "Removing ";
                log += Text1;
                log += " from [";
                name();
                log += "] leaves only ";
                candText();
            }
            break;
        case Method::HiddenSingles:
            if (!unit) break;
            log += "Number ";
            log += Text1;
            log += " appearce only once at [";
            name();
            log += "]";
            if (subkind == UnitKind::Row) {
                log += " in row ";
                log += static_cast<char>(64 + row);
            } else if (subkind == UnitKind::Column) {
                log += " in column ";
                AppendNumber(log, static_cast<std::int64_t>(column));
            } else {
                log += " in block [";
                log += Text2;
                log += "]";
            }
            break;
        case Method::LineInBlock:
            if (subkind == UnitKind::None) {
                log += "Removing ";
                log += Text1;
                log += " from [";
                name();
                log += "] leaves only ";
                candText();
            } else if (subkind == UnitKind::Row || subkind == UnitKind::Column) {
                log += "Number ";
                log += Text1;
                log += " could only exist in block [";
                name();
                log += subkind == UnitKind::Row ? "] in row " : "] in column ";
                log += Text2;
            }
            break;
        case Method::BlockInLine:
            if (subkind == UnitKind::None) {
                removal("removing ");
            } else if (subkind == UnitKind::Row || subkind == UnitKind::Column) {
                log += "in block [";
                name();
                log += "] number ";
                log += Text1;
                log += subkind == UnitKind::Row ? " could only be in row " : " could only be in column ";
                log += Text2;
            }
            break;
        case Method::HiddenSubsets: log += Text1; break;
        case Method::Squares:
            log += "Found square from [";
            log += Text1;
            log += "] to [";
            log += Text2;
            log += "]";
            break;
        case Method::NakedPairs:
            if (subkind == UnitKind::None) {
                removal("removing ");
            } else if (unit) {
                log += "found ";
                log += Text1;
                log += " in cell [";
                log += Text2;
                log += "] and [";
                log += Text3;
                log += "] in ";
                // The row and column are read from the second cell's name.
                if (subkind == UnitKind::Row) {
                    log += "row ";
                    log += Text3.substr(0, 1);
                } else if (subkind == UnitKind::Column) {
                    log += "column ";
                    if (!Text3.empty()) log += Text3.substr(1);
                } else {
                    log += "Block ";
                    log += Text4;
                }
            }
            break;
        case Method::TrialPlacement:
            log += "Putting ";
            log += Text3.substr(0, 1);
            for (size_t i = 1; i < Text3.size(); ++i) {
                log += " or ";
                log += Text3[i];
            }
            log += " in [";
            log += Text2;
            log += "] gives ";
            log += Text1;
            log += " in [";
            name();
            log += "]";
            break;
        case Method::Guessing:
            log += "Guessing ";
            log += Text1;
            log += " at position [";
            name();
            log += "]";
            break;
        default: break;
        }
    }

    if (Run.HintMode) CaptureHint(kind, subkind, cell, Text1);

    if (text && log.size() > start) log += CRLF;
    s.LastLoggedMethod = s.CurrentMethod;
}

void Solver::CaptureHint(Method kind, UnitKind subkind, int cell, std::string_view Text1) {
    if (cell < 1 || cell > Tab->Cells) return;
    const bool open = !Filled[static_cast<size_t>(cell)];
    const CandidateMask cand = Candidates(cell);
    std::string_view symbol;
    std::string spare;
    const char* opening = "Row ";
    switch (kind) {
    case Method::Givens:
        if (!IsUnit(subkind) || !open) return;
        symbol = MaskText(Model, cand, spare);
        break;
    case Method::HiddenSingles:
        if (!IsUnit(subkind) || !open) return;
        symbol = Text1;
        break;
    case Method::LineInBlock:
        if (subkind != UnitKind::None || !open) return;
        symbol = MaskText(Model, cand, spare);
        break;
    case Method::BlockInLine:
        if (subkind != UnitKind::None || !open || !IsSingle(cand)) return;
        symbol = MaskText(Model, cand, spare);
        break;
    case Method::NakedPairs:
        if (subkind != UnitKind::None || !open || !IsSingle(cand)) return;
        symbol = MaskText(Model, cand, spare);
        opening = "By ruling out possibilities, row ";
        break;
    case Method::TrialPlacement:
        symbol = Text1;
        opening = "By making certain assumptions in a field it seems that row ";
        break;
    default: return;
    }
    SetHint(cell, symbol, opening);
}

void Solver::CaptureTrialHint(int cell, CandidateMask symbol) {
    std::string spare;
    SetHint(cell, MaskText(Model, symbol, spare), "Row ");
}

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
