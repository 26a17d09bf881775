// Our layer over Qt Widgets: radio groups that report only the user's new choices, pane appends,
// panes wrapping a long unbroken run as Qt does, fields holding a huge text, the boxes' seam and
// caption, text copied out of a box, and where the window opens and how its page fits.
#include "widgets/boxes.h"
#include "widgets/field.h"
#include "widgets/pane.h"
#include "widgets/radiogroup.h"
#include "windowtest.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// A window with a button, a three-item group and a second button, in that tab order.
struct GroupFixture
{
    QWidget window;
    QPushButton *before = new QPushButton(u"before"_s, &window);
    RadioGroup *group = new RadioGroup(&window);
    QPushButton *after = new QPushButton(u"after"_s, &window);

    GroupFixture()
    {
        group->setGeometry(0, 30, 200, 80);
        after->move(0, 120);
        for (int i = 0; i < 3; ++i) {
            auto *item = new RadioItem(QString::number(i), group);
            item->setGeometry(8, 14 + 20 * i, 180, 19);
        }
        group->bindItems();
        QWidget::setTabOrder(before, group->items()[0]);
        QWidget::setTabOrder(group->items()[0], group->items()[1]);
        QWidget::setTabOrder(group->items()[1], group->items()[2]);
        QWidget::setTabOrder(group->items()[2], after);
        window.show();
        window.activateWindow();
        before->setFocus();
    }

    bool ready() { return QTest::qWaitForWindowActive(&window); }

    QRadioButton *item(int i) const { return group->items()[i]; }
};

// How a user copies a box's text.
// How text leaves a box: Ctrl+C on its text or on its OK button (where the focus is), with
// something selected or nothing, the text's menu, or a drag.
enum class Copy { CtrlC, CtrlCOnOk, CtrlCOnOkNothingSelected, MenuCopy, MenuSelectAllCopy, Drag };

} // namespace

Q_DECLARE_METATYPE(Copy)

class TestWidgets : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void groupFiresOnlyOnNewSelection();
    void clearingSelectionFiresNothing();
    void arrowKeysSelectNeighbours();
    void tabEntersThroughSelectedOrFirstItem();
    void disabledGroupIsSkippedAndKeepsCaption();
    void clicksAnywhereOnARowSelect_data();
    void clicksAnywhereOnARowSelect();
    void noClickLeavesTheFocusOnAnUnchosenItem();
    void dragOffWithNothingChosenGivesTheFocusBack_data();
    void dragOffWithNothingChosenGivesTheFocusBack();
    void appendToPane_data();
    void appendToPane();
    void appendScrollsToTheEnd();
    void longRunWrapsAtThePaneWidth_data();
    void longRunWrapsAtThePaneWidth();
    void fieldShowsItsTextAndCursor_data();
    void fieldShowsItsTextAndCursor();
    void boxesPassThroughTheSeam();
    void realBoxes_data();
    void realBoxes();
    void copiedBoxTextIsTheText_data();
    void copiedBoxTextIsTheText();
};

void TestWidgets::groupFiresOnlyOnNewSelection()
{
    GroupFixture f;
    QVERIFY(f.ready());
    QSignalSpy selected(f.group, &RadioGroup::selected);
    QCOMPARE(f.group->itemIndex(), -1);

    click(f.item(1));
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.takeFirst().at(0).toInt(), 1);
    QCOMPARE(f.group->itemIndex(), 1);

    click(f.item(1)); // the item already selected
    QTest::keyClick(f.item(1), Qt::Key_Space);
    QCOMPARE(selected.count(), 0);

    click(f.item(2));
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.takeFirst().at(0).toInt(), 2);
}

void TestWidgets::clearingSelectionFiresNothing()
{
    GroupFixture f;
    QVERIFY(f.ready());
    QSignalSpy selected(f.group, &RadioGroup::selected);
    click(f.item(0));
    f.group->clearSelection();
    QCOMPARE(f.group->itemIndex(), -1);
    for (QRadioButton *item : f.group->items())
        QVERIFY(!item->isChecked());
    QCOMPARE(selected.count(), 1);
    // The item selected before the clearing is new again.
    click(f.item(0));
    QCOMPARE(selected.count(), 2);
}

