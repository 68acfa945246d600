// The start of play: a first start opens on a new puzzle of the level last played (Easy for
// a new player) with its level shown; a game left unfinished is offered first.
#include <QLabel>
#include <functional>

#include "PrintFixture.h"
#include "book/Levels.h"

namespace kel::test {
namespace {

class Start : public PrintFixture {
protected:
    std::string Label() const { return Win->LevLabel()->text().toStdString(); }
};

TEST_F(Start, AFirstStartOpensOnANewPuzzleOfTheLevelLastPlayed) {
    struct Case {
        const char* Name;
        std::optional<kel::Level> LastPlayed;  // none: a new player
        const char* Book;
        const char* Label;
    };
    const Case cases[] = {
        {"a new player", std::nullopt, "0", "Level : Easy"},
        {"Hard played last", kel::Level::Hard, "4", "Level : Hard"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Fill(std::string(81, '0'));
        if (c.LastPlayed) Win->LastLevel = *c.LastPlayed;
        Win->close();  // kept on exit
        MakeWindow(Services);
        TheGame.book.BookPath = (Dir / "Kelmorabook.kbk").string();
        WriteBook(c.Book);
        Win->show();
        Prompter.Clear();
        Win->StartPlaying();
        EXPECT_TRUE(Prompter.Log.empty()) << "nothing to offer, nothing to ask";
        EXPECT_TRUE(TheGame.play.HasPuzzle());
        EXPECT_EQ(Givens(Grid()), Givens(Puzzle9));
        EXPECT_EQ(Label(), c.Label);
        EXPECT_NE(Win->ClockPanel()->text(), "") << "the clock runs";
    }
}

TEST_F(Start, AGameLeftUnfinishedIsOfferedAndANoStartsANewPuzzle) {
    struct Case {
        bool TakeItUp;
        const char* Label;
    };
    for (const Case c : {Case{true, "Level : Mild"}, Case{false, "Level : Easy"}}) {
        SCOPED_TRACE(c.TakeItUp);
        Fill(Puzzle9);
        TheGame.play.SetLevel(kel::Level::Mild);
        TheGame.play.Enter(3, '4');
        const std::string kept = Grid();
        Win->close();
        Fill(std::string(81, '0'));
        MakeWindow(Services);
        TheGame.book.BookPath = (Dir / "Kelmorabook.kbk").string();
        WriteBook("0");
        Win->show();
        Prompter.Clear();
        Prompter.Answers = {c.TakeItUp};
        Win->StartPlaying();
        EXPECT_EQ(Prompter.Texts(), std::vector<std::string>{"Do you want to go on with the game you left last time?"});
        EXPECT_EQ(Grid() == kept, c.TakeItUp);
        EXPECT_TRUE(TheGame.play.HasPuzzle());
        EXPECT_EQ(Label(), c.Label);
    }
}

TEST_F(Start, EndedWhileTheQuestionIsOpenTheKeptGameStays) {
    Fill(Puzzle9);
    TheGame.play.Enter(3, '4');
    const std::string kept = Grid();
    Win->close();
    Fill(std::string(81, '0'));
    // SIGTERM while the player has not answered yet: the grid is still empty.
    struct EndedWhileAsking final : Prompter {
        std::function<void()> End;
        void Message(const std::string&, const std::string&) override {}
        bool AskYesNo(const std::string&, const std::string&) override {
            End();
            return false;
        }
    } asking;
    ui::ShellServices s = Services;
    s.prompter = &asking;
    MakeWindow(s);
    // The program's quit closes its windows.
    asking.End = [&] {
        Win->SaveAndQuit();
        Win->close();
    };
    Win->StartPlaying();
    Win.reset();
    MakeWindow(Services);
    Prompter.Answers = {true};
    ASSERT_TRUE(Win->OfferSavedGame());
    EXPECT_EQ(Grid(), kept);
}

} // namespace
} // namespace kel::test
