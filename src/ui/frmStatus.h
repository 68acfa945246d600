#pragma once
// The status window: the solving log in a fixed-pitch font, so that the grid
// drawings line up column under column, and a "Close" button; Escape closes it too.
// With the steps of the solve beside it, the window is wider: a list of the steps under
// the log's section headers, with "Previous" and "Next" to walk through them.

#include <QString>
#include <QWidget>
#include <string>
#include <vector>

#include "play/SolveWalk.h"

class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace kel::ui {

class frmStatus : public QWidget {
    Q_OBJECT
public:
    explicit frmStatus(QWidget* parent = nullptr);

    // Shows the log. A long log appears at once with its beginning and fills in
    // behind in slices, so the program never stalls on it.
    void SetLog(const std::string& log);
    // The whole log as shown (waits for the slices still to come).
    QString ShownText();
    bool Loading() const { return Next < Pending.size(); }

    // Lists the steps of the solve (none: the window shows the log alone).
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
    // The window closes: whatever it showed elsewhere goes.
    void WalkEnded();

protected:
    void keyPressEvent(QKeyEvent* event) override;  // Escape closes, as "Close" does
    void closeEvent(QCloseEvent* event) override;
    // Up and Down in the list go from step to step, past the headers.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void AppendSlice();

    QPlainTextEdit* Text = nullptr;
    QPushButton* CloseButton = nullptr;
    QTimer* Feeder = nullptr;
    QListWidget* Steps = nullptr;
    QPushButton* NextButton = nullptr;
    QPushButton* PreviousButton = nullptr;
    std::vector<int> RowStep;  // per list row: its step, -1 for a header
    void MoveBy(int direction);
    QString Pending;
    qsizetype Next = 0;
};

} // namespace kel::ui