void TestWidgets::arrowKeysSelectNeighbours()
{
    GroupFixture f;
    QVERIFY(f.ready());
    QSignalSpy selected(f.group, &RadioGroup::selected);
    f.item(0)->setFocus();
    QTest::keyClick(f.item(0), Qt::Key_Down); // from a focused but unselected first item
    QCOMPARE(f.group->itemIndex(), 1);
    QVERIFY(f.item(1)->hasFocus());
    QTest::keyClick(f.item(1), Qt::Key_Right);
    QTest::keyClick(f.item(2), Qt::Key_Down); // wraps around
    QCOMPARE(f.group->itemIndex(), 0);
    QTest::keyClick(f.item(0), Qt::Key_Up);
    QCOMPARE(f.group->itemIndex(), 2);
    QCOMPARE(selected.count(), 4);
}

void TestWidgets::tabEntersThroughSelectedOrFirstItem()
{
    GroupFixture f;
    QVERIFY(f.ready());
    QTest::keyClick(f.before, Qt::Key_Tab);
    QVERIFY(f.item(0)->hasFocus());
    QVERIFY(!f.item(0)->isChecked()); // focused, not selected
    QTest::keyClick(f.item(0), Qt::Key_Tab);
    QVERIFY(f.after->hasFocus());

    click(f.item(2));
    f.before->setFocus();
    QTest::keyClick(f.before, Qt::Key_Tab);
    QVERIFY(f.item(2)->hasFocus());
    QTest::keyClick(f.item(2), Qt::Key_Backtab);
    QVERIFY(f.before->hasFocus());

    f.group->clearSelection();
    QTest::keyClick(f.before, Qt::Key_Tab);
    QVERIFY(f.item(0)->hasFocus());
    QTest::keyClick(f.item(0), Qt::Key_Space);
    QCOMPARE(f.group->itemIndex(), 0);
}

void TestWidgets::disabledGroupIsSkippedAndKeepsCaption()
{
    GroupFixture f;
    QVERIFY(f.ready());
    f.item(0)->setFocus();
    f.group->setItemsEnabled(false);
    // The focus is left on the window itself, not handed to a neighbour.
    QCOMPARE(QApplication::focusWidget(), nullptr);
    QVERIFY(f.group->isEnabled()); // the frame and caption keep their colours
    for (QRadioButton *item : f.group->items())
        QVERIFY(!item->isEnabled());

    f.before->setFocus();
    QTest::keyClick(f.before, Qt::Key_Tab);
    QVERIFY(f.after->hasFocus());
    QSignalSpy selected(f.group, &RadioGroup::selected);
    click(f.item(1));
    QCOMPARE(selected.count(), 0);

    f.group->setItemsEnabled(true);
    click(f.item(1));
    QCOMPARE(selected.count(), 1);
}

void TestWidgets::clicksAnywhereOnARowSelect_data()
{
    QTest::addColumn<QPoint>("where"); // in the second item's row
    QTest::newRow("on the circle") << QPoint(6, 9);
    QTest::newRow("right of the text") << QPoint(120, 9);
    QTest::newRow("at the row's far end") << QPoint(178, 9);
    QTest::newRow("at the row's bottom edge") << QPoint(150, 18);
}

void TestWidgets::clicksAnywhereOnARowSelect()
{
    QFETCH(QPoint, where);
    GroupFixture f;
    QVERIFY(f.ready());
    QSignalSpy selected(f.group, &RadioGroup::selected);
    QTest::mouseClick(f.item(1), Qt::LeftButton, {}, where);
    QCOMPARE(f.group->itemIndex(), 1);
    QCOMPARE(selected.count(), 1);
    QVERIFY(f.item(1)->hasFocus());
}

void TestWidgets::noClickLeavesTheFocusOnAnUnchosenItem()
{
    GroupFixture f;
    QVERIFY(f.ready());
    click(f.item(2));
    f.before->setFocus();

    // The caption and the empty rest of the group take no click and give no focus.
    QTest::mouseClick(f.group, Qt::LeftButton, {}, QPoint(100, 5));
    QTest::mouseClick(f.group, Qt::LeftButton, {}, QPoint(100, 77));
    QCOMPARE(QApplication::focusWidget(), f.before);
    QCOMPARE(f.group->itemIndex(), 2);

    // A press on another item that is dragged off it chooses nothing and leaves the focus on the
    // chosen answer, so that Tab and Space go on from there.
    QTest::mousePress(f.item(0), Qt::LeftButton, {}, QPoint(50, 9));
    QTest::mouseMove(f.item(0), QPoint(50, 40));
    QTest::mouseRelease(f.item(0), Qt::LeftButton, {}, QPoint(50, 40));
    QCOMPARE(f.group->itemIndex(), 2);
    QCOMPARE(QApplication::focusWidget(), f.item(2));
    QTest::keyClick(f.item(2), Qt::Key_Space);
    QCOMPARE(f.group->itemIndex(), 2);
    f.before->setFocus();
    QTest::keyClick(f.before, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), f.item(2));
}

