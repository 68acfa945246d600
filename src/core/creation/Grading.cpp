#include "creation/Grading.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "book/Levels.h"
#include "model/Geometry.h"
#include "solver/PlacementsAlone.h"
#include "solver/SeveralSolutions.h"
#include "solver/SolutionCounter.h"
#include "solver/Solver.h"

namespace kel {

namespace {

constexpr int ShuffleRounds = 40;
constexpr int FullTrials = 10;
constexpr std::int64_t UnfinishedScore = 1000;
constexpr std::int64_t UnfinishedWeight = 100000;
// GradeQuickly lists the solutions of a puzzle up to this many.
constexpr int ListedSolutions = 32;

// Upper bounds of levels 0..5; level 6 has none.
constexpr double Bounds3[LevelCount - 1] = {2, 200, 2800, 6000, 29000, 70000};
constexpr double Bounds4[LevelCount - 1] = {2, 250, 7000, 50000, 100000, 800000};

template <class Random>
int DrawGroup(Random& random, int n) {
    const int g = static_cast<int>(random.Next() * n);
    return g >= n ? n - 1 : (g < 0 ? 0 : g);
}

// Figures of one trial.
struct TrialFigures {
    std::int64_t Score = 0;
    std::int64_t Weight = 0;
    bool Finished = true;
    bool Squares = false;  // an ambiguous square was settled
};

TrialFigures RunTrial(Solver& solver, const std::string& q) {
    TrialFigures f;
    // A reset model, every symbol of q recorded, a quiet solve without text or guessing.
    const SolveReport run = solver.SolvePuzzle(Puzzle{q, solver.Tables().n}, RunOptions{.Guessing = false, .LogText = false},
                                               /*withSteps=*/false);
    f.Finished = run.Result.Solved;
    f.Score = run.Score + (f.Finished ? 0 : UnfinishedScore);
    f.Weight = TrailWeight(run.MethodTrail) + (f.Finished ? 0 : UnfinishedWeight);
    f.Squares = run.SolutionCount > 1;
    return f;
}

} // namespace

int MethodWeight(char symbol) {
    switch (symbol) {
        case '1': return 1;
        case '2': return 30;
        case '3': return 100;
        case '4': return 100;
        case '5': return 80;
        case '6': return 100;
        case '7': return 100;
        case '8': return 600;
        default: return 0;
    }
}

std::int64_t TrailWeight(std::string_view trail) {
    std::int64_t w = 0;
    for (std::size_t k = 0; k < trail.size(); ++k)
        w += static_cast<std::int64_t>(k + 1) * MethodWeight(trail[k]);
    return w;
}

std::int64_t RoundHalfEven(std::int64_t sum, std::int64_t count) {
    if (count <= 0) return 0;
    std::int64_t q = sum / count;
    std::int64_t r = sum % count;
    if (r < 0) {  // floor division for negative sums
        q -= 1;
        r += count;
    }
    const std::int64_t twice = 2 * r;
    if (twice > count || (twice == count && (q % 2 != 0))) ++q;
    return q;
}

Level LevelForRating(double rating, int gridSize) {
    const double* bounds = gridSize == 4 ? Bounds4 : Bounds3;
    for (int level = 0; level < LevelCount - 1; ++level)
        if (rating < bounds[level]) return static_cast<Level>(level);
    return Level::Hardest;
}

namespace {

// The rounds of a shuffle, played on the order of rows and of columns: every swap moves
// whole rows or whole columns, and row moves commute with column moves, so cell (r, c) of
// the shuffled puzzle is cell (rowOf[r], columnOf[c]) of the puzzle.
template <class Random>
void DrawRound(Random& random, int n, int* rowOf, int* columnOf) {
    const bool groups = random.Next() > 0.5;
    const bool rows = random.Next() > 0.5;
    int* order = rows ? rowOf : columnOf;
    const int e = DrawGroup(random, n);
    int f;
    do {
        f = DrawGroup(random, n);
    } while (f == e);
    if (!groups) {
        const int base = DrawGroup(random, n) * n;
        std::swap(order[base + e], order[base + f]);
    } else {
        for (int j = 0; j < n; ++j) std::swap(order[e * n + j], order[f * n + j]);
    }
}

template <class Random>
void DrawOrders(Random& random, int n, int* rowOf, int* columnOf) {
    const int N = n * n;
    for (int i = 0; i < N; ++i) rowOf[i] = columnOf[i] = i;
    for (int round = 0; round < ShuffleRounds; ++round) DrawRound(random, n, rowOf, columnOf);
}

// DrawGroup of a seeded draw from the 53 bits it is made of: the group grows with them, so
// group j starts at the least bits whose draw gives j, found once by bisection with the
// very arithmetic DrawGroup does. Cut[j - 1] is that start for j = 1 .. n - 1; the others
// lie beyond every draw.
struct GroupCuts {
    std::uint64_t Cut[3] = {};
};

constexpr GroupCuts CutsFor(int n) {
    GroupCuts cuts;
    for (int j = 1; j <= 3; ++j) {
        std::uint64_t lo = 0, hi = std::uint64_t{1} << 53;  // group(lo) < j, hi: none below 2^53
        if (j < n) {
            while (hi - lo > 1) {
                const std::uint64_t mid = lo + (hi - lo) / 2;
                const int g = static_cast<int>(static_cast<double>(mid) * (1.0 / 9007199254740992.0) * n);
                (g >= j ? hi : lo) = mid;
            }
        }
        cuts.Cut[j - 1] = hi;
    }
    return cuts;
}

constexpr GroupCuts CutsOfGroups[5] = {{}, {}, CutsFor(2), CutsFor(3), CutsFor(4)};

int GroupOf(const GroupCuts& cuts, std::uint64_t number) {
    const std::uint64_t bits = number >> 11;
    return static_cast<int>(bits >= cuts.Cut[0]) + static_cast<int>(bits >= cuts.Cut[1]) +
           static_cast<int>(bits >= cuts.Cut[2]);
}

// The numbers DrawOrders draws from a seeded source, drawn without playing the rounds. A
// round reads ahead in the engine's block: "groups", "rows", e, then f until it differs
// from e, then the base when not "groups". Which of these come is told from the numbers
// without a branch where the block holds them and f comes within three draws; any other
// round is drawn as DrawOrders draws it.
void SkipOrders(SeededRandom& random, int n) {
    Twister64& numbers = random.Numbers();
    const GroupCuts& cuts = CutsOfGroups[n];
    int rowOf[16], columnOf[16];
    for (int i = 0; i < n * n; ++i) rowOf[i] = columnOf[i] = i;
    for (int round = 0; round < ShuffleRounds;) {
        // The rounds the block holds, told from numbers read ahead; `used` of them drawn.
        const std::size_t ready = numbers.Ready();
        std::size_t used = 0;
        for (; round < ShuffleRounds && used + 7 <= ready; ++round) {
            const int e = GroupOf(cuts, numbers.Ahead(used + 2));
            const int again1 = GroupOf(cuts, numbers.Ahead(used + 3)) == e;
            const int again2 = again1 & static_cast<int>(GroupOf(cuts, numbers.Ahead(used + 4)) == e);
            const int again3 = again2 & static_cast<int>(GroupOf(cuts, numbers.Ahead(used + 5)) == e);
            if (again3 != 0) break;
            // Next() > 0.5 exactly when the 53 bits exceed 2^52.
            const int groups = static_cast<int>((numbers.Ahead(used) >> 11) > (std::uint64_t{1} << 52));
            used += static_cast<std::size_t>(4 + again1 + again2 + (1 - groups));
        }
        numbers.Drop(used);
        if (round < ShuffleRounds) {
            DrawRound(random, n, rowOf, columnOf);
            ++round;
        }
    }
}

bool Shuffles(int gridSize, std::size_t length) {
    const Geometry g(gridSize);
    return g.N <= 16 && g.n >= 2 && length == static_cast<std::size_t>(g.CellCount());
}

template <class Random>
std::string Shuffle(Random& random, int gridSize, const std::string& p) {
    if (!Shuffles(gridSize, p.size())) return p;
    const int N = gridSize * gridSize;
    int rowOf[16], columnOf[16];
    DrawOrders(random, gridSize, rowOf, columnOf);
    std::string out(p.size(), '0');
    for (int r = 0; r < N; ++r)
        for (int c = 0; c < N; ++c)
            out[static_cast<size_t>(r * N + c)] = p[static_cast<size_t>(rowOf[r] * N + columnOf[c])];
    return out;
}

// Draws the numbers ShufflePuzzle would draw for a puzzle of this length, and no more.
template <class Random>
void DrawShuffle(Random& random, int gridSize, std::size_t length) {
    if (!Shuffles(gridSize, length)) return;
    int rowOf[16], columnOf[16];
    DrawOrders(random, gridSize, rowOf, columnOf);
}

void DrawShuffle(SeededRandom& random, int gridSize, std::size_t length) {
    if (Shuffles(gridSize, length)) SkipOrders(random, gridSize);
}

} // namespace

std::string ShufflePuzzle(RandomSource& random, int gridSize, std::string p) {
    // The game's seeded source is drawn from without a call through the interface.
    if (auto* seeded = dynamic_cast<SeededRandom*>(&random)) return Shuffle(*seeded, gridSize, p);
    return Shuffle(random, gridSize, p);
}

namespace {

void SkipShuffle(RandomSource& random, int gridSize, std::size_t length) {
    if (auto* seeded = dynamic_cast<SeededRandom*>(&random)) return DrawShuffle(*seeded, gridSize, length);
    DrawShuffle(random, gridSize, length);
}

} // namespace

Grader::Grader(CreationContext& ctx) : Ctx(ctx) {
    Engine = std::make_unique<Solver>(ctx.BlockSize);
}

Grader::~Grader() = default;

GradeFigures Grader::Grade(const std::string& puzzle, GradeMode mode) {
    if (mode.ShowWindow) Ctx.Checking.Show(Ctx.CheckingText.Caption, Ctx.CheckingText.Label);

    GradeFigures fig;
    fig.Trials = mode.Trials == GradeTrials::One ? 1 : FullTrials;

    // Every shuffle is drawn first, in trial order, so the numbers drawn are the same
    // however the trials are spread over threads.
    std::vector<std::string> shuffled;
    shuffled.reserve(static_cast<size_t>(fig.Trials));
    for (int t = 0; t < fig.Trials; ++t) shuffled.push_back(ShufflePuzzle(Ctx, puzzle));

    const int last = fig.Trials - 1;
    const int helpers = std::clamp(Ctx.TrialThreads, 1, fig.Trials) - 1;
    std::vector<TrialFigures> results(static_cast<size_t>(fig.Trials));
    if (helpers == 0) {
        for (int t = 0; t < fig.Trials; ++t)
            results[static_cast<size_t>(t)] = RunTrial(*Engine, shuffled[static_cast<size_t>(t)]);
    } else {
        // Trials 0..last-1 go to whichever thread is free, each helper with a solver of its
        // own; the last trial runs on this grader's solver after the others of this thread.
        std::atomic<int> next{0};
        auto work = [&](Solver& solver) {
            for (int t = next++; t < last; t = next++)
                results[static_cast<size_t>(t)] = RunTrial(solver, shuffled[static_cast<size_t>(t)]);
        };
        // The helpers' solvers are kept from one grading to the next, with the room
        // their runs have grown.
        while (HelperEngines.size() < static_cast<size_t>(helpers))
            HelperEngines.push_back(std::make_unique<Solver>(Ctx.BlockSize));
        std::vector<std::thread> threads;
        threads.reserve(static_cast<size_t>(helpers));
        for (int h = 0; h < helpers; ++h) {
            try {
                threads.emplace_back([&, h] { work(*HelperEngines[static_cast<size_t>(h)]); });
            } catch (const std::system_error&) {
                break;  // no thread to be had: this thread runs the rest
            }
        }
        work(*Engine);
        results[static_cast<size_t>(last)] = RunTrial(*Engine, shuffled[static_cast<size_t>(last)]);
        for (std::thread& th : threads) th.join();
    }

    for (const TrialFigures& r : results) {
        fig.ScoreSum += r.Score;
        fig.WeightSum += r.Weight;
        if (!r.Finished) ++fig.Unfinished;
        if (r.Squares) ++fig.ShowSeveral;
        else if (r.Finished) ++fig.ShowOneSolution;
    }
    fig.MeanScore = RoundHalfEven(fig.ScoreSum, fig.Trials);
    fig.MeanWeight = RoundHalfEven(fig.WeightSum, fig.Trials);
    fig.Rating = static_cast<double>(fig.MeanScore) * static_cast<double>(fig.MeanWeight) / 100.0;
    fig.Level = LevelForRating(fig.Rating, Ctx.BlockSize);

    if (mode.ShowWindow) Ctx.Checking.Close();
    return fig;
}

// The first level from the placements alone. A trial of a puzzle its placements solve ends
// while the givens are placed, whatever the shuffle: trail "1" (weight 1) and a point for
// each cell a placement leaves with one candidate, at most one per cell. A trial of any
// other puzzle ends unfinished (1000 points and weight 100000 more), or a technique makes
// progress: each such step scores 30 points or more (hidden single 30, square and naked pair
// 50, hidden subset 80, confinement 100 or 200, trial placement 200) and puts its digit
// (weight 30 or more) in the trail, so the trial rates 30 x 30 / 100 = 9 or more. So where
// a point for every cell rates below the second level (the 9x9 grid), the placements alone
// decide whether the level is the first.
bool Grader::PlacementsDecideFirstLevel(std::size_t length) const {
    const int cells = Geometry(Ctx.BlockSize).CellCount();
    return length == static_cast<std::size_t>(cells) &&
           LevelForRating(static_cast<double>(cells) * static_cast<double>(TrailWeight("1")) / 100.0,
                          Ctx.BlockSize) == Level::Easy &&
           LevelForRating(30.0 * 30.0 / 100.0, Ctx.BlockSize) != Level::Easy;
}

bool Grader::IsFirstLevel(const std::string& puzzle) {
    if (!PlacementsDecideFirstLevel(puzzle.size())) return Grade(puzzle, GradeQuick).Level == Level::Easy;
    SkipShuffle(Ctx.Random, Ctx.BlockSize, puzzle.size());
    return SolvedByPlacements(puzzle, Ctx.BlockSize);
}

Grader::Quick Grader::GradeQuickly(const std::string& puzzle) {
    const int gridSize = Ctx.BlockSize;
    if (PlacementsDecideFirstLevel(puzzle.size()) && SolvedByPlacements(puzzle, gridSize)) {
        // Solved by placements: the one solution there is.
        SkipShuffle(Ctx.Random, gridSize, puzzle.size());
        return Quick{.Level = Level::Easy, .OneSolution = true};
    }
    // A puzzle of several solutions, all of them listed, that no run can finish (see
    // RunCanFinish) ends its trial unfinished whatever the shuffle, and an unfinished
    // trial rates in the last level.
    // A count the budget cannot finish leaves the puzzle to the trial, and it does not
    // count as one with one solution.
    Solutions.clear();
    const CountResult listed = CollectWithin(puzzle, gridSize, ListedSolutions, StandardBudget(), Solutions);
    const int count = listed.Decided ? listed.Solutions : ListedSolutions;
    const double unfinished = static_cast<double>(UnfinishedScore) * static_cast<double>(UnfinishedWeight) / 100.0;
    if (count >= 2 && count < ListedSolutions && LevelForRating(unfinished, gridSize) == Level::Hardest &&
        !RunCanFinish(Solutions, count, gridSize)) {
        SkipShuffle(Ctx.Random, gridSize, puzzle.size());
        return Quick{.Level = Level::Hardest, .OneSolution = false};
    }
    return Quick{.Level = Grade(puzzle, GradeQuick).Level, .OneSolution = listed.Decided && count == 1};
}

Grader::Quick Grader::GradeQuicklyIfOneSolution(const std::string& puzzle) {
    return GradeQuicklyIfOneSolution(puzzle, -1, '0');
}

Grader::Quick Grader::GradeQuicklyIfOneSolution(const std::string& puzzle, int emptiedCell, char symbol) {
    const int gridSize = Ctx.BlockSize;
    if (PlacementsDecideFirstLevel(puzzle.size()) && SolvedByPlacements(puzzle, gridSize)) {
        SkipShuffle(Ctx.Random, gridSize, puzzle.size());
        return Quick{.Level = Level::Easy, .OneSolution = true};
    }
    // A count up to two searches a puzzle of one solution exactly as the listing up to
    // ListedSolutions does (the whole search, within the same budget), so it is decided
    // with one solution exactly when the listing is. Every other puzzle has no level to
    // give, and GradeQuickly draws one shuffle for it whichever way it goes. With the
    // emptied given known, the one solution holds its symbol: the puzzle has another
    // exactly when a solution holds another symbol there.
    const bool oneSolution = [&] {
        if (emptiedCell < 0) {
            const CountResult counted = CountWithin(puzzle, gridSize, 2, StandardBudget());
            return counted.Decided && counted.Solutions == 1;
        }
        return CountWithout(puzzle, gridSize, emptiedCell, symbol, 1, StandardBudget()).None();
    }();
    if (!oneSolution) {
        SkipShuffle(Ctx.Random, gridSize, puzzle.size());
        return Quick{.Level = Level::Easy, .OneSolution = false};
    }
    return Quick{.Level = Grade(puzzle, GradeQuick).Level, .OneSolution = true};
}

GradeFigures GradeWithFigures(CreationContext& ctx, const std::string& puzzle, GradeMode mode) {
    Grader grader(ctx);
    return grader.Grade(puzzle, mode);
}

Level GradePuzzle(CreationContext& ctx, const std::string& puzzle, GradeMode mode) {
    return GradeWithFigures(ctx, puzzle, mode).Level;
}


} // namespace kel
