#pragma once
// The status panel: the solving log in a fixed-pitch font, so that the grid drawings line
// up column under column, and a "Close" button; Escape closes it too. With the steps of
// the solve, a list of the steps under the log's section headers lies under the log, with
// "Previous" and "Next" to walk through them.
//
// The panel is a dock of the main window beside the board: it never lies over the board.
// The player can close it and move it to the board's other side; it does not float.

#include <QDockWidget>
#include <QString>
#include <string>
#include <vector>

#include "play/SolveWalk.h"

class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QTimer;

namespace kel::ui {

class frmStatus : public QDockWidget {
    Q_OBJECT
public:
    explicit frmStatus(QWidget* parent = nullptr);

    // The step of the list's one entry for the placing of the givens ("Givens placed").
    static constexpr int GivensStep = -2;
    static constexpr const char* GivensText = "Givens placed";
    // The width the panel asks for beside the board.
    static int PreferredWidth();
    QSize sizeHint() const override;

    // Shows the log. A long log appears at once with its beginning and fills in
    // behind in slices, so the program never stalls on it.
    void SetLog(const std::string& log);
    // The whole log as shown (waits for the slices still to come).
    QString ShownText();
    bool Loading() const { return Next < Pending.size(); }

    // Lists the steps of the solve (none: the panel shows the log alone). A line whose step
    // is GivensStep stands for the placing of all the givens.
    void SetSteps(const std::vector<WalkLine>& lines);
    // The step of the selected line (-1: none); selects the line of a step.
    int CurrentStep() const;
    void ChooseStep(int step);
    // Moves to the next or the previous step line.
    void NextStep();
    void PreviousStep();

    QPlainTextEdit* txtStatus() const { return Text; }
    QPushButton* btnClose() const { return CloseButton; }
    QListWidget* lstSteps() const { return Steps; }
    QPushButton* btnNext() const { return NextButton; }
    QPushButton* btnPrevious() const { return PreviousButton; }

Q_SIGNALS:
    // A step line was selected.
    void StepChosen(int step);
    // The panel closes: whatever it showed elsewhere goes.
    void WalkEnded();

protected:
    void keyPressEvent(QKeyEvent* event) override;  // Escape closes, as "Close" does
    void closeEvent(QCloseEvent* event) override;
    // Up and Down in the list go from step to step, past the headers; Escape closes.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void AppendSlice();
    static constexpr int HeaderRow = -1;

    QPlainTextEdit* Text = nullptr;
    QPushButton* CloseButton = nullptr;
    QTimer* Feeder = nullptr;
    QSplitter* Split = nullptr;
    QListWidget* Steps = nullptr;
    QPushButton* NextButton = nullptr;
    QPushButton* PreviousButton = nullptr;
    std::vector<int> RowStep;  // per list row: its step, HeaderRow for a header
    void MoveBy(int direction);
    QString Pending;
    qsizetype Next = 0;
};

} // namespace kel::ui