void TestWidgets::dragOffWithNothingChosenGivesTheFocusBack_data()
{
    QTest::addColumn<int>("focusedItem"); // the item with the focus before the press, or -1
    QTest::addColumn<int>("pressedItem");
    QTest::newRow("from the control before") << -1 << 1;
    QTest::newRow("from the group's first item") << 0 << 2;
    QTest::newRow("off the focused item itself") << 0 << 0;
}

// With nothing chosen, a press dragged off an item chooses nothing and hands the focus back to
// where it was: Tab then enters the group through its first item, and Space on the pressed item
// answers nothing.
void TestWidgets::dragOffWithNothingChosenGivesTheFocusBack()
{
    QFETCH(int, focusedItem);
    QFETCH(int, pressedItem);
    GroupFixture f;
    QVERIFY(f.ready());
    QWidget *before = focusedItem < 0 ? static_cast<QWidget *>(f.before) : f.item(focusedItem);
    before->setFocus(Qt::TabFocusReason);
    QSignalSpy selected(f.group, &RadioGroup::selected);

    QTest::mousePress(f.item(pressedItem), Qt::LeftButton, {}, QPoint(50, 9));
    QTest::mouseMove(f.item(pressedItem), QPoint(50, 40));
    QTest::mouseRelease(f.item(pressedItem), Qt::LeftButton, {}, QPoint(50, 40));
    QCOMPARE(QApplication::focusWidget(), before);
    QCOMPARE(f.group->itemIndex(), -1);

    f.before->setFocus();
    QTest::keyClick(f.before, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), f.item(0));
    QTest::keyClick(f.item(0), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), f.after);
    QTest::keyClick(f.after, Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), f.item(0));
    QCOMPARE(selected.count(), 0);
}

void TestWidgets::appendToPane_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("after");

    QTest::newRow("empty pane") << QString() << QStringList{u"a"_s, QString()} << u"a\n\n"_s;
    QTest::newRow("after a line break") << u"a\n"_s << QStringList{u"b"_s} << u"a\nb\n"_s;
    QTest::newRow("pane holding one empty line") << u"\n"_s << QStringList{u"a"_s} << u"\na\n"_s;
    // Text the user typed without a final line break.
    QTest::newRow("typed line is ended first")
        << u"typed"_s << QStringList{u"a"_s, u"b"_s} << u"typed\na\nb"_s;
    QTest::newRow("empty line only ends a typed line")
        << u"typed"_s << QStringList{QString()} << u"typed\n"_s;
}

void TestWidgets::appendToPane()
{
    QFETCH(QString, before);
    QFETCH(QStringList, lines);
    QFETCH(QString, after);

    QPlainTextEdit pane;
    pane.setPlainText(before);
    ::appendToPane(&pane, lines);
    QCOMPARE(pane.toPlainText(), after);
}

void TestWidgets::appendScrollsToTheEnd()
{
    QPlainTextEdit pane;
    pane.resize(200, 80);
    pane.show();
    QStringList many;
    for (int i = 0; i < 200; ++i)
        many << QString::number(i);
    ::appendToPane(&pane, many);
    ::appendToPane(&pane, {u"last"_s});
    QCOMPARE(paneLines(&pane).size(), 202);
    QCOMPARE(pane.textCursor().position(), pane.document()->characterCount() - 1);
    // The last appended line shows.
    QTextCursor last(pane.document()->findBlockByNumber(200));
    QCOMPARE(last.block().text(), u"last"_s);
    QVERIFY(pane.viewport()->rect().contains(pane.cursorRect(last)));
}

