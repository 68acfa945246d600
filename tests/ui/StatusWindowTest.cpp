// The status window: its look, and a log of several megabytes shown in full
// without holding up the interface.
#include <QCoreApplication>
#include <QDockWidget>
#include <QListWidget>
#include <QFontInfo>
#include <QPointer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>
#include <string>

#include "ui/frmStatus.h"

namespace kel::test {
namespace {

TEST(StatusWindow, IsAPanelThatClosesAndMovesButNeverFloatsWithAFixedPitchFont) {
    ui::frmStatus w;
    EXPECT_EQ(w.windowTitle(), "Status");
    EXPECT_EQ(w.btnClose()->text(), "Close");
    EXPECT_TRUE(w.txtStatus()->isReadOnly());
    EXPECT_EQ(w.txtStatus()->lineWrapMode(), QPlainTextEdit::NoWrap);
    const QFontInfo info(w.txtStatus()->font());
    EXPECT_TRUE(info.fixedPitch()) << info.family().toStdString();
    EXPECT_EQ(w.txtStatus()->font().pointSizeF(), 9.0);
    // A panel beside the board: closed and moved to the board's other side, never over it.
    EXPECT_TRUE(w.features() & QDockWidget::DockWidgetClosable);
    EXPECT_TRUE(w.features() & QDockWidget::DockWidgetMovable);
    EXPECT_FALSE(w.features() & QDockWidget::DockWidgetFloatable);
    EXPECT_EQ(w.allowedAreas(), Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    EXPECT_EQ(w.sizeHint().width(), ui::frmStatus::PreferredWidth());
    // The steps go under the log, with Previous and Next beside Close.
    w.SetSteps({WalkLine{"Solving using method 1", true, -1}, WalkLine{ui::frmStatus::GivensText, false,
                                                                        ui::frmStatus::GivensStep},
                WalkLine{"a step", false, 3}});
    w.resize(500, 700);
    w.show();
    QCoreApplication::processEvents();
    ASSERT_NE(w.lstSteps(), nullptr);
    EXPECT_GE(w.lstSteps()->geometry().top(), w.txtStatus()->geometry().bottom());
    EXPECT_EQ(w.btnPrevious()->text(), "Previous");
    EXPECT_EQ(w.btnNext()->text(), "Next");
    EXPECT_LT(w.btnPrevious()->x(), w.btnClose()->x());
    EXPECT_LT(w.btnClose()->x(), w.btnNext()->x());
    // The givens' entry is a step of its own: Next reaches it past the header, and the step after.
    w.NextStep();
    EXPECT_EQ(w.CurrentStep(), ui::frmStatus::GivensStep);
    w.NextStep();
    EXPECT_EQ(w.CurrentStep(), 3);
    w.PreviousStep();
    w.PreviousStep();
    EXPECT_EQ(w.CurrentStep(), ui::frmStatus::GivensStep) << "never onto the header";
}

TEST(StatusWindow, EscapeClosesIt) {
    auto* w = new ui::frmStatus;
    w->SetLog("a log");
    w->show();
    QPointer<ui::frmStatus> alive(w);
    QTest::keyClick(w->txtStatus(), Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull()) << "closed for good, as Close does";
}

TEST(StatusWindow, ShowsAMultiMegabyteLogWholeStartingAtTheTop) {
    // A log the size of a long 16x16 run with guessing: drawings and step lines.
    std::string log;
    std::string expected;
    for (int i = 0; log.size() < 3'500'000; ++i) {
        const std::string line = i % 20 == 0 ? "+-----------+-----------+  drawing " + std::to_string(i)
                                             : "Row " + std::to_string(i) + " column 3 could only be 7";
        log += line + "\r\n";
        expected += line + "\n";
    }
    expected.pop_back();

    ui::frmStatus w;
    w.show();
    w.SetLog(log);
    // The beginning is there at once; the rest follows in slices.
    EXPECT_TRUE(w.txtStatus()->toPlainText().startsWith("+-----------+"));
    EXPECT_TRUE(w.Loading());
    EXPECT_EQ(w.ShownText().toStdString(), expected);
    EXPECT_FALSE(w.Loading());
    EXPECT_EQ(w.txtStatus()->verticalScrollBar()->value(), 0);

    // A second log replaces the first.
    w.SetLog("short\r\nlog\r\n");
    EXPECT_EQ(w.ShownText(), "short\nlog");
}

} // namespace
} // namespace kel::test
