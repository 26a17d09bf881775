// The window on real widgets, offscreen: its layout control by control, its opening state, restart
// and exit, the certificates question and the score entry, typed or a pasted megabyte, the
// regional decimal separator, a whole consultation and the help button; and, on an X server, the
// box of a pasted million zeros on small screens.
#include "consult/consultstate.h"
#include "consult/questions.h"
#include "platform/regional.h"
#include "ui/application.h"
#include "ui/form1.h"
#include "widgets/boxes.h"
#include "windowtest.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QFontMetrics>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

void click(QPushButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

void type(QLineEdit *field, const QString &text)
{
    QTest::mouseClick(field, Qt::LeftButton);
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

// The requests pane's lines once `questions` are asked: each question is followed by an empty
// line, and the text ends with a line break.
QStringList requests(std::initializer_list<QStringList> questions)
{
    QStringList lines;
    for (const QStringList &question : questions)
        lines += question + QStringList{QString()};
    return lines + QStringList{QString()};
}

const QStringList openingRequests = requests({expected::openingQuestion});

// The X properties `names` of the window `id`, as xprop prints them; empty where xprop is missing.
QString xprop(WId id, const QStringList &names)
{
    QProcess process;
    process.start(u"xprop"_s, QStringList{u"-id"_s, QString::number(id)} + names);
    if (!process.waitForFinished(10'000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The sizes task bars and title bars ask a window's icon for: each must be there to be drawn
// sharply, not scaled up from a smaller one nor down from a large one by a task bar that scales
// roughly.
constexpr std::array iconSizes{16, 32, 48};

// The sizes of the icons in the _NET_WM_ICON of the window `id`, as "16 x 16".
QStringList xIconSizes(WId id)
{
    QStringList sizes;
    const QRegularExpression header(u"Icon \\((\\d+ x \\d+)\\):"_s);
    for (const QRegularExpressionMatch &match : header.globalMatch(xprop(id, {u"_NET_WM_ICON"_s})))
        sizes << match.captured(1);
    return sizes;
}

// How a test takes back and makes again an edit in a pane.
enum class History { Keys, Menu };

// Undo (or redo) in `pane` as the user does it: the keys, or the context menu's entry that shows
// the key's shortcut. For the menu, whether the entry was there to choose; the keys always are.
bool takeStep(QPlainTextEdit *pane, History way, QKeySequence::StandardKey step,
              QKeyCombination keys)
{
    if (way == History::Keys) {
        QTest::keyClick(pane, keys.key(), keys.keyboardModifiers());
        return true;
    }
    const QPoint at(5, 5);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, pane->viewport()->mapToGlobal(at));
    QApplication::sendEvent(pane->viewport(), &event);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    if (!menu)
        return false;
    const QString shortcut = QKeySequence(step).toString(QKeySequence::NativeText);
    QAction *entry = nullptr;
    for (QAction *action : menu->actions()) {
        if (action->text().section(u'\t', 1) == shortcut)
            entry = action;
    }
    const bool enabled = entry && entry->isEnabled();
    menu->close();
    if (enabled)
        entry->trigger();
    return enabled;
}

// The numbers a text names, in order.
QStringList numbersIn(const QString &text)
{
    QStringList numbers;
    for (const QRegularExpressionMatch &match : QRegularExpression(u"\\d+"_s).globalMatch(text))
        numbers += match.captured();
    return numbers;
}

// What `read` gives of `widget`, when it is a `Widget`.
template <typename Widget, typename Base>
std::optional<QString> textOf(const QWidget *widget, QString (Base::*read)() const)
{
    if (const auto *typed = qobject_cast<const Widget *>(widget))
        return (typed->*read)();
    return std::nullopt;
}

// The text or caption of a control of the layout's `kind`; nothing when it is of another kind.
std::optional<QString> shownAs(expected::Kind kind, const QWidget *widget)
{
    using Kind = expected::Kind;
    switch (kind) {
    case Kind::Label:
        return textOf<QLabel>(widget, &QLabel::text);
    case Kind::RadioGroup:
        return textOf<RadioGroup>(widget, &QGroupBox::title);
    case Kind::GroupBox:
        if (qobject_cast<const RadioGroup *>(widget))
            return std::nullopt;
        return textOf<QGroupBox>(widget, &QGroupBox::title);
    case Kind::Edit:
        return textOf<QLineEdit>(widget, &QLineEdit::text);
    case Kind::Button:
        return textOf<QPushButton>(widget, &QAbstractButton::text);
    case Kind::Pane:
        return textOf<QPlainTextEdit>(widget, &QPlainTextEdit::toPlainText);
    }
    return std::nullopt;
}

// How far a consultation has gone before the help button is pressed.
enum class Stage {
    Opening,
    NoCertificates,
    Diploma,
    Work,
    Payment,
    Skills,
    Recommended,
    DiplomaAnsweredAgain,
};

// What the clipboard (or the X selection) holds when the user pastes.
enum class Clipboard {
    Unowned, // nobody owns it: its data has no format at all
    NoText,  // data of another kind only
    Text,
};

enum class Gesture { CtrlV, ShiftInsert, MiddleClick };

} // namespace

Q_DECLARE_METATYPE(Stage)
Q_DECLARE_METATYPE(Clipboard)
Q_DECLARE_METATYPE(Gesture)
Q_DECLARE_METATYPE(History)

class TestForm1 : public WindowTest
{
    Q_OBJECT

private Q_SLOTS:
    void layout_data();
    void layout();
    void windowCaptionAndSize();
    void layoutNamesTheRulesRanges();
    void openingState();
    void restart_data();
    void restart();
    void exit_data();
    void exit();
    void certificatesAnswers();
    void scoreEntry_data();
    void scoreEntry();
    void conversionErrorLeavesEverything();
    void separatorFollowsLocaleChange();
    void regionalSeparator_data();
    void regionalSeparator();
    void qtTextsFollowTheLocale_data();
    void qtTextsFollowTheLocale();
    void typicalConsultation();
    void answerFiresOnlyOnChange();
    void answeringAgain();
    void help_data();
    void help();
    void windowOpensOnScreen();
    void pasteWithoutText_data();
    void pasteWithoutText();
    void undoReachesOnlyTheUsersEdits_data();
    void undoReachesOnlyTheUsersEdits();
    void hugeErrorBoxStaysOnScreen();
    void windowsOnTheDesktop();

private:
    void enterScore(const QString &whole, const QString &fraction);
    void verifyOpeningState(bool memo2HoldsEmptyLine);
    void runToPayment(const QString &whole, bool combinesWork);
    void reach(Stage stage);
};

void TestForm1::enterScore(const QString &whole, const QString &fraction)
{
    type(ui->Edit1, whole);
    type(ui->Edit2, fraction);
    click(ui->Button4);
}

void TestForm1::runToPayment(const QString &whole, bool combinesWork)
{
    click(ui->RadioGroup1Yes);
    enterScore(whole, u"000"_s);
    click(ui->RadioGroup2No);
    click(combinesWork ? ui->RadioGroup3Yes : ui->RadioGroup3No);
}

void TestForm1::layout_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("text"); // what the control shows once the window is open

    for (int row = 0; row < int(expected::layout.size()); ++row) {
        const expected::LayoutControl &control = expected::layout[row];
        QString text = control.text;
        // The start-up asks the opening question in the requests pane.
        if (QByteArrayView(control.name) == "Memo1")
            text += openingRequests.join(u'\n');
        QTest::newRow(control.name) << row << text;
    }
}

// Each control of the layout: its kind, its parent, its place and size, and its text or caption;
// a radio group's items stand in one column inside it.
void TestForm1::layout()
{
    QFETCH(int, row);
    QFETCH(QString, text);
    const expected::LayoutControl &control = expected::layout[row];

    auto *widget = m_window->findChild<QWidget *>(QLatin1StringView(control.name));
    QVERIFY2(widget, control.name);
    const std::optional<QString> shown = shownAs(control.kind, widget);
    QVERIFY2(shown, widget->metaObject()->className());
    QCOMPARE(*shown, text);
    const QWidget *parent = widget->parentWidget();
    if (*control.parent == '\0') {
        // On the window's own surface, whose corner is the corner of the window's client area.
        QCOMPARE(parent->window(), m_window);
        QCOMPARE(parent->mapTo(m_window, QPoint(0, 0)), QPoint(0, 0));
        QVERIFY(std::ranges::none_of(expected::layout, [parent](const auto &other) {
            return parent->objectName() == QLatin1StringView(other.name);
        }));
    } else
        QCOMPARE(parent->objectName(), QLatin1StringView(control.parent));

    if (control.kind == expected::Kind::Label) {
        // Labels size themselves to their text: the place is the layout's, the width the text's.
        QCOMPARE(widget->pos(), control.geometry.topLeft());
        QVERIFY2(widget->width() >= QFontMetrics(widget->font()).horizontalAdvance(text),
                 qPrintable(u"%1 is %2 wide"_s.arg(text).arg(widget->width())));
    } else {
        QCOMPARE(widget->geometry(), control.geometry);
    }

    if (control.kind == expected::Kind::RadioGroup) {
        const auto *group = static_cast<const RadioGroup *>(widget);
        const auto question = std::ranges::find(expected::questionCaptions, control.text);
        QVERIFY(question != expected::questionCaptions.end());
        const QStringList &items =
            expected::questionItems[std::distance(expected::questionCaptions.begin(), question)];
        QCOMPARE(group->items().size(), items.size());
        const QRadioButton *above = nullptr;
        for (qsizetype i = 0; i < items.size(); ++i) {
            const QRadioButton *item = group->items()[i];
            QCOMPARE(item->text(), items[i]);
            QCOMPARE(item->parentWidget(), group);
            QVERIFY2(group->rect().contains(item->geometry()), qPrintable(item->objectName()));
            if (above) {
                QCOMPARE(item->x(), above->x());
                QVERIFY2(item->y() > above->geometry().bottom(), qPrintable(item->objectName()));
            }
            above = item;
        }
    }
}

void TestForm1::windowCaptionAndSize()
{
    QCOMPARE(m_window->windowTitle(), expected::windowCaption);
    // Task bars that label the window by its icon name read the application's title: the
    // executable's name.
    QCOMPARE(m_window->windowIconText(), u"tst_form1"_s);
    QCOMPARE(m_window->size(), expected::windowSize);
}

// The layout and the rules agree: the fields start with the text the rules take for untyped, and
// their labels name the ranges the rules accept, the fractional part with three digits.
void TestForm1::layoutNamesTheRulesRanges()
{
    QCOMPARE(ui->Edit1->text(), consult::kUntypedScoreField);
    QCOMPARE(ui->Edit2->text(), consult::kUntypedScoreField);
    QCOMPARE(numbersIn(ui->Label1->text()),
             (QStringList{QString::number(consult::kLowestWholePart),
                          QString::number(consult::kHighestWholePart)}));
    QCOMPARE(numbersIn(ui->Label2->text()),
             (QStringList{u"%1"_s.arg(0, 3, 10, QLatin1Char('0')),
                          QString::number(consult::kHighestFractionalPart)}));
}

void TestForm1::verifyOpeningState(bool memo2HoldsEmptyLine)
{
    QCOMPARE(ConsultState, TConsultState{});
    QCOMPARE(paneLines(ui->Memo1), openingRequests);
    QCOMPARE(ui->Memo2->toPlainText(), memo2HoldsEmptyLine ? u"\n"_s : QString());
    QCOMPARE(ui->Memo3->toPlainText(), QString());
    QCOMPARE(ui->Edit1->text(), expected::untypedScoreField);
    QCOMPARE(ui->Edit2->text(), expected::untypedScoreField);
    QCOMPARE(ui->Label3->text(), QString());

    QVERIFY(ui->RadioGroup1->itemsEnabled());
    for (const RadioGroup *group :
         {ui->RadioGroup2, ui->RadioGroup3, ui->RadioGroup4, ui->RadioGroup5})
        QVERIFY(!group->itemsEnabled());
    for (const RadioGroup *group : ui->questions())
        QCOMPARE(group->itemIndex(), -1);
    QVERIFY(!ui->GroupBox1->fieldsEnabled());
    QVERIFY(!ui->Button4->isEnabled());
    for (const QPushButton *button : {ui->Button1, ui->Button2, ui->Button3})
        QVERIFY(button->isEnabled());
    for (const QPlainTextEdit *pane : {ui->Memo1, ui->Memo2, ui->Memo3})
        QVERIFY(!pane->isReadOnly() && pane->isEnabled());
}

void TestForm1::openingState()
{
    verifyOpeningState(true);
    QVERIFY(m_open->boxes.isEmpty());
}

void TestForm1::restart_data()
{
    QTest::addColumn<int>("answers"); // how far the consultation got before the restarts
    QTest::addColumn<int>("restarts");
    QTest::addColumn<QStringList>("conclusions"); // the conclusions pane before the restarts

    // The typical consultation, as far as the payment question or to its end.
    QTest::newRow("right after start-up") << 0 << 1 << QStringList{QString()};
    QTest::newRow("after the payment question")
        << 4 << 1 << expected::fullTime + QStringList{QString()};
    QTest::newRow("after the recommendation, twice")
        << 5 << 2 << expected::typicalConclusions + QStringList{QString()};
}

void TestForm1::restart()
{
    QFETCH(int, answers);
    QFETCH(int, restarts);
    QFETCH(QStringList, conclusions);

    if (answers > 0) {
        reach(Stage::Skills);
        if (answers > 4)
            click(ui->RadioGroup5Theory);
        click(ui->Button2);
        QCOMPARE(paneLines(ui->Memo2),
                 QStringList{QString()} + expected::help[csSkills] + QStringList{QString()});
    }
    QCOMPARE(paneLines(ui->Memo3), conclusions);
    for (int i = 0; i < restarts; ++i)
        click(ui->Button1);
    // Only the opening question; the help pane loses even its first empty line.
    verifyOpeningState(false);

    click(ui->Button2);
    QCOMPARE(paneLines(ui->Memo2), expected::help[csScore] + QStringList{QString()});
    QVERIFY(m_open->boxes.isEmpty());
}

void TestForm1::exit_data()
{
    QTest::addColumn<bool>("byButton");
    QTest::newRow("exit button") << true;
    QTest::newRow("title bar") << false;
}

void TestForm1::exit()
{
    QFETCH(bool, byButton);
    // Closing the one window ends the program: Qt quits when its last window closes.
    QVERIFY(QApplication::quitOnLastWindowClosed());
    QVERIFY(m_window->testAttribute(Qt::WA_QuitOnClose));
    if (byButton)
        click(ui->Button3);
    else
        QVERIFY(m_window->close());
    QVERIFY(!m_window->isVisible());
    // The window was the program's only one, and nothing is left open or active.
    QCOMPARE(QApplication::topLevelWidgets(), QWidgetList{m_window});
    QCOMPARE(QApplication::activeWindow(), nullptr);
    QVERIFY(m_open->boxes.isEmpty()); // no question asked
}

void TestForm1::certificatesAnswers()
{
    const QStringList &conclusion = expected::noCertificates;

    click(ui->RadioGroup1No);
    QCOMPARE(ConsultState.Step, csNoCertificates);
    QCOMPARE(paneLines(ui->Memo3), conclusion + QStringList{QString()});
    QVERIFY(!ui->GroupBox1->fieldsEnabled());
    QVERIFY(!ui->Button4->isEnabled());

    click(ui->RadioGroup1Yes);
    QCOMPARE(ConsultState.Step, csNoCertificates); // "Так" leaves the step
    QVERIFY(ui->GroupBox1->fieldsEnabled());
    QVERIFY(ui->Button4->isEnabled());

    // "Ні" again ends the consultation again; the score entry stays open.
    click(ui->RadioGroup1No);
    QCOMPARE(paneLines(ui->Memo3), conclusion + conclusion + QStringList{QString()});
    QVERIFY(ui->GroupBox1->fieldsEnabled());
    QVERIFY(ui->Button4->isEnabled());
    QCOMPARE(paneLines(ui->Memo1), openingRequests);

    // A score accepted after all opens the diploma question, and a second one asks it again.
    click(ui->RadioGroup1Yes);
    enterScore(u"150"_s, u"5"_s);
    click(ui->RadioGroup1No);
    click(ui->RadioGroup1Yes);
    enterScore(u"160"_s, u"000"_s);
    QCOMPARE(ConsultState.Score, 160.0);
    QCOMPARE(ConsultState.Step, csDiploma);
    QCOMPARE(paneLines(ui->Memo1), requests({expected::openingQuestion,
                                             {expected::diplomaQuestion},
                                             {expected::diplomaQuestion}}));
    QVERIFY(m_open->boxes.isEmpty());
}

void TestForm1::scoreEntry_data()
{
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<QString>("whole");
    QTest::addColumn<QString>("fraction");
    QTest::addColumn<bool>("pasted"); // through the clipboard, or else typed
    QTest::addColumn<double>("score");
    QTest::addColumn<QString>("shown"); // the score label on success
    QTest::addColumn<QString>("box");   // the box's text on a refusal

    const QChar comma = u',';
    const QChar point = u'.';
    const auto accept = [](const char *name, QChar separator, const QString &whole,
                           const QString &fraction, bool pasted, double score,
                           const QString &shown) {
        QTest::newRow(name) << separator << whole << fraction << pasted << score << shown
                            << QString();
    };
    const auto refuse = [](const char *name, QChar separator, const QString &whole,
                           const QString &fraction, bool pasted, const QString &box) {
        QTest::newRow(name) << separator << whole << fraction << pasted << 0.0 << QString() << box;
    };
    const QString lowest = QString::number(expected::lowestWholePart);
    const QString fractionTooHigh = QString::number(expected::highestFractionalPart + 1);

    accept("comma: accepted", comma, u"185"_s, u"250"_s, false, 185.25, u"185,25"_s);
    accept("comma: lowest", comma, lowest, u"000"_s, false, expected::lowestWholePart, lowest);
    refuse("comma: whole part out of range", comma, QString::number(expected::highestWholePart + 1),
           u"000"_s, false, expected::badWholePart);
    refuse("comma: empty whole part, bad fraction", comma, QString(), fractionTooHigh, false,
           expected::badWholePart);
    refuse("comma: fraction out of range", comma, u"150"_s, fractionTooHigh, false,
           expected::badFractionalPart);
    refuse("comma: hexadecimal whole part", comma, u"$64"_s, u"000"_s, false,
           expected::conversionError(u"$64,000"_s) + u'.');
    accept("full stop: accepted", point, u"185"_s, u"250"_s, false, 185.25, u"185.25"_s);
    refuse("full stop: signed fraction", point, u"150"_s, u"+5"_s, false,
           expected::conversionError(u"150.+5"_s) + u'.');
    refuse("full stop: fraction out of range", point, u"150"_s, u"-1"_s, false,
           expected::badFractionalPart);

    // The fields have no length limit: a megabyte pasted into either of them is kept whole and
    // the score entry reads all of it.
    constexpr qsizetype megabyte = 1 << 20;
    const QString spaces(megabyte, u' ');
    const QString zeros(megabyte, u'0');
    accept("pasted: spaces before the whole part", comma, spaces + u"150"_s, u"5"_s, true, 150.5,
           u"150,5"_s);
    // Only the last of a megabyte of digits after the separator is not a zero, and no double
    // holds it.
    accept("pasted: zeros before the last fractional digit", comma, u"150"_s, zeros + u"5"_s, true,
           150.0, u"150"_s);
    accept("pasted: both fields", comma, spaces + u"150"_s, zeros + u"1"_s, true, 150.0, u"150"_s);
    refuse("pasted: a megabyte of digits", comma, QString(megabyte, u'7'), u"000"_s, true,
           expected::badWholePart);
}

void TestForm1::scoreEntry()
{
    QFETCH(QChar, separator);
    QFETCH(QString, whole);
    QFETCH(QString, fraction);
    QFETCH(bool, pasted);
    QFETCH(double, score);
    QFETCH(QString, shown);
    QFETCH(QString, box);

    m_window->setDecimalSeparatorSource([separator] { return separator; });
    click(ui->RadioGroup1Yes);
    if (pasted) {
        for (const auto &[field, text] : {std::pair{ui->Edit1, whole}, {ui->Edit2, fraction}}) {
            QTest::mouseClick(field, Qt::LeftButton);
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            paste(field, text);
            QCOMPARE(field->text().size(), text.size());
        }
        click(ui->Button4);
    } else {
        enterScore(whole, fraction);
    }

    if (box.isEmpty()) {
        QVERIFY(m_open->boxes.isEmpty());
        QCOMPARE(ConsultState.Score, score);
        QCOMPARE(ui->Label3->text(), shown);
        QCOMPARE(ConsultState.Step, csDiploma);
        QCOMPARE(paneLines(ui->Memo1),
                 requests({expected::openingQuestion, {expected::diplomaQuestion}}));
        QVERIFY(ui->RadioGroup2->itemsEnabled());
        QVERIFY(!ui->Button4->isEnabled());
        QVERIFY(ui->GroupBox1->fieldsEnabled());
        // The button that had the focus is gone: the focus is left on the window itself.
        QCOMPARE(QApplication::focusWidget(), nullptr);
        return;
    }
    const bool conversionFailed =
        box != expected::badWholePart && box != expected::badFractionalPart;
    QCOMPARE(m_open->boxes,
             (QList<ShownBox>{{conversionFailed ? ShownBox::Kind::Error : ShownBox::Kind::Message,
                               u"tst_form1"_s, box}}));
    QCOMPARE(ConsultState, TConsultState{});
    QCOMPARE(ui->Label3->text(), QString());
    QCOMPARE(paneLines(ui->Memo1), openingRequests);
    QVERIFY(ui->Button4->isEnabled());
    QVERIFY(!ui->RadioGroup2->itemsEnabled());
}

void TestForm1::conversionErrorLeavesEverything()
{
    click(ui->RadioGroup1Yes);
    enterScore(u"150"_s, u"5"_s);
    click(ui->RadioGroup2Yes);
    const TConsultState before = ConsultState;
    const QString requests = ui->Memo1->toPlainText();

    click(ui->RadioGroup1No);
    click(ui->RadioGroup1Yes);
    enterScore(u"0x96"_s, u"000"_s);
    QCOMPARE(m_open->boxes, (QList<ShownBox>{{ShownBox::Kind::Error, u"tst_form1"_s,
                                              expected::conversionError(u"0x96,000"_s) + u'.'}}));
    QCOMPARE(ConsultState.Score, before.Score);
    QCOMPARE(ConsultState.HasDiploma, true);
    QCOMPARE(ui->Memo1->toPlainText(), requests);
    QCOMPARE(ui->Label3->text(), u"150,5"_s);
    QVERIFY(ui->Button4->isEnabled());

    // The program goes on: a correct score is then accepted.
    enterScore(u"151"_s, u"000"_s);
    QCOMPARE(ConsultState.Score, 151.0);
    QCOMPARE(m_open->boxes.size(), 1);
}

void TestForm1::separatorFollowsLocaleChange()
{
    QChar regional = u',';
    m_window->setDecimalSeparatorSource([&regional] { return regional; });
    regional = u'.';
    QCOMPARE(m_window->decimalSeparator(), QChar(u','));
    QEvent change(QEvent::LocaleChange);
    QApplication::sendEvent(m_window, &change);
    QCOMPARE(m_window->decimalSeparator(), QChar(u'.'));

    click(ui->RadioGroup1Yes);
    enterScore(u"185"_s, u"25"_s);
    QCOMPARE(ui->Label3->text(), u"185.25"_s);
}

void TestForm1::regionalSeparator_data()
{
    QTest::addColumn<QString>("name");    // the locale's name, as Qt reads it
    QTest::addColumn<QChar>("separator"); // its decimal separator
    QTest::addColumn<QString>("shown");   // the score label for 185 and 250

    // Each row is the LC_ALL that its test entry sets.
    QTest::newRow("uk_UA.UTF-8") << u"uk_UA"_s << QChar(u',') << u"185,25"_s;
    QTest::newRow("C") << u"C"_s << QChar(u'.') << u"185.25"_s;
}

// The window reads the separator from the regional settings: a comma in Ukrainian, a full stop in
// the C locale.
void TestForm1::regionalSeparator()
{
    QFETCH(QString, name);
    QFETCH(QChar, separator);
    QFETCH(QString, shown);

    const QString locale = QString::fromUtf8(QTest::currentDataTag());
    if (qEnvironmentVariable("LC_ALL") != locale)
        QSKIP(qPrintable(u"runs in the test entry started under LC_ALL=%1"_s.arg(locale)));
    QCOMPARE(QLocale::system().name(), name);
    m_window->setDecimalSeparatorSource(regionalDecimalSeparator);
    QCOMPARE(m_window->decimalSeparator(), separator);
    click(ui->RadioGroup1Yes);
    enterScore(u"185"_s, u"250"_s);
    QVERIFY(m_open->boxes.isEmpty());
    QCOMPARE(ui->Label3->text(), shown);
    QCOMPARE(ConsultState.Score, 185.25);
}

void TestForm1::qtTextsFollowTheLocale_data()
{
    QTest::addColumn<bool>("ukrainian");

    // Each row is the LC_ALL that its test entry sets.
    QTest::newRow("uk_UA.UTF-8") << true;
    QTest::newRow("C") << false;
}

// The entries of a menu, without the shortcuts that follow a tab.
static QStringList menuTexts(const QMenu *menu)
{
    QStringList texts;
    for (const QAction *action : menu->actions()) {
        if (!action->isSeparator())
            texts << action->text().section(u'\t', 0, 0);
    }
    return texts;
}

// Qt's own texts are Ukrainian under Ukrainian settings and English in the C locale: a pane's
// context menu, and the menu of a box's text, which is the program's own but reads as Qt's.
void TestForm1::qtTextsFollowTheLocale()
{
    QFETCH(bool, ukrainian);

    const QString locale = QString::fromUtf8(QTest::currentDataTag());
    if (qEnvironmentVariable("LC_ALL") != locale)
        QSKIP(qPrintable(u"runs in the test entry started under LC_ALL=%1"_s.arg(locale)));
    QCOMPARE(loadQtTranslations(), ukrainian);
    const std::unique_ptr<QMenu> paneMenu(ui->Memo1->createStandardContextMenu());
    QStringList boxTexts;
    setBoxRecorder({}); // a real box, whose menu is opened and read
    QTimer::singleShot(0, [&boxTexts] {
        auto *box = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!box)
            return;
        auto *label = box->findChild<QLabel *>(u"boxText"_s);
        const QPoint at(2, 2);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, label->mapToGlobal(at));
        QApplication::sendEvent(label, &event);
        if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            boxTexts = menuTexts(menu);
            menu->close();
        }
        box->done(QDialog::Accepted);
    });
    showErrorBox(m_window, expected::conversionError(u"1x"_s));

    const QRegularExpression cyrillic(u"\\p{Cyrillic}"_s);
    for (const QStringList &texts : {menuTexts(paneMenu.get()), boxTexts}) {
        QVERIFY(!texts.isEmpty());
        for (const QString &text : texts)
            QVERIFY2(text.contains(cyrillic) == ukrainian, qPrintable(text));
        if (!ukrainian)
            QVERIFY2(texts.contains(u"&Copy"_s) && texts.contains(u"Select All"_s),
                     qPrintable(texts.join(u", "_s)));
    }
}