namespace {

// Where each line of `block` starts, once the pane's layout has laid it out at its width.
QList<int> lineStarts(const QPlainTextEdit &pane, const QTextBlock &block)
{
    pane.document()->documentLayout()->blockBoundingRect(block);
    QList<int> starts;
    for (int i = 0; i < block.layout()->lineCount(); ++i)
        starts.append(block.layout()->lineAt(i).textStart());
    return starts;
}

// Every line of `block` fits the width it was laid out at.
bool linesFit(const QTextBlock &block)
{
    for (int i = 0; i < block.layout()->lineCount(); ++i) {
        const QTextLine line = block.layout()->lineAt(i);
        if (line.naturalTextWidth() > line.width())
            return false;
    }
    return block.layout()->lineCount() > 0;
}

} // namespace

void TestWidgets::longRunWrapsAtThePaneWidth_data()
{
    QTest::addColumn<QString>("run");
    // Whether the run's lines break where Qt's own wrapping breaks them: so for a paragraph that is
    // the run alone; words before the run may share its first line instead.
    QTest::addColumn<bool>("asQtBreaks");

    QTest::newRow("Latin letters") << QString(3000, u'x') << true;
    QTest::newRow("two scripts") << u"abcdeабвгд"_s.repeated(300) << true;
    QTest::newRow("combining marks and emoji") << u"e\u0301a\U0001F600"_s.repeated(600) << true;
    QTest::newRow("words, then the run")
        << u"Запити та відповіді "_s.repeated(3) + QString(3000, u'x') << false;
    // Longer than the longest run wrapped anywhere, but of words: it breaks between them.
    QTest::newRow("words alone, 1,200 characters")
        << u"Запити та відповіді "_s.repeated(60) << true;
}

// A paragraph holding a run far longer than a line with no break opportunity wraps at the pane's
// width, as Qt's own wrapping does, and keeps its text whole; so after a key typed into it. A
// paragraph of words, below it or in its place, however long, still breaks only at word
// boundaries, as in a bare QPlainTextEdit.
void TestWidgets::longRunWrapsAtThePaneWidth()
{
    QFETCH(QString, run);
    QFETCH(bool, asQtBreaks);
    const QString words = u"Допомога до кожного питання: оберіть одну з відповідей, а потім "
                          "натисніть кнопку ще раз, щоб прочитати наступну пораду."_s;
    const QString text = run + u'\n' + words;

    QWidget window;
    Pane pane(&window);
    QPlainTextEdit bare(&window);
    for (QPlainTextEdit *edit : {static_cast<QPlainTextEdit *>(&pane), &bare}) {
        edit->resize(465, 153);
        edit->setPlainText(text);
    }
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    for (int edit = 0; edit < 2; ++edit) {
        if (edit == 1) {
            // A key typed into the middle of the run lays its paragraph out again.
            for (QPlainTextEdit *typedInto : {static_cast<QPlainTextEdit *>(&pane), &bare}) {
                QTextCursor cursor(typedInto->document());
                cursor.setPosition(int(run.size() / 2));
                typedInto->setTextCursor(cursor);
                QTest::keyClick(typedInto, Qt::Key_Z);
            }
        }
        const QTextBlock runBlock = pane.document()->firstBlock();
        const QTextBlock bareRunBlock = bare.document()->firstBlock();
        QVERIFY(linesFit(runBlock));
        QCOMPARE_GT(lineStarts(pane, runBlock).size(), run.size() / 400); // wrapped, not cut
        if (asQtBreaks)
            QCOMPARE(lineStarts(pane, runBlock), lineStarts(bare, bareRunBlock));
        QCOMPARE(lineStarts(pane, runBlock.next()), lineStarts(bare, bareRunBlock.next()));
        QCOMPARE(pane.toPlainText(), bare.toPlainText());
    }
    QCOMPARE(pane.toPlainText().size(), text.size() + 1);
}

void TestWidgets::fieldShowsItsTextAndCursor_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("blinks");
    // Whether the field is left holding a score while its cursor blinks hidden, then given the
    // text and entered again.
    QTest::addColumn<bool>("enteredAgain");

    // The cursor ends up after the spaces, where nothing but the cursor is drawn.
    QTest::newRow("a score") << u"185   "_s << true << false;
    const QString mixed =
        u"Score 185 бал שלום مرحبا e\u0301a\u0308 \U0001F600\U0001F44D\U0001F3FD "_s;
    QString huge = mixed.repeated(Field::kSteadyCursorFrom / mixed.size() + 1);
    huge.append(u"   "_s);
    QTest::newRow("a huge mixed-script text") << huge << false << false;
    QTest::newRow("a huge text, the field left and entered again") << huge << false << true;
}

