// The splash window: its picture and size, and the hand-over to the main window.
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QTest>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

#include "ui/Form1.h"

namespace kel::test {
namespace {

TEST(Splash, ShowsItsPictureThenHandsOverOnceAndCloses) {
    int shown = 0;
    QPointer<ui::Form1> splash = new ui::Form1([&] { ++shown; });
    EXPECT_EQ(splash->size(), QSize(509, 302));
    EXPECT_TRUE(splash->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_FALSE(splash->Picture1()->pixmap().isNull()) << "the splash picture is compiled in";
    EXPECT_EQ(splash->Timer1()->interval(), 2000);
    EXPECT_TRUE(splash->Timer1()->isSingleShot());
    splash->show();
    splash->Timer1()->start(1);  // no need to wait the two seconds here
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown > 0; }, 5000));
    QTest::qWait(20);
    EXPECT_EQ(shown, 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(splash.isNull()) << "the splash window goes away";
}

} // namespace
} // namespace kel::test
