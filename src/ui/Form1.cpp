/*
 * Shows a fixed-size splash picture and hands over to the main window once. The timer and an
 * application-wide event filter both lead to TimerTick, and whichever comes first takes the stored
 * callback, so the other finds it empty. The window then closes and, through WA_DeleteOnClose,
 * deletes itself.
 */
#include "ui/Form1.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include "ui/Fonts.h"
#include "ui/Resources.h"

namespace kel::ui {

Form1::Form1(std::function<void()> showMain, QWidget* parent)
    : QWidget(parent), ShowMain(std::move(showMain)) {
    LoadResources();
    setObjectName("Form1");
    // No border, not in the task bar.
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_DeleteOnClose);
    const QSize size(TwipsToPixels(7635), TwipsToPixels(4530));
    setFixedSize(size);

    Picture = new QLabel(this);
    Picture->setObjectName("Picture1");
    Picture->setGeometry(0, 0, size.width(), size.height());
    Picture->setPixmap(QPixmap(":/pictures/splash.png"));
    Picture->setScaledContents(true);

    Timer = new QTimer(this);
    Timer->setObjectName("Timer1");
    Timer->setSingleShot(true);
    Timer->setInterval(2000);
    connect(Timer, &QTimer::timeout, this, &Form1::TimerTick);
    Timer->start();
    // A key or click anywhere in the program, while it is the only window.
    qApp->installEventFilter(this);
}

bool Form1::eventFilter(QObject* watched, QEvent* event) {
    // An empty ShowMain means the handover has begun, so later keys and clicks go on to their own
    // targets.
    if (ShowMain && (event->type() == QEvent::KeyPress || event->type() == QEvent::MouseButtonPress)) {
        TimerTick();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void Form1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
}

void Form1::TimerTick() {
    Timer->stop();
    if (ShowMain) {
        auto show = std::move(ShowMain);
        // A moved-from std::function is in an unspecified state, so it is emptied explicitly, and
        // before the call: events handled inside show() cannot then start a second handover.
        ShowMain = nullptr;
        show();
    }
    close();
}

} // namespace kel::ui