// A focused field shows its cursor where it is and keeps its whole text as it is typed into; an
// ordinary one blinks its cursor, one holding a huge text shows it steadily and repaints nothing
// when a key is released, also when it was left while its cursor blinked hidden.
void TestWidgets::fieldShowsItsTextAndCursor()
{
    QFETCH(QString, text);
    QFETCH(bool, blinks);
    QFETCH(bool, enteredAgain);
    const int flashTime = QGuiApplication::styleHints()->cursorFlashTime();
    QGuiApplication::styleHints()->setCursorFlashTime(200);
    const auto restore =
        qScopeGuard([flashTime] { QGuiApplication::styleHints()->setCursorFlashTime(flashTime); });

    QWidget window;
    auto *field = new Field(&window);
    field->setGeometry(10, 10, 60, 21);
    auto *other = new QLineEdit(&window);
    other->setGeometry(10, 40, 60, 21);
    const QString score = u"185   "_s;
    field->setText(enteredAgain ? score : text);
    window.show();
    window.activateWindow();
    field->setFocus();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTRY_VERIFY(field->hasFocus());

    const auto cursorShown = [field] {
        // The paint scrolls the text to the cursor: the cursor's place is read after it.
        const QImage shown = field->grab().toImage();
        const QRect cursor = field->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const QRgb base = field->palette().color(QPalette::Base).rgb();
        const int middle = cursor.center().x();
        for (int x = qMax(middle - 2, 0); x <= qMin(middle + 2, shown.width() - 1); ++x)
            if (shown.pixel(x, cursor.center().y()) != base)
                return true;
        return false;
    };
    if (enteredAgain) {
        // Entered by the program or a click, not by Tab, whose release would reach the field.
        QTRY_VERIFY(!cursorShown());
        other->setFocus();
        QTRY_VERIFY(other->hasFocus());
        field->setText(text);
        field->setFocus();
        QTRY_VERIFY(field->hasFocus());
    }
    int shownCount = 0;
    int hiddenCount = 0;
    for (int i = 0; i < 12; ++i) {
        (cursorShown() ? shownCount : hiddenCount) += 1;
        QTest::qWait(60);
    }
    QCOMPARE_GT(shownCount, 0);
    QCOMPARE(hiddenCount > 0, blinks);

    QTest::keyClick(field, Qt::Key_7);
    QCOMPARE(field->text(), text + u'7');
    QVERIFY(cursorShown());

    // A key released repaints the field only where the cursor blinks (the release starts the
    // blink again): a huge text's cursor is shown already, and each paint measures all the text.
    struct PaintCount : QObject
    {
        int paints = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            paints += event->type() == QEvent::Paint;
            return false;
        }
    } count;
    QTest::keyPress(field, Qt::Key_8);
    QCoreApplication::processEvents(); // the key's own paint
    field->installEventFilter(&count);
    QTest::keyRelease(field, Qt::Key_8);
    QCoreApplication::processEvents();
    field->removeEventFilter(&count);
    QCOMPARE(count.paints > 0, blinks);
    QCOMPARE(field->text(), text + u"78"_s);
    QVERIFY(cursorShown());
}

void TestWidgets::boxesPassThroughTheSeam()
{
    QList<ShownBox> shown;
    setBoxRecorder([&shown](const ShownBox &box) { shown.append(box); });
    showMessageBox(nullptr, u"Повідомлення"_s);
    showErrorBox(nullptr, expected::conversionError(u"x"_s));
    showErrorBox(nullptr, u"ends with a full stop."_s);
    showErrorBox(nullptr, u"ends with a comma,"_s); // a comma sorts before the full stop
    setBoxRecorder({});

    const QString title = u"tst_widgets"_s; // the executable's name, all but its first letter lower
    QCOMPARE(applicationTitle(), title);
    QCOMPARE(shown, (QList<ShownBox>{
                        {ShownBox::Kind::Message, title, u"Повідомлення"_s},
                        {ShownBox::Kind::Error, title, expected::conversionError(u"x"_s) + u'.'},
                        {ShownBox::Kind::Error, title, u"ends with a full stop."_s},
                        {ShownBox::Kind::Error, title, u"ends with a comma,"_s},
                    }));
}