void TestForm1::typicalConsultation()
{
    click(ui->RadioGroup1Yes);
    enterScore(u"185"_s, u"250"_s);
    QCOMPARE(ConsultState.Score, 185.25);
    QCOMPARE(ui->Label3->text(), u"185,25"_s);
    click(ui->RadioGroup2Yes);
    click(ui->RadioGroup3No);
    click(ui->RadioGroup4No);
    QVERIFY(m_open->boxes.isEmpty()); // 185.25 reaches the full-time bar
    click(ui->RadioGroup5Theory);

    QCOMPARE(paneLines(ui->Memo1), requests({expected::openingQuestion,
                                             {expected::diplomaQuestion},
                                             {expected::workQuestion},
                                             {expected::paymentQuestion},
                                             {expected::skillsQuestion}}));
    QCOMPARE(paneLines(ui->Memo3), expected::typicalConclusions + QStringList{QString()});
    QCOMPARE(ConsultState.Step, csSkills);

    // A further choice appends a further complete block.
    click(ui->RadioGroup5Security);
    const QStringList security =
        expected::shortenedTerm + QStringList{expected::specialties[4],
                                              expected::otherSpecialtyReason,
                                              expected::fullTimePassScore,
                                              QString::number(expected::fullTimePassScores[4]),
                                              expected::budget,
                                              expected::noMoreQuestions};
    QCOMPARE(paneLines(ui->Memo3),
             expected::typicalConclusions + security + QStringList{QString()});
    QVERIFY(m_open->boxes.isEmpty());
}

