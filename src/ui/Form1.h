#pragma once
// The splash window: a borderless picture for two seconds, or until the first key or click,
// then the main window.

#include <QWidget>
#include <functional>

class QLabel;
class QTimer;

namespace kel::ui {

class Form1 : public QWidget {
    Q_OBJECT
public:
    // showMain runs once when the timer fires or at the first key or click (which goes no
    // further); the splash window then closes itself.
    explicit Form1(std::function<void()> showMain, QWidget* parent = nullptr);

    QTimer* Timer1() const { return Timer; }
    QLabel* Picture1() const { return Picture; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void TimerTick();

    std::function<void()> ShowMain;
    QLabel* Picture = nullptr;
    QTimer* Timer = nullptr;
};

} // namespace kel::ui