void TestWidgets::realBoxes_data()
{
    QTest::addColumn<bool>("error");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("lines");        // how many lines the text takes; 0 for several
    QTest::addColumn<bool>("scrolls");     // whether the text is taller than the screen holds
    QTest::addColumn<bool>("ofTheWindow"); // or shown with no window

    QTest::newRow("message, Enter")
        << false << int(Qt::Key_Return) << u"Текст"_s << u"Текст"_s << 1 << false << true;
    QTest::newRow("message, Esc") << false << int(Qt::Key_Escape) << u"Текст"_s << u"Текст"_s << 1
                                  << false << true;
    QTest::newRow("error, Enter") << true << int(Qt::Key_Enter) << u"failed"_s << u"failed."_s << 1
                                  << false << true;
    // About 480 pixels of text: within half of a 1920-pixel screen, so one line.
    QTest::newRow("the budget warning, one line")
        << false << int(Qt::Key_Return) << expected::budgetWarning << expected::budgetWarning << 1
        << false << true;
    QString words;
    for (int i = 0; i < 200; ++i)
        words += u"слово "_s;
    words.chop(1);
    QTest::newRow("many words, wrapped")
        << false << int(Qt::Key_Return) << words << words << 0 << false << true;
    // One word longer than a line breaks anywhere, and its end still shows.
    const QString zeros = expected::conversionError(u"150,"_s + QString(300, u'0'));
    QTest::newRow("an unbroken field, wrapped")
        << true << int(Qt::Key_Escape) << zeros << zeros + u'.' << 0 << false << true;
    // A pasted megabyte shows its two ends only, at once, with the OK button on the screen: 2,000
    // characters in all, the marker of the middle left out and the full stop among them.
    const QString huge = u"'"_s + QString(1'000'000, u' ') + u"150,0' is not a valid value"_s;
    QTest::newRow("error, a megabyte long")
        << true << int(Qt::Key_Escape) << huge << (huge.left(1000) + u'…' + huge.right(998) + u'.')
        << 0 << false << true;
    // 2,000 characters show whole; one more, and the middle goes.
    const QString longest = u"слово "_s.repeated(333) + u"кінець"_s.left(2);
    QTest::newRow("2,000 characters, whole")
        << false << int(Qt::Key_Return) << longest << longest << 0 << false << true;
    const QString tooLong = longest + u'ь';
    QTest::newRow("2,001 characters, shortened")
        << false << int(Qt::Key_Return) << tooLong
        << (tooLong.left(1000) + u'…' + tooLong.right(999)) << 0 << false << true;
    const QString tall = u"рядок\n"_s.repeated(99) + u"рядок"_s;
    QTest::newRow("taller than the screen")
        << false << int(Qt::Key_Return) << tall << tall << 0 << true << true;
    // Fitted first with no frame to go by: once the box's own is told, fitted again for it.
    QTest::newRow("taller than the screen, no window")
        << false << int(Qt::Key_Return) << tall << tall << 0 << true << false;
}

