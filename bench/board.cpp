// Key press to repaint on the main window's board: a 16x16 grid at its designed size, half
// of it filled and every empty cell full of pencil marks (the most to draw). Each
// iteration sends one key press to the board and lets the window paint what it asked to
// repaint; the figure is the whole time from the key event to the end of the painting.
// Runs on Qt's offscreen platform unless another one is set (QT_QPA_PLATFORM).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>
#include <string>

#include "Game.h"
#include "model/GridModel.h"
#include "ui/AppSettings.h"
#include "ui/frmSOLVER.h"

namespace {

struct Board {
    QTemporaryDir Settings;
    kel::Game TheGame;
    std::unique_ptr<kel::ui::frmSOLVER> Win;

    Board() {
        kel::ui::SetSettingsFolder(Settings.path());
        Win = std::make_unique<kel::ui::frmSOLVER>(TheGame, kel::ui::ShellServices{});
        Win->Timer1()->stop();
        Win->SetBlockSize(4);
        Win->show();
        Win->PlaceOnScreen(QRect(0, 0, 1920, 1040));
        QCoreApplication::processEvents();
        // Every other cell of a complete grid, pencil marks in the rest.
        std::string puzzle;
        for (int r = 0; r < 16; ++r)
            for (int c = 0; c < 16; ++c) puzzle += (r + c) % 2 ? '0' : kel::AllSymbols[static_cast<size_t>((r * 4 + r / 4 + c) % 16)];
        TheGame.play.PutPuzzle(puzzle);
        for (int k = 1; k <= 256; ++k)
            if (!TheGame.play.Symbol(k))
                for (char s : TheGame.play.ComputeCellChoices(k)) TheGame.play.ToggleMark(k, s);
        TheGame.options.MoveOnAfterEntry = false;
        QCoreApplication::processEvents();
    }

    // One key press on the board, then the painting it caused.
    void Press(int key, const QString& text) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(Win->Board(), &press);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        QCoreApplication::processEvents();
    }
};

Board& TheBoard() {
    static Board board;
    return board;
}

// Typing a symbol into the selected cell and deleting it again, in turn: each changes
// the selected cell's symbol, so the whole board repaints (the highlight of the symbol
// may move anywhere).
void BM_KeyToRepaint_Entry16(benchmark::State& state) {
    Board& b = TheBoard();
    b.Win->Board()->Select(2);  // an empty cell
    const char symbol = b.TheGame.play.ComputeCellChoices(2).front();
    int paints = b.Win->Board()->PaintCount();
    bool enter = true;
    for (auto _ : state) {
        if (enter) b.Press(symbol, QString(QChar(symbol)));
        else b.Press(Qt::Key_Delete, QString());
        enter = !enter;
    }
    state.counters["paints_per_key"] =
        double(b.Win->Board()->PaintCount() - paints) / double(state.iterations());
}
BENCHMARK(BM_KeyToRepaint_Entry16)->Unit(benchmark::kMillisecond);

// An arrow key: the selection, its row, column and block and its symbol's cells repaint.
void BM_KeyToRepaint_Arrow16(benchmark::State& state) {
    Board& b = TheBoard();
    b.Win->Board()->Select(120);
    int paints = b.Win->Board()->PaintCount();
    bool right = true;
    for (auto _ : state) {
        b.Press(right ? Qt::Key_Right : Qt::Key_Left, QString());
        right = !right;
    }
    state.counters["paints_per_key"] =
        double(b.Win->Board()->PaintCount() - paints) / double(state.iterations());
}
BENCHMARK(BM_KeyToRepaint_Arrow16)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
