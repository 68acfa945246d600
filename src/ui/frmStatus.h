#pragma once
// The status window: the solving log in a fixed-pitch font, so that the grid
// drawings line up column under column, and a "Close" button; Escape closes it too.

#include <QString>
#include <QWidget>
#include <string>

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

    QPlainTextEdit* txtStatus() const { return Text; }
    QPushButton* btnClose() const { return CloseButton; }

protected:
    void keyPressEvent(QKeyEvent* event) override;  // Escape closes, as "Close" does

private:
    void AppendSlice();

    QPlainTextEdit* Text = nullptr;
    QPushButton* CloseButton = nullptr;
    QTimer* Feeder = nullptr;
    QString Pending;
    qsizetype Next = 0;
};

} // namespace kel::ui