void TestForm1::answerFiresOnlyOnChange()
{
    click(ui->RadioGroup1No);
    const QString once = ui->Memo3->toPlainText();
    click(ui->RadioGroup1No);
    QTest::keyClick(ui->RadioGroup1No, Qt::Key_Space);
    QCOMPARE(ui->Memo3->toPlainText(), once);

    // The budget warning comes through the box seam, once per new answer.
    click(ui->Button1);
    runToPayment(u"160"_s, false);
    click(ui->RadioGroup4No);
    click(ui->RadioGroup4No);
    QCOMPARE(m_open->boxes,
             (QList<ShownBox>{{ShownBox::Kind::Message, u"tst_form1"_s, expected::budgetWarning}}));
    click(ui->RadioGroup4Yes);
    QCOMPARE(m_open->boxes.size(), 1);
}

void TestForm1::answeringAgain()
{
    runToPayment(u"185"_s, false);
    click(ui->RadioGroup4Yes);
    QCOMPARE(ConsultState.Step, csSkills);

    click(ui->RadioGroup2Yes);
    QCOMPARE(ConsultState.Step, csWork);
    QVERIFY(ConsultState.HasDiploma);
    click(ui->RadioGroup2No);
    QVERIFY(!ConsultState.HasDiploma);
    // Each new answer to the diploma question asks the work question again.
    QCOMPARE(paneLines(ui->Memo1), requests({expected::openingQuestion,
                                             {expected::diplomaQuestion},
                                             {expected::workQuestion},
                                             {expected::paymentQuestion},
                                             {expected::skillsQuestion},
                                             {expected::workQuestion},
                                             {expected::workQuestion}}));
    // Every question stays open.
    for (const RadioGroup *group : ui->questions())
        QVERIFY(group->itemsEnabled());

    click(ui->RadioGroup3Yes);
    QVERIFY(ConsultState.CombinesWork);
    QCOMPARE(paneLines(ui->Memo3),
             expected::fullTime + expected::partTime + QStringList{QString()});
    QVERIFY(m_open->boxes.isEmpty());
}

