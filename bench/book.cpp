// Save in Book on a big book: the whole save (grading included) and the book's part alone
// (the duplicate test and the write), on a section of 10,000 and 20,000 entries, and on an
// empty one for the part that does not grow with the book (the grading, the flush).
//
//   bench_book                                   both, every size
//   bench_book --benchmark_filter=SaveInBook     grading, duplicate test and write
//   bench_book --benchmark_filter=Store          duplicate test and write
//
// Every save goes to a fresh copy of the book (copied outside the timing), in a temporary
// folder; the write ends with the file flushed to the disk, so the times include that.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "book/PuzzleBook.h"
#include "creation/BookPuzzles.h"
#include "creation/CreationSetup.h"

namespace {

using namespace kel;
namespace fs = std::filesystem;

// A puzzle the grading files as Easy (kelmora-cli create --level 0 --any-solutions --seed 3).
const std::string kEasy = "045900200001600000000084060006000729074506003030000000300207601000090080000000350";

// A book whose "3Easy" section holds `entries` distinct stored forms, then another section.
std::string BookText(int entries) {
    std::string text = "[3Easy]\r\n";
    for (int k = 1; k <= entries; ++k) {
        std::string v(81, 'x');
        for (int d = 0, n = k; n > 0; ++d, n /= 9) v[static_cast<size_t>(d)] = static_cast<char>('H' + n % 9);
        text += std::to_string(k) + "=" + v + "\r\n";
    }
    return text + "[3Mild]\r\n1=" + std::string(81, 'x') + "\r\n";
}

struct BookFolder {
    explicit BookFolder(int entries)
        : Path(fs::temp_directory_path() / ("kelmora-bench-book-" + std::to_string(::getpid()))),
          Text(BookText(entries)) {
        fs::create_directories(Path);
    }
    ~BookFolder() {
        std::error_code ec;
        fs::remove_all(Path, ec);
    }
    void Fresh(const std::string& file) const { std::ofstream(file, std::ios::binary) << Text; }
    fs::path Path;
    std::string Text;
};

void BM_SaveInBook(benchmark::State& state) {
    const BookFolder folder(static_cast<int>(state.range(0)));
    CreationSetup setup(3, 1);
    setup.Settings.OnlyOneSolution = false;
    PuzzleBook book;
    book.InitBook(folder.Path.string(), setup.Settings);
    for (auto _ : state) {
        state.PauseTiming();
        folder.Fresh(book.BookPath);
        state.ResumeTiming();
        const SaveOutcome saved = SaveInBook(setup.Ctx, book, kEasy);
        if (saved.Result != SaveResult::Saved || saved.Level != Level::Easy) state.SkipWithError("not saved as Easy");
    }
}
BENCHMARK(BM_SaveInBook)->Arg(0)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Store(benchmark::State& state) {
    const BookFolder folder(static_cast<int>(state.range(0)));
    PuzzleBook book;
    book.BookPath = (folder.Path / PuzzleBook::FileName).string();
    const std::string value = PuzzleBook::EncodeBookValue(kEasy, "123456789");
    for (auto _ : state) {
        state.PauseTiming();
        folder.Fresh(book.BookPath);
        state.ResumeTiming();
        BookNotes notes;
        if (book.Store(notes, "3Easy", value).Result != SaveResult::Saved) state.SkipWithError("not stored");
    }
}
BENCHMARK(BM_Store)->Arg(0)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
