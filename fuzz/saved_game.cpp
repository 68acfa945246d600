// A game kept between runs: its position and its undo history, as the settings hold them.
// Whatever the bytes, the readers answer; what they accept is a position or a history the
// play grid takes, a history written again reads back the same, and a resumed game always
// comes back (with the history, or as its position alone).
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "play/PlayText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kel;
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    const PlayStateRead position = ReadPlayState(bytes);
    if (position.State == PlayStateRead::Status::Ok) {
        PlayGrid grid;
        FUZZ_CHECK(grid.Load(position.Position));
        const PlayHistory resumed = ResumedHistory(position.Position, bytes);
        FUZZ_CHECK(grid.Load(resumed));
        PlayState shown = grid.State();
        shown.Puzzle = position.Position.Puzzle;
        FUZZ_CHECK(shown == position.Position);
    }

    const PlayHistoryRead history = ReadPlayHistory(bytes);
    if (history.State == PlayHistoryRead::Status::Ok) {
        PlayGrid grid;
        FUZZ_CHECK(grid.Load(history.History));
        FUZZ_CHECK(history.History.Edits.size() <= PlayGrid::MaxEdits + 1);
        const PlayHistoryRead again = ReadPlayHistory(WritePlayHistory(history.History, bytes.size() + 4096));
        FUZZ_CHECK(again.State == PlayHistoryRead::Status::Ok);
        FUZZ_CHECK(again.History == history.History);
    }
    return 0;
}