void TestForm1::reach(Stage stage)
{
    if (stage == Stage::Opening)
        return;
    if (stage == Stage::NoCertificates) {
        click(ui->RadioGroup1No);
        return;
    }
    click(ui->RadioGroup1Yes);
    enterScore(u"185"_s, u"250"_s);
    const QList<std::pair<Stage, QRadioButton *>> answers = {
        {Stage::Work, ui->RadioGroup2Yes},
        {Stage::Payment, ui->RadioGroup3No},
        {Stage::Skills, ui->RadioGroup4No},
        {Stage::Recommended, ui->RadioGroup5Hardware},
        {Stage::DiplomaAnsweredAgain, ui->RadioGroup2No},
    };
    for (const auto &[reached, item] : answers) {
        if (stage < reached)
            return;
        click(item);
    }
}

void TestForm1::help_data()
{
    QTest::addColumn<Stage>("stage");
    QTest::addColumn<int>("step"); // whose help the button shows

    QTest::newRow("score question") << Stage::Opening << int(csScore);
    QTest::newRow("no certificates") << Stage::NoCertificates << int(csNoCertificates);
    QTest::newRow("diploma question") << Stage::Diploma << int(csDiploma);
    QTest::newRow("work question") << Stage::Work << int(csWork);
    QTest::newRow("payment question") << Stage::Payment << int(csPayment);
    QTest::newRow("skills question") << Stage::Skills << int(csSkills);
    QTest::newRow("after the recommendation") << Stage::Recommended << int(csSkills);
    // A new diploma answer opens the work question again.
    QTest::newRow("diploma answered again") << Stage::DiplomaAnsweredAgain << int(csWork);
}