void TestWidgets::realBoxes()
{
    QFETCH(bool, error);
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QFETCH(int, lines);
    QFETCH(bool, scrolls);
    QFETCH(bool, ofTheWindow);

    QWidget window; // the program's window: the box opens on its screen
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    struct Seen
    {
        QString caption, text;
        bool icon = false;
        QStringList buttons;
        QRect frame, available, okButton;
        int lineWidth = 0, textWidth = 0, textHeight = 0, fullHeight = 0, lineHeight = 0,
            lineSpacing = 0;
        bool closedByKey = false, scrolls = false, tabReachesText = false;
        QString focused;
    } seen;
    QTimer::singleShot(0, [&seen, key] {
        auto *box = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!box)
            return;
        const auto *label = box->findChild<QLabel *>(u"boxText"_s);
        seen.caption = box->windowTitle();
        seen.text = label->accessibleName();
        seen.icon = box->findChild<QLabel *>(u"boxIcon"_s) != nullptr;
        for (const QPushButton *button : box->findChildren<QPushButton *>())
            seen.buttons << button->text();
        seen.frame = box->frameGeometry();
        seen.available = box->screen()->availableGeometry();
        const auto *ok = box->findChild<QPushButton *>(u"boxOk"_s);
        seen.okButton = QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size());
        seen.lineWidth = box->screen()->geometry().width() / 2;
        seen.textWidth = label->width();
        seen.textHeight = label->height();
        seen.fullHeight = label->heightForWidth(label->width());
        seen.lineHeight = label->fontMetrics().height();
        seen.lineSpacing = label->fontMetrics().lineSpacing();
        if (box->focusWidget()) // what takes the focus as the box is made active
            seen.focused = box->focusWidget()->objectName();
        const auto *scroll = box->findChild<QScrollArea *>();
        seen.scrolls = scroll->viewport()->height() < label->height();
        QTest::keyClick(box->focusWidget(), Qt::Key_Tab);
        seen.tabReachesText = box->focusWidget() == scroll;
        QTest::keyClick(box, Qt::Key(key));
        seen.closedByKey = !box->isVisible();
        if (!seen.closedByKey)
            box->done(QDialog::Accepted);
    });
    if (error)
        showErrorBox(ofTheWindow ? &window : nullptr, text);
    else
        showMessageBox(ofTheWindow ? &window : nullptr, text);

    QVERIFY(seen.closedByKey);
    QCOMPARE(seen.caption, u"tst_widgets"_s);
    QCOMPARE(seen.text, shown);
    QCOMPARE(seen.icon, error);
    QCOMPARE(seen.buttons, QStringList{u"OK"_s});
    QCOMPARE(seen.focused, u"boxOk"_s);
    // Tab reaches the text only where it scrolls, for the keys that scroll it.
    QCOMPARE(seen.scrolls, scrolls);
    QCOMPARE(seen.tabReachesText, scrolls);
    // Wrapped at half the screen's width, with nothing cut off.
    QVERIFY2(seen.textWidth <= seen.lineWidth + 1, qPrintable(QString::number(seen.textWidth)));
    QCOMPARE(seen.textHeight, seen.fullHeight);
    // A font's leading (none in Linux's fonts, a few pixels in Windows') goes between lines, and
    // Qt may leave it below a single line too: one line is shorter than two, however it is spaced.
    const int twoLines = seen.lineHeight + seen.lineSpacing;
    if (lines == 1)
        QVERIFY2(seen.textHeight >= seen.lineHeight && seen.textHeight < twoLines,
                 qPrintable(QString::number(seen.textHeight)));
    else
        QVERIFY2(seen.textHeight >= twoLines, qPrintable(QString::number(seen.textHeight)));
    // Centred on the screen's free area, the frame included, and the OK button on the screen.
    QVERIFY2((seen.frame.center() - seen.available.center()).manhattanLength() <= 2,
             qPrintable(u"%1,%2 %3x%4"_s.arg(seen.frame.x())
                            .arg(seen.frame.y())
                            .arg(seen.frame.width())
                            .arg(seen.frame.height()) +
                        u" in %1x%2"_s.arg(seen.available.width()).arg(seen.available.height())));
    QVERIFY(seen.available.contains(seen.frame));
    QVERIFY(seen.available.contains(seen.okButton));
}

