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
    // The window deletes itself after the hand-over. The QPointer notices that, where a plain
    // pointer would be left dangling.
    QPointer<ui::Form1> splash = new ui::Form1([&] { ++shown; });
    EXPECT_EQ(splash->size(), QSize(509, 302));
    EXPECT_TRUE(splash->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_FALSE(splash->Picture1()->pixmap().isNull()) << "the splash picture is compiled in";
    EXPECT_EQ(splash->Timer1()->interval(), 2000);
    EXPECT_TRUE(splash->Timer1()->isSingleShot());
    splash->show();
    // Starting with 1 also replaces the interval, so the designed 2000 had to be checked before.
    splash->Timer1()->start(1);  // no need to wait the two seconds here
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown > 0; }, 5000));
    // Waits a little longer after the first call, so a second hand-over would have time to show up
    // in the count.
    QTest::qWait(20);
    EXPECT_EQ(shown, 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(splash.isNull()) << "the splash window goes away";
}

TEST(Splash, TheFirstKeyOrClickHandsOverAtOnceAndGoesNoFurther) {
    struct Way {
        const char* Name;
        void (*Press)(QWidget*);
    };
    const Way ways[] = {
        {"a key", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Space); }},
        {"a click", [](QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(20, 20)); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.Name);
        int shown = 0;
        QPointer<ui::Form1> splash = new ui::Form1([&] { ++shown; });
        // The press goes to another widget and still has to end the splash, and it must be
        // swallowed before a filter on that widget sees it.
        splash->show();
        // Whatever has the key: the press is seen before it arrives.
        QWidget other;
        int reached = 0;
        struct Counter : QObject {
            int& N;
            explicit Counter(int& n) : N(n) {}
            bool eventFilter(QObject*, QEvent* e) override {
                // Only presses are counted, since keyClick and mouseClick send a release as well.
                // Returning false lets the event go on as usual.
                if (e->type() == QEvent::KeyPress || e->type() == QEvent::MouseButtonPress) ++N;
                return false;
            }
        } counter(reached);
        other.installEventFilter(&counter);
        way.Press(&other);
        EXPECT_EQ(shown, 1) << "no waiting for the timer";
        EXPECT_EQ(reached, 0) << "the press only closes the title window";
        // A timer still running would hand over a second time.
        EXPECT_FALSE(splash->Timer1()->isActive());
        // Sent before the deferred deletion is carried out, so the splash object still exists here
        // and has to let the press pass.
        way.Press(&other);
        EXPECT_EQ(shown, 1) << "once";
        EXPECT_EQ(reached, 1) << "later presses go where they went";
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(splash.isNull());
    }
}

} // namespace
} // namespace kel::test