// Each press appends the help of the open step below what the pane holds, the first below the
// pane's opening empty line; a text that ends without an empty line gets none between two presses.
void TestForm1::help()
{
    QFETCH(Stage, stage);
    QFETCH(int, step);

    reach(stage);
    QCOMPARE(ui->Memo2->toPlainText(), u"\n"_s);
    click(ui->Button2);
    click(ui->Button2);
    QCOMPARE(paneLines(ui->Memo2), QStringList{QString()} + expected::help[step] +
                                       expected::help[step] + QStringList{QString()});
    QVERIFY(m_open->boxes.isEmpty());
}

void TestForm1::windowOpensOnScreen()
{
    const QRect available = m_window->screen()->availableGeometry();
    QVERIFY(available.contains(m_window->pos()));
}

// Every pane and score field takes every paste gesture: one of data that holds no text changes
// nothing (and must not crash), one of text puts it in. The middle click pastes the X selection, so
// its rows exist where the platform has one; run on an X server, the unowned rows paste from a
// selection that no client owns.
void TestForm1::pasteWithoutText_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<Clipboard>("clipboard");
    QTest::addColumn<Gesture>("gesture");

    const std::pair<Clipboard, const char *> clipboards[] = {
        {Clipboard::Unowned, "unowned"}, {Clipboard::NoText, "no text"}, {Clipboard::Text, "text"}};
    std::vector<std::pair<Gesture, const char *>> gestures = {
        {Gesture::CtrlV, "Ctrl+V"}, {Gesture::ShiftInsert, "Shift+Insert"}};
    if (QGuiApplication::clipboard()->supportsSelection())
        gestures.emplace_back(Gesture::MiddleClick, "middle click");
    for (const char *control : {"Memo1", "Memo2", "Memo3", "Edit1", "Edit2"}) {
        for (const auto &[clipboard, clipboardName] : clipboards) {
            for (const auto &[gesture, gestureName] : gestures)
                QTest::addRow("%s, %s, %s", control, clipboardName, gestureName)
                    << QString::fromLatin1(control) << clipboard << gesture;
        }
    }
}