void TestWidgets::copiedBoxTextIsTheText_data()
{
    QTest::addColumn<Copy>("copy");
    QTest::addColumn<QString>("text"); // the error's message, which the box ends with a full stop
    QTest::addColumn<QString>("from"); // the selection: from the first of these shown, or the start
    QTest::addColumn<QString>("to");   // up to the first of these shown, or to the end
    QTest::addColumn<QString>("copied");

    // Wider than a line: the digits wrap, at break marks that are not part of the text.
    const QString zeros = expected::conversionError(u"150,"_s + QString(300, u'0'));
    const QString digits = zeros.left(zeros.indexOf(u"' is"_s));
    const QString words = zeros.mid(zeros.indexOf(u"' is"_s)) + u'.';
    QTest::newRow("all, Ctrl+C") << Copy::CtrlC << zeros << QString() << QString() << zeros + u'.';
    QTest::newRow("the digits, Ctrl+C") << Copy::CtrlC << zeros << QString() << u"' is"_s << digits;
    QTest::newRow("after the digits, Ctrl+C")
        << Copy::CtrlC << zeros << u"' is"_s << QString() << words;
    QTest::newRow("the digits, Ctrl+C on OK")
        << Copy::CtrlCOnOk << zeros << QString() << u"' is"_s << digits;
    // As a Windows message box copies its text.
    QTest::newRow("nothing selected, Ctrl+C on OK")
        << Copy::CtrlCOnOkNothingSelected << zeros << QString() << QString() << zeros + u'.';
    // The text's menu, on every Qt: Copy, and Select All then Copy.
    QTest::newRow("the digits, the menu's Copy")
        << Copy::MenuCopy << zeros << QString() << u"' is"_s << digits;
    QTest::newRow("all, the menu's Select All and Copy")
        << Copy::MenuSelectAllCopy << zeros << QString() << QString() << zeros + u'.';
    // A zero-width space of the text's own is the text's, and stays.
    const QString ownMark = expected::conversionError(u"150,"_s + QString(150, u'0') +
                                                      QChar(0x200B) + QString(150, u'0'));
    QTest::newRow("a mark of the text's own, Ctrl+C")
        << Copy::CtrlC << ownMark << QString() << QString() << ownMark + u'.';
    // Where the X selection is, a drag over the text puts it there.
    if (QGuiApplication::clipboard()->supportsSelection())
        QTest::newRow("all, a drag")
            << Copy::Drag << zeros << QString() << QString() << zeros + u'.';
}

void TestWidgets::copiedBoxTextIsTheText()
{
    QFETCH(Copy, copy);
    QFETCH(QString, text);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, copied);

    QWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QGuiApplication::clipboard()->clear(QClipboard::Clipboard);
    if (QGuiApplication::clipboard()->supportsSelection())
        QGuiApplication::clipboard()->clear(QClipboard::Selection);
    bool selected = false;
    bool menuShown = false;
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!box)
            return;
        auto *label = box->findChild<QLabel *>(u"boxText"_s);
        const QString shown = label->text();
        const qsizetype start = from.isEmpty() ? 0 : shown.indexOf(from);
        const qsizetype end = to.isEmpty() ? shown.size() : shown.indexOf(to);
        switch (copy) {
        case Copy::CtrlC:
            label->setSelection(int(start), int(end - start));
            QTest::keyClick(label, Qt::Key_C, Qt::ControlModifier);
            break;
        case Copy::CtrlCOnOk:
            label->setSelection(int(start), int(end - start));
            [[fallthrough]];
        case Copy::CtrlCOnOkNothingSelected:
            QTest::keyClick(box->findChild<QPushButton *>(u"boxOk"_s), Qt::Key_C,
                            Qt::ControlModifier);
            break;
        case Copy::MenuCopy:
        case Copy::MenuSelectAllCopy: {
            label->setSelection(int(start), int(end - start));
            const auto chooseInMenu = [label, &menuShown](const QString &entry) {
                const QPoint at(2, 2);
                QContextMenuEvent event(QContextMenuEvent::Mouse, at, label->mapToGlobal(at));
                QApplication::sendEvent(label, &event);
                auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
                menuShown = menu != nullptr;
                if (!menu)
                    return;
                if (QAction *action = menu->findChild<QAction *>(entry))
                    action->trigger();
                menu->close();
            };
            if (copy == Copy::MenuSelectAllCopy)
                chooseInMenu(u"select-all"_s);
            chooseInMenu(u"edit-copy"_s);
            break;
        }
        case Copy::Drag:
            QTest::mousePress(label, Qt::LeftButton, {}, QPoint(0, 1));
            QTest::mouseMove(label, QPoint(label->width() - 1, label->height() - 1));
            QTest::mouseRelease(label, Qt::LeftButton, {},
                                QPoint(label->width() - 1, label->height() - 1));
            break;
        }
        selected = label->hasSelectedText();
        box->done(QDialog::Accepted);
    });
    showErrorBox(&window, text);

    QCOMPARE(selected, copy != Copy::CtrlCOnOkNothingSelected);
    if (copy == Copy::MenuCopy || copy == Copy::MenuSelectAllCopy)
        QVERIFY(menuShown);
    QCOMPARE(QGuiApplication::clipboard()->text(copy == Copy::Drag ? QClipboard::Selection
                                                                   : QClipboard::Clipboard),
             copied);
}

QTEST_MAIN(TestWidgets)
#include "tst_widgets.moc"
