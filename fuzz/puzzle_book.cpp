// The puzzle book on any file: taking a puzzle of every level and size hands out a
// puzzle string of the grid's symbols or nothing, and saving a puzzle stores it where
// the file is an INI file (or finds it there) and otherwise leaves the file as it was.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "book/IniFile.h"
#include "book/Levels.h"
#include "book/PuzzleBook.h"
#include "creation/CreationContext.h"
#include "creation/CreationSetup.h"
#include "creation/Generator.h"
#include "model/GridModel.h"
#include "model/Options.h"
#include "platform/ProgressWindow.h"
#include "platform/RandomSource.h"
#include "play/BookMessages.h"

namespace {

// Creation on its own, with the seed every run of this target uses.
struct Bench : kel::CreationSetup {
    explicit Bench(int size) : CreationSetup(size, 7) {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string folder = kel::fuzz::ScratchFolder().string();
    kel::fuzz::WriteFile(folder + "/" + kel::PuzzleBook::FileName, bytes);

    // Both sets of sections: the one-solution ones (the default) and the usual ones.
    for (const int gridSize : {3, 4}) {
        for (const bool oneSolution : {true, false}) {
            Bench b(gridSize);
            kel::PuzzleBook book;
            book.InitBook(folder, b.Settings);
            b.Settings.OnlyOneSolution = oneSolution;
            for (const kel::Level level : kel::AllLevels) {
                const std::string p = kel::TakeBookPuzzle(b.Ctx, book, level).Puzzle;
                if (p.empty()) continue;
                FUZZ_CHECK(p.size() == static_cast<std::size_t>(b.Model.CellCount));
                for (char c : p) FUZZ_CHECK(c == '0' || b.Model.SymbolIndex(c) >= 0);
            }
        }
    }

    // Save a puzzle of plain singles.
    Bench b(3);
    kel::PuzzleBook book;
    book.InitBook(folder, b.Settings);
    std::string puzzle(kel::SolutionGrid(3, static_cast<int>(size % 8)));
    for (std::size_t i = 0; i < puzzle.size(); i += 3) puzzle[i] = '0';
    const bool isBook = kel::IniFile::NotIniText(bytes).empty();
    const kel::SaveResult saved = kel::SaveInBook(b.Ctx, book, puzzle).Result;
    if (!isBook) {
        FUZZ_CHECK(saved == kel::SaveResult::Failed);
        FUZZ_CHECK(kel::fuzz::ReadFile(book.BookPath) == bytes);
        return 0;
    }
    // Stored now, or found already there: either way the book holds it.
    FUZZ_CHECK(saved != kel::SaveResult::Failed);
    const std::string value = kel::PuzzleBook::EncodeBookValue(puzzle, b.Model.SymbolSet);
    FUZZ_CHECK(kel::fuzz::ReadFile(book.BookPath).find("=" + value) != std::string::npos);
    return 0;
}