void TestForm1::pasteWithoutText()
{
    QFETCH(QString, control);
    QFETCH(Clipboard, clipboard);
    QFETCH(Gesture, gesture);

    click(ui->RadioGroup1Yes); // the score fields take no paste while the score entry is closed
    auto *pane = m_window->findChild<QPlainTextEdit *>(control);
    auto *field = m_window->findChild<QLineEdit *>(control);
    QVERIFY(pane || field);
    const auto text = [&] { return pane ? pane->toPlainText() : field->text(); };
    const QString before = text();

    const QClipboard::Mode mode =
        gesture == Gesture::MiddleClick ? QClipboard::Selection : QClipboard::Clipboard;
    const QString note = u"нотатка"_s;
    switch (clipboard) {
    case Clipboard::Unowned:
        QGuiApplication::clipboard()->clear(mode);
        break;
    case Clipboard::NoText: {
        auto *data = new QMimeData;
        data->setData(u"image/png"_s, QByteArray("\x89PNG", 4));
        QGuiApplication::clipboard()->setMimeData(data, mode);
        break;
    }
    case Clipboard::Text:
        QGuiApplication::clipboard()->setText(note, mode);
        break;
    }

    QWidget *target = pane ? pane->viewport() : static_cast<QWidget *>(field);
    switch (gesture) {
    case Gesture::CtrlV:
        QTest::keyClick(pane ? static_cast<QWidget *>(pane) : field, Qt::Key_V,
                        Qt::ControlModifier);
        break;
    case Gesture::ShiftInsert:
        QTest::keyClick(pane ? static_cast<QWidget *>(pane) : field, Qt::Key_Insert,
                        Qt::ShiftModifier);
        break;
    case Gesture::MiddleClick:
        QTest::mouseClick(target, Qt::MiddleButton);
        break;
    }

    if (clipboard == Clipboard::Text) {
        QCOMPARE(text().size(), before.size() + note.size());
        QVERIFY(text().contains(note));
    } else {
        QCOMPARE(text(), before);
    }
    QVERIFY(m_open->boxes.isEmpty());
}

