// The candidate pop-up of the main window: which items a right click shows, the
// ticks, the messages, and what choosing an item writes.
#include <QAction>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>
#include <string>

#include "Game.h"
#include "fakes/FakePrompter.h"
#include "support/MainWindowBase.h"
#include "ui/frmSOLVER.h"

namespace kel::test {
namespace {

using ui::frmSOLVER;

constexpr const char* kSomeware = "You must have made an error someware\r\nThere are no possebilities here";

class Popup : public ::testing::Test {
protected:
    Popup() : Win(TheGame, Services()) { TheGame.options.UseRightClick = true; }
    ~Popup() override { Win.mnuPopup()->hide(); }

    ui::ShellServices Services() {
        ui::ShellServices s;
        s.prompter = &Prompter;
        return s;
    }

    void Fill(const std::vector<std::pair<int, const char*>>& cells) {
        for (const auto& [k, text] : cells) ASSERT_EQ(TheGame.play.Enter(k, text[0]), Entry::Placed) << k;
    }
    char Symbol(int k) const { return TheGame.play.Symbol(k); }

    void RightClick(int k) {
        Prompter.Clear();
        Win.CellRightClicked(k, QPoint(10, 10));
    }

    // Captions of the visible items, in order, and of the ticked ones.
    std::string Visible() const {
        std::string s;
        for (int i = 0; i <= 16; ++i)
            if (Win.Popup(i)->isVisible()) s += Win.Popup(i)->text().toStdString();
        return s;
    }
    std::string Ticked() const {
        std::string s;
        for (int i = 0; i <= 16; ++i)
            if (Win.Popup(i)->isChecked()) s += Win.Popup(i)->text().toStdString();
        return s;
    }

    ScratchSettings Settings;
    Game TheGame;
    FakePrompter Prompter;
    frmSOLVER Win;
};

TEST_F(Popup, ListsTheChoicesOfTheCellWithItsOwnSymbolTicked) {
    struct Case {
        const char* Name;
        std::vector<std::pair<int, const char*>> Cells;
        int Cell;
        std::string Visible;
        std::string Ticked;
    };
    // Cell 41 is the centre: row 4, column 4, block 4. Cell 37 shares its row,
    // cell 5 its column, cell 31 its block; cell 1 shares nothing with it.
    const Case cases[] = {
        {"empty cell, empty grid", {}, 41, "123456789", ""},
        {"empty cell", {{37, "3"}, {5, "7"}, {31, "1"}, {1, "2"}}, 41, "245689", ""},
        {"filled cell", {{37, "3"}, {41, "5"}}, 41, "12456789", "5"},
        {"filled cell with its own symbol the only one left",
         {{1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"}, {9, "9"}},
         9, "9", "9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Win.cmdClear();
        Fill(c.Cells);
        RightClick(c.Cell);
        EXPECT_TRUE(Prompter.Log.empty());
        EXPECT_EQ(Win.PopupCell, c.Cell);
        EXPECT_EQ(Visible(), c.Visible);  // never "0", never "A" to "G" in 9x9
        EXPECT_EQ(Ticked(), c.Ticked);
        EXPECT_TRUE(Win.mnuPopup()->isVisible());
        Win.mnuPopup()->hide();
    }
}

TEST_F(Popup, ChoosingAnItemWritesItsSymbolAndTheTickedItemEmptiesTheCell) {
    Fill({{37, "3"}, {41, "5"}});
    RightClick(41);
    Win.Popup(8)->trigger();
    EXPECT_EQ(Symbol(41), '8');
    EXPECT_EQ(Win.Board()->Selected(), 42) << "written as if typed: the selection moves on";

    RightClick(41);
    EXPECT_EQ(Ticked(), "8");
    Win.Popup(8)->trigger();
    EXPECT_EQ(Symbol(41), 0);
    // The menu keeps the ticks of the right click until the next one.
    EXPECT_EQ(Ticked(), "8");
    EXPECT_TRUE(Prompter.Log.empty());

    // The next right click on the now empty cell ticks nothing.
    RightClick(41);
    EXPECT_EQ(Ticked(), "");
    EXPECT_EQ(Visible(), "12456789");
}

TEST_F(Popup, CellWithNoSymbolLeftGetsTheSomewareMessage) {
    // Row 0 holds 2 to 9 and cell 10, in the block of cell 1, holds 1.
    Fill({{2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"}, {9, "9"}, {10, "1"}});
    RightClick(1);
    EXPECT_EQ(Prompter.Texts(), std::vector<std::string>{kSomeware});
    EXPECT_FALSE(Win.mnuPopup()->isVisible());
    EXPECT_EQ(Visible(), "0");
}

TEST_F(Popup, RightClickWhileTheOptionIsOff) {
    TheGame.options.UseRightClick = false;
    RightClick(41);
    EXPECT_EQ(Prompter.Texts(), std::vector<std::string>{"Right click not activated"});
    EXPECT_FALSE(Win.mnuPopup()->isVisible());
    EXPECT_EQ(Win.PopupCell, 0);
}

TEST_F(Popup, OnlyTheRightMouseButtonOpensTheMenu) {
    Win.show();
    const QPoint at = Win.Board()->CellRect(20).center();
    QTest::mousePress(Win.Board(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(Win.Board(), Qt::LeftButton, {}, at);
    EXPECT_FALSE(Win.mnuPopup()->isVisible());
    EXPECT_EQ(Win.PopupCell, 0);

    QTest::mousePress(Win.Board(), Qt::RightButton, {}, at);
    EXPECT_TRUE(Win.mnuPopup()->isVisible());
    EXPECT_EQ(Win.PopupCell, 20);
    EXPECT_TRUE(Prompter.Log.empty());
}

TEST_F(Popup, SixteenBySixteenListsLettersToo) {
    Win.SetBlockSize(4);
    ASSERT_EQ(TheGame.play.CellCount(), 256);
    // Cell 1's row holds 2 to 9 and C to G; cell 81, in its column but not its
    // block, holds B: "1" and "A" are left.
    Fill({{2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"},
          {9, "9"}, {10, "G"}, {11, "C"}, {12, "D"}, {13, "E"}, {14, "F"}, {81, "B"}});
    RightClick(1);
    EXPECT_EQ(Visible(), "1A");
    Win.Popup(10)->trigger();
    EXPECT_EQ(Symbol(1), 'A');
    RightClick(1);
    EXPECT_EQ(Ticked(), "A");
}

} // namespace
} // namespace kel::test
