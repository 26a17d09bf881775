// The window on the screen it is given (ctest runs it on virtual screens of 1920 × 1080 and of
// 1280 × 800, and of 1920 × 1080 at scale 1.5): where the screen's free area holds the whole frame
// the window is exactly its layout; elsewhere it opens inside that area, its layout scrolls, and
// every control a consultation reaches can be reached by Tab and is scrolled into view.
#include "consult/consultstate.h"
#include "expected.h"
#include "ui/form1.h"
#include "windowtest.h"

#include <QApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

class TestScreens : public WindowTest
{
    Q_OBJECT

private Q_SLOTS:
    void windowFitsTheScreen();
    void everyControlCanBeReachedAndSeen();

private:
    bool frameFits() const;
    QRect visibleArea() const;
};

bool TestScreens::frameFits() const
{
    const QSize available = m_window->screen()->availableGeometry().size();
    return available.width() >= expected::windowFrame.width() &&
           available.height() >= expected::windowFrame.height();
}

// The part of the window that shows its layout, in the window's coordinates.
QRect TestScreens::visibleArea() const
{
    const auto *area = m_window->findChild<QScrollArea *>();
    const QWidget *viewport = area->viewport();
    return {viewport->mapTo(m_window, QPoint(0, 0)), viewport->size()};
}

void TestScreens::windowFitsTheScreen()
{
    const QRect available = m_window->screen()->availableGeometry();
    const QSize layout = expected::windowSize;
    QCOMPARE(m_window->windowTitle(), expected::windowCaption);
    QVERIFY2(available.contains(m_window->frameGeometry()),
             qPrintable(u"frame %1,%2 %3x%4"_s.arg(m_window->frameGeometry().x())
                            .arg(m_window->frameGeometry().y())
                            .arg(m_window->frameGeometry().width())
                            .arg(m_window->frameGeometry().height())));
    const auto *area = m_window->findChild<QScrollArea *>();
    QVERIFY(area);
    // The user may enlarge the window up to its layout and the scroll bars it needs, not beyond.
    const QScrollBar *across = area->horizontalScrollBar();
    const QScrollBar *down = area->verticalScrollBar();
    QCOMPARE(m_window->maximumSize(),
             layout + QSize(down->isVisible() ? down->sizeHint().width() : 0,
                            across->isVisible() ? across->sizeHint().height() : 0));
    if (frameFits()) {
        QCOMPARE(m_window->size(), layout);
        QVERIFY(!area->horizontalScrollBar()->isVisible());
        QVERIFY(!area->verticalScrollBar()->isVisible());
        // Every control stands where the layout puts it in the window.
        for (const expected::LayoutControl &control : expected::layout) {
            if (*control.parent)
                continue;
            auto *widget = findControl<QWidget>(*m_window, control.name);
            QCOMPARE(widget->mapTo(m_window, QPoint(0, 0)), control.geometry.topLeft());
        }
        return;
    }
    // As large as the free area allows, with scroll bars in the direction that does not fit: a
    // direction that scrolls fills the free area, one that does not shows the whole layout (and
    // the other direction's bar).
    const QSize frame = m_window->frameGeometry().size();
    QVERIFY(frame.width() < expected::windowFrame.width() ||
            frame.height() < expected::windowFrame.height());
    if (across->isVisible())
        QCOMPARE(frame.width(), available.width());
    else
        QCOMPARE(m_window->width(),
                 layout.width() + (down->isVisible() ? down->sizeHint().width() : 0));
    if (down->isVisible())
        QCOMPARE(frame.height(), available.height());
    else
        QCOMPARE(m_window->height(),
                 layout.height() + (across->isVisible() ? across->sizeHint().height() : 0));
}

void TestScreens::everyControlCanBeReachedAndSeen()
{
    // A whole consultation opens every question and the score entry.
    click(ui->RadioGroup1Yes);
    ui->Edit1->setText(u"185"_s);
    ui->Edit2->setText(u"250"_s);
    ui->Button1->setFocus(); // Button4 is disabled on success, which leaves the focus nowhere
    QTest::mouseClick(ui->Button4, Qt::LeftButton);
    click(ui->RadioGroup2Yes);
    click(ui->RadioGroup3No);
    click(ui->RadioGroup4No);
    click(ui->RadioGroup5Theory);
    QCOMPARE(ConsultState.Step, csSkills);

    // Tab goes round every control a user can reach, and each shows whole when it has the focus.
    const QList<QWidget *> reachable = {
        ui->RadioGroup1Yes,
        ui->RadioGroup2Yes,
        ui->RadioGroup3No,
        ui->RadioGroup4No,
        ui->RadioGroup5Theory,
        ui->Edit1,
        ui->Edit2,
        ui->Button1,
        ui->Button2,
        ui->Button3,
        ui->Memo1,
        ui->Memo2,
        ui->Memo3,
    };
    ui->RadioGroup1Yes->setFocus(Qt::TabFocusReason);
    for (QWidget *next : reachable) {
        QCOMPARE(QApplication::focusWidget(), next);
        const QRect shown(next->mapTo(m_window, QPoint(0, 0)), next->size());
        QVERIFY2(visibleArea().contains(shown), qPrintable(next->objectName()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(QApplication::focusWidget(), ui->RadioGroup1Yes);
    QVERIFY(m_open->boxes.isEmpty()); // 185.25 reaches the full-time bar
}

QTEST_MAIN(TestScreens)
#include "tst_screens.moc"