void TestForm1::undoReachesOnlyTheUsersEdits_data()
{
    QTest::addColumn<QString>("pane");
    QTest::addColumn<History>("way");

    for (const char *pane : {"Memo1", "Memo2", "Memo3"}) {
        QTest::addRow("%s, keys", pane) << QString::fromLatin1(pane) << History::Keys;
        QTest::addRow("%s, the menu", pane) << QString::fromLatin1(pane) << History::Menu;
    }
}

// Undo and redo, by key and from the context menu, reach what the user types into a pane, never
// the lines the program writes there before or after, nor what a restart empties.
void TestForm1::undoReachesOnlyTheUsersEdits()
{
    QFETCH(QString, pane);
    QFETCH(History, way);
    auto *memo = m_window->findChild<QPlainTextEdit *>(pane);
    QVERIFY(memo);
    const auto undo = [&] {
        return takeStep(memo, way, QKeySequence::Undo, Qt::ControlModifier | Qt::Key_Z);
    };
    // Redo by both of its keys in turn.
    int redoes = 0;
    const auto redo = [&] {
        const QKeyCombination keys = redoes++ % 2 == 0
                                         ? Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_Z
                                         : Qt::ControlModifier | Qt::Key_Y;
        return takeStep(memo, way, QKeySequence::Redo, keys);
    };
    // The program writes in the pane before the user types, and again after.
    const auto programWrites = [&](bool again) {
        if (pane == u"Memo1"_s) {
            if (again) {
                click(ui->RadioGroup1Yes);
                enterScore(u"185"_s, u"250"_s);
            }
        } else if (pane == u"Memo2"_s)
            click(ui->Button2);
        else if (again) {
            click(ui->RadioGroup4No);
            click(ui->RadioGroup5Theory);
        } else
            runToPayment(u"185"_s, false);
    };

    programWrites(false);
    const QString programs = memo->toPlainText();
    QVERIFY(!programs.isEmpty());
    QVERIFY(!undo() || way == History::Keys);
    QCOMPARE(memo->toPlainText(), programs);

    memo->setFocus();
    QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(memo, u"xyz"_s);
    programWrites(true);
    const QString typedAmong = memo->toPlainText();
    QVERIFY(typedAmong.startsWith(programs + u"xyz\n"_s));
    QVERIFY(typedAmong.size() > programs.size() + 4);
    QString typingTakenBack = typedAmong;
    typingTakenBack.remove(programs.size(), 3);

    QVERIFY(undo());
    QCOMPARE(memo->toPlainText(), typingTakenBack);
    QVERIFY(!undo() || way == History::Keys); // nothing more to take back
    QCOMPARE(memo->toPlainText(), typingTakenBack);
    QVERIFY(redo());
    QCOMPARE(memo->toPlainText(), typedAmong);
    QVERIFY(!redo() || way == History::Keys);
    QCOMPARE(memo->toPlainText(), typedAmong);
    QVERIFY(undo());
    QVERIFY(redo());
    QCOMPARE(memo->toPlainText(), typedAmong);

    // Taken back once more, then emptied by a restart: neither key nor menu brings anything back.
    QVERIFY(undo());
    click(ui->Button1);
    const QString restarted = memo->toPlainText();
    QVERIFY(!redo() || way == History::Keys);
    QVERIFY(!undo() || way == History::Keys);
    QCOMPARE(memo->toPlainText(), restarted);
}

