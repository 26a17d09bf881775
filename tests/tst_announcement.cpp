// What a screen reader is told of a step's new lines, and when, decided from the step's actions
// alone: no window, no screen reader.
#include "expected.h"
#include "ui/announcement.h"

#include <QTest>

using namespace consult;

// Checks two pure functions against a table of steps: announcementOf() picks the text from a
// step's actions and the focused control, and announcementTime() picks the moment from the actions
// alone. The data method builds the rows, and the test method then runs once for each of them with
// that row's values. The rows share a few action lists built beforehand, so that two rows can
// differ in the focus alone.
Q_DECLARE_METATYPE(consult::WindowActions)
Q_DECLARE_METATYPE(std::optional<consult::Control>)

class TestAnnouncement : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test pairs the two slots by name: the one ending in _data fills the table for the other,
    // so they must be renamed together.
    void announcement_data();
    void announcement();
};

// Each row a step as the rules write it, the control with the focus, and what is said when.
void TestAnnouncement::announcement_data()
{
    QTest::addColumn<WindowActions>("actions");
    QTest::addColumn<std::optional<Control>>("focus");
    QTest::addColumn<QString>("said");
    QTest::addColumn<AnnouncementTime>("time");

    const WindowAction diplomaAsked = append(Control::Memo1, {expected::diplomaQuestion, {}});
    // Of these four actions just the last appends lines. The score set in the label must not turn
    // up in the expected text.
    const WindowActions scoreEntered = {enable(Control::RadioGroup2), disable(Control::Button4),
                                        setText(Control::Label3, QStringLiteral("150,5")),
                                        diplomaAsked};
    const std::optional<Control> nowhere;

    QTest::newRow("a question, its empty line left out")
        << scoreEntered << nowhere << expected::diplomaQuestion << AnnouncementTime::BeforeActions;
    // The focus is wrapped in std::optional because a value streamed into a row must have exactly
    // the column's type; a bare Control would not match it.
    QTest::newRow("the focus on a control that takes no lines")
        << scoreEntered << std::optional(Control::Edit1) << expected::diplomaQuestion
        << AnnouncementTime::BeforeActions;
    // The same step as above now says nothing, as its one append goes to the focused pane. The
    // time stays BeforeActions, since the focus plays no part in it.
    QTest::newRow("the focus on the pane the lines go to")
        << scoreEntered << std::optional(Control::Memo1) << QString()
        << AnnouncementTime::BeforeActions;

    // Memo3 is written before Memo1 here, so the order of the actions can be told from the order
    // of the panes.
    const WindowActions workAnswered = {append(Control::Memo3, expected::partTime),
                                        enable(Control::RadioGroup4),
                                        append(Control::Memo1, {expected::paymentQuestion, {}})};
    QTest::newRow("two panes, in the order written")
        << workAnswered << nowhere
        << (expected::partTime + QStringList{expected::paymentQuestion}).join(u'\n')
        << AnnouncementTime::BeforeActions;
    // The focus drops the lines of its own pane and keeps the rest of the step: the part-time
    // lines go, the payment question stays.
    QTest::newRow("two panes, the focused one left out")
        << workAnswered << std::optional(Control::Memo3) << expected::paymentQuestion
        << AnnouncementTime::BeforeActions;

    QTest::newRow("a restart: emptied panes and the opening question, said first")
        << WindowActions{clear(Control::Memo1), clear(Control::Memo3),
                         disable(Control::RadioGroup2), clearSelection(Control::RadioGroup2),
                         append(Control::Memo1, expected::openingQuestion)}
        << nowhere << expected::openingQuestion.join(u'\n') << AnnouncementTime::BeforeActions;
    // A message box in the step moves the time to AfterActions. Its own text is not part of what
    // is said.
    QTest::newRow("the budget warning's box, the next question said after it")
        << WindowActions{message(expected::budgetWarning), enable(Control::RadioGroup5),
                         append(Control::Memo1, {expected::skillsQuestion, {}})}
        << nowhere << expected::skillsQuestion << AnnouncementTime::AfterActions;
    // The time follows from the box even where there is no text to say.
    QTest::newRow("an error box, nothing to say")
        << WindowActions{error(expected::conversionError(QStringLiteral("1x")))} << nowhere
        << QString() << AnnouncementTime::AfterActions;
    QTest::newRow("a step with no lines") << WindowActions{enable(Control::Button4)} << nowhere
                                          << QString() << AnnouncementTime::BeforeActions;
}

void TestAnnouncement::announcement()
{
    QFETCH(WindowActions, actions);
    QFETCH(std::optional<Control>, focus);
    QFETCH(QString, said);
    QFETCH(AnnouncementTime, time);

    // QCOMPARE leaves the function on a mismatch, so a row with the wrong text does not get its
    // time checked.
    QCOMPARE(announcementOf(actions, focus), said);
    QCOMPARE(announcementTime(actions), time);
}

QTEST_GUILESS_MAIN(TestAnnouncement)
#include "tst_announcement.moc"