// The conversion error of a million zeros pasted after a hexadecimal whole part, in its real box on
// an X server with a window manager: the whole frame, title bar included, inside the screen's free
// area, the OK button there too, and the text scrolling inside the box down to its end.
void TestForm1::hugeErrorBoxStaysOnScreen()
{
    setBoxRecorder({});
    click(ui->RadioGroup1Yes);
    type(ui->Edit1, u"0x96"_s);
    QTest::mouseClick(ui->Edit2, Qt::LeftButton);
    QTest::keyClick(ui->Edit2, Qt::Key_A, Qt::ControlModifier);
    paste(ui->Edit2, QString(1'000'000, u'0'));

    struct Seen
    {
        bool framed = false; // the window manager told the frame
        QString text;
        QRect frame, available, okButton;
        int textHeight = 0, scrolledTo = 0, shownHeight = 0;
    } seen;
    QTimer::singleShot(0, [&seen] {
        auto *box = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!box)
            return;
        seen.framed = QTest::qWaitFor(
            [box] { return box->windowHandle() && !box->windowHandle()->frameMargins().isNull(); });
        seen.available = box->screen()->availableGeometry();
        // The box moves once it knows its frame: the test waits for that, and no longer.
        static_cast<void>(
            QTest::qWaitFor([&] { return seen.available.contains(box->frameGeometry()); }, 2000));
        seen.frame = box->frameGeometry();
        const auto *ok = box->findChild<QPushButton *>(u"boxOk"_s);
        seen.okButton = QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size());
        auto *scroll = box->findChild<QScrollArea *>();
        const QWidget *label = box->findChild<QLabel *>(u"boxText"_s);
        seen.text = label->accessibleName();
        seen.textHeight = label->height();
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        seen.scrolledTo = scroll->verticalScrollBar()->value();
        seen.shownHeight = scroll->viewport()->height();
        qInfo("screen %dx%d at scale %s: box frame %d,%d %dx%d in %d,%d %dx%d (logical pixels)",
              box->screen()->geometry().width(), box->screen()->geometry().height(),
              qgetenv("QT_SCALE_FACTOR").constData(), seen.frame.x(), seen.frame.y(),
              seen.frame.width(), seen.frame.height(), seen.available.x(), seen.available.y(),
              seen.available.width(), seen.available.height());
        box->done(QDialog::Accepted);
    });
    click(ui->Button4);

    // The two ends of the error, 2,000 characters in all with the marker between them.
    const QString error = expected::conversionError(u"0x96,"_s + QString(1'000'000, u'0')) + u'.';
    QCOMPARE(seen.text, error.left(1000) + u'…' + error.right(999));
    QVERIFY(seen.framed);
    QVERIFY(seen.available.contains(seen.frame)); // the figures are in the line above
    QVERIFY(seen.available.contains(seen.okButton));
    QCOMPARE(seen.scrolledTo + seen.shownHeight, seen.textHeight);
}

// Every window carries the program's icon; the window's icon name is the application's title
// while its caption is "Form1"; a box belongs to the window, and Ctrl+C on its OK copies its whole
// text. On an X server, the same as window managers and task bars read it off the windows.
void TestForm1::windowsOnTheDesktop()
{
    const auto iconDrawn = [](const QIcon &icon) {
        return std::ranges::all_of(iconSizes,
                                   [&icon](int size) { return !icon.pixmap(size).isNull(); });
    };
    const auto allIconSizes = [](const QStringList &sizes) {
        return std::ranges::all_of(
            iconSizes, [&sizes](int size) { return sizes.contains(u"%1 x %1"_s.arg(size)); });
    };
    QVERIFY(iconDrawn(m_window->windowHandle()->icon()));
    const bool onX = QGuiApplication::platformName() == u"xcb"_s;
    const QString title = u"tst_form1"_s; // the executable's name, all but its first letter lower
    if (onX) {
        if (QStandardPaths::findExecutable(u"xprop"_s).isEmpty())
            QSKIP("xprop is not installed (scripts/deps.sh test)");
        const QString names =
            xprop(m_window->winId(), {u"-notype"_s, u"WM_NAME"_s, u"WM_ICON_NAME"_s,
                                      u"_NET_WM_NAME"_s, u"_NET_WM_ICON_NAME"_s});
        for (const auto &[name, value] : {std::pair{"WM_NAME", expected::windowCaption},
                                          {"_NET_WM_NAME", expected::windowCaption},
                                          {"WM_ICON_NAME", title},
                                          {"_NET_WM_ICON_NAME", title}})
            QVERIFY2(names.contains(u"%1 = \"%2\"\n"_s.arg(QLatin1StringView(name), value)),
                     qPrintable(names));
        const QStringList sizes = xIconSizes(m_window->winId());
        QVERIFY2(allIconSizes(sizes), qPrintable(sizes.join(u", "_s)));
    }

    setBoxRecorder({});
    QGuiApplication::clipboard()->clear();
    struct Seen
    {
        bool icon = false, ownedByTheWindow = false, centred = false;
        QString transientFor, states;
        QStringList iconSizes;
    } seen;
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!box || !QTest::qWaitForWindowExposed(box))
            return;
        seen.icon = iconDrawn(box->windowHandle()->icon());
        seen.ownedByTheWindow = box->windowHandle()->transientParent() == m_window->windowHandle();
        if (onX) {
            // Centred on the screen's free area, not on the window, once the frame is known.
            const QRect available = box->screen()->availableGeometry();
            seen.centred = QTest::qWaitFor([&] {
                return !box->windowHandle()->frameMargins().isNull() &&
                       (box->frameGeometry().center() - available.center()).manhattanLength() <= 2;
            });
            seen.transientFor = xprop(box->winId(), {u"-notype"_s, u"WM_TRANSIENT_FOR"_s});
            seen.states = xprop(box->winId(), {u"-notype"_s, u"_NET_WM_STATE"_s});
            seen.iconSizes = xIconSizes(box->winId());
        }
        // Nothing is selected, and the focus is on OK.
        QTest::keyClick(box->focusWidget(), Qt::Key_C, Qt::ControlModifier);
        box->done(QDialog::Accepted);
    });
    click(ui->RadioGroup1Yes);
    enterScore(u"abc"_s, u"000"_s);

    QVERIFY(seen.icon);
    QVERIFY(seen.ownedByTheWindow);
    QCOMPARE(QGuiApplication::clipboard()->text(), expected::badWholePart);
    if (onX) {
        QVERIFY(seen.centred);
        QCOMPARE(seen.transientFor,
                 u"WM_TRANSIENT_FOR: window id # 0x%1\n"_s.arg(m_window->winId(), 0, 16));
        // Task bars that list transient windows (icewm's, as it comes) pass it by too.
        QVERIFY2(seen.states.contains(u"_NET_WM_STATE_SKIP_TASKBAR"_s), qPrintable(seen.states));
        QVERIFY2(allIconSizes(seen.iconSizes), qPrintable(seen.iconSizes.join(u", "_s)));
    }
}

QTEST_MAIN(TestForm1)
#include "tst_form1.moc"
