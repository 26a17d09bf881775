// The window on real widgets, offscreen: its opening state, restart and exit, the certificates
// question and the score entry, a whole consultation, the help button, and the keyboard's way in.
#include "consult/consultstate.h"
#include "convert/conversions.h"
#include "ui/form1.h"
#include "ui/application.h"
#include "widgets/boxes.h"
#include "widgets/regional.h"
#include "windowtest.h"

#include <QApplication>
#include <QLocale>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTest>
#include <QTextBlock>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QStringList openingQuestion{
    u"Чи маєте Ви валідні сертифікати НМТ (ЗНО) з конкурсних предметів?"_s,
    u"Якщо так, введіть конкурсний бал."_s, QString(), QString()};
const QString diplomaQuestion = u"Чи маєте Ви диплом коледжу?"_s;
const QString badWholePart = u"Введено некоректне значення цілої частини конкурсного балу"_s;
const QString badFractionalPart =
    u"Введено некоректне значення дробової частини конкурсного балу"_s;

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

struct Opening
{
    bool memo2HoldsEmptyLine;
};

} // namespace

class TestForm1 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { setUpApplication(); }
    void init();
    void cleanup();

    void openingState();
    void restart_data();
    void restart();
    void exit_data();
    void exit();
    void certificatesAnswers();
    void scoreEntry_data();
    void scoreEntry();
    void conversionErrorLeavesEverything();
    void pastedMegabytes();
    void separatorFollowsLocaleChange();
    void realUkrainianLocale();
    void typicalConsultation();
    void answerFiresOnlyOnChange();
    void answeringAgain();
    void help();
    void keyboardWayIn();
    void textsFitTheirControls();
    void windowOpensOnScreen();

private:
    void enterScore(const QString &whole, const QString &fraction);
    void verifyOpeningState(bool memo2HoldsEmptyLine);
    void runToPayment(const QString &whole, bool combinesWork);

    std::unique_ptr<TForm1> m_window;
    std::unique_ptr<WindowControls> ui;
    QList<ShownBox> m_boxes;
};

void TestForm1::init()
{
    m_boxes.clear();
    setBoxRecorder([this](const ShownBox &box) { m_boxes.append(box); });
    m_window = std::make_unique<TForm1>();
    m_window->setDecimalSeparatorSource([] { return QChar(u','); });
    ui = std::make_unique<WindowControls>(*m_window);
    m_window->show();
    QApplication::setActiveWindow(m_window.get());
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

void TestForm1::cleanup()
{
    ui.reset();
    m_window.reset();
    setBoxRecorder({});
}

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

void TestForm1::verifyOpeningState(bool memo2HoldsEmptyLine)
{
    QCOMPARE(ConsultState, TConsultState{});
    QCOMPARE(paneLines(ui->Memo1), openingQuestion);
    QCOMPARE(ui->Memo2->toPlainText(), memo2HoldsEmptyLine ? u"\n"_s : QString());
    QCOMPARE(ui->Memo3->toPlainText(), QString());
    QCOMPARE(ui->Edit1->text(), u"000"_s);
    QCOMPARE(ui->Edit2->text(), u"000"_s);
    QCOMPARE(ui->Label3->text(), QString());

    QVERIFY(ui->RadioGroup1->itemsEnabled());
    for (const RadioGroup *group :
         {ui->RadioGroup2, ui->RadioGroup3, ui->RadioGroup4, ui->RadioGroup5})
        QVERIFY(!group->itemsEnabled());
    for (const RadioGroup *group :
         {ui->RadioGroup1, ui->RadioGroup2, ui->RadioGroup3, ui->RadioGroup4, ui->RadioGroup5})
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
    QCOMPARE(m_window->windowTitle(), u"Form1"_s);
    verifyOpeningState(true);
    QVERIFY(m_boxes.isEmpty());
}

void TestForm1::restart_data()
{
    QTest::addColumn<int>("answers"); // how far the consultation got before the restarts
    QTest::addColumn<int>("restarts");

    QTest::newRow("right after start-up") << 0 << 1;
    QTest::newRow("after the payment question") << 4 << 1;
    QTest::newRow("after the recommendation, twice") << 5 << 2;
}

void TestForm1::restart()
{
    QFETCH(int, answers);
    QFETCH(int, restarts);

    if (answers > 0) {
        runToPayment(u"185"_s, false);
        click(ui->RadioGroup4No);
        if (answers > 4)
            click(ui->RadioGroup5Theory);
        click(ui->Button2);
        QVERIFY(ui->Memo3->toPlainText().size() > 0);
    }
    for (int i = 0; i < restarts; ++i)
        click(ui->Button1);
    // Only the opening question; the help pane loses even its first empty line.
    verifyOpeningState(false);

    click(ui->Button2);
    QCOMPARE(paneLines(ui->Memo2).constFirst(),
             u"Конкурсний бал вступника бакалаврату у 2023 році рахується на"_s);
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
    QVERIFY(QApplication::topLevelWidgets().size() == 1 || !QApplication::activeWindow());
    QVERIFY(m_boxes.isEmpty()); // no question asked
}

void TestForm1::certificatesAnswers()
{
    const QStringList conclusion{
        u"Вступ на ІТ-спеціальності неможливий."_s,
        u"Рекомендується вступвти на спецальності, що користуються підтримкою."_s,
        u"Питань більше немає."_s, QString()};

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
    QCOMPARE(paneLines(ui->Memo1), openingQuestion);

    // A score accepted after all opens the diploma question, and a second one asks it again.
    click(ui->RadioGroup1Yes);
    enterScore(u"150"_s, u"5"_s);
    click(ui->RadioGroup1No);
    click(ui->RadioGroup1Yes);
    enterScore(u"160"_s, u"000"_s);
    QCOMPARE(ConsultState.Score, 160.0);
    QCOMPARE(ConsultState.Step, csDiploma);
    const QStringList asked =
        openingQuestion.mid(0, 3) +
        QStringList{diplomaQuestion, QString(), diplomaQuestion, QString(), QString()};
    QCOMPARE(paneLines(ui->Memo1), asked);
}

void TestForm1::scoreEntry_data()
{
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<QString>("whole");
    QTest::addColumn<QString>("fraction");
    QTest::addColumn<QString>("shown"); // the score label on success
    QTest::addColumn<QString>("box");   // the box's text on a refusal

    const QChar comma = u',';
    const QChar point = u'.';
    QTest::newRow("comma: accepted") << comma << u"185"_s << u"250"_s << u"185,25"_s << QString();
    QTest::newRow("comma: lowest") << comma << u"100"_s << u"000"_s << u"100"_s << QString();
    QTest::newRow("comma: whole part out of range")
        << comma << u"201"_s << u"000"_s << QString() << badWholePart;
    QTest::newRow("comma: empty whole part, bad fraction")
        << comma << QString() << u"1000"_s << QString() << badWholePart;
    QTest::newRow("comma: fraction out of range")
        << comma << u"150"_s << u"1000"_s << QString() << badFractionalPart;
    QTest::newRow("comma: hexadecimal whole part")
        << comma << u"$64"_s << u"000"_s << QString()
        << u"'$64,000' is not a valid floating point value."_s;
    QTest::newRow("full stop: accepted")
        << point << u"185"_s << u"250"_s << u"185.25"_s << QString();
    QTest::newRow("full stop: signed fraction")
        << point << u"150"_s << u"+5"_s << QString()
        << u"'150.+5' is not a valid floating point value."_s;
    QTest::newRow("full stop: fraction out of range")
        << point << u"150"_s << u"-1"_s << QString() << badFractionalPart;
}

void TestForm1::scoreEntry()
{
    QFETCH(QChar, separator);
    QFETCH(QString, whole);
    QFETCH(QString, fraction);
    QFETCH(QString, shown);
    QFETCH(QString, box);

    m_window->setDecimalSeparatorSource([separator] { return separator; });
    click(ui->RadioGroup1Yes);
    enterScore(whole, fraction);

    if (!shown.isEmpty()) {
        QVERIFY(m_boxes.isEmpty());
        QCOMPARE(ui->Label3->text(), shown);
        QCOMPARE(ConsultState.Step, csDiploma);
        QCOMPARE(paneLines(ui->Memo1).mid(3), (QStringList{diplomaQuestion, QString(), QString()}));
        QVERIFY(ui->RadioGroup2->itemsEnabled());
        QVERIFY(!ui->Button4->isEnabled());
        QVERIFY(ui->GroupBox1->fieldsEnabled());
        // The button that had the focus is gone: the focus is left on the window itself.
        QCOMPARE(QApplication::focusWidget(), nullptr);
        return;
    }
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes[0].text, box);
    QCOMPARE(m_boxes[0].kind,
             box.endsWith(u"value."_s) ? ShownBox::Kind::Error : ShownBox::Kind::Message);
    QCOMPARE(m_boxes[0].caption, u"tst_form1"_s);
    QCOMPARE(ConsultState, TConsultState{});
    QCOMPARE(ui->Label3->text(), QString());
    QCOMPARE(paneLines(ui->Memo1), openingQuestion);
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
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes[0].kind, ShownBox::Kind::Error);
    QCOMPARE(ConsultState.Score, before.Score);
    QCOMPARE(ConsultState.HasDiploma, true);
    QCOMPARE(ui->Memo1->toPlainText(), requests);
    QCOMPARE(ui->Label3->text(), u"150,5"_s);
    QVERIFY(ui->Button4->isEnabled());

    // The program goes on: a correct score is then accepted.
    enterScore(u"151"_s, u"000"_s);
    QCOMPARE(ConsultState.Score, 151.0);
    QCOMPARE(m_boxes.size(), 1);
}

void TestForm1::pastedMegabytes()
{
    click(ui->RadioGroup1Yes);
    ui->Edit1->setText(QString(1'000'000, u'7'));
    click(ui->Button4);
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes[0].text, badWholePart);

    ui->Edit1->setText(QString(1'000'000, u' ') + u"150"_s);
    ui->Edit2->setText(QString(1'000'000, u'0') + u"1"_s);
    click(ui->Button4);
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(ui->Label3->text(), u"150"_s);
    QCOMPARE(ConsultState.Score, 150.0); // a megabyte of zeros leaves nothing a double holds
}

void TestForm1::separatorFollowsLocaleChange()
{
    QChar regional = u',';
    m_window->setDecimalSeparatorSource([&regional] { return regional; });
    regional = u'.';
    QCOMPARE(m_window->decimalSeparator(), QChar(u','));
    QEvent change(QEvent::LocaleChange);
    QApplication::sendEvent(m_window.get(), &change);
    QCOMPARE(m_window->decimalSeparator(), QChar(u'.'));

    click(ui->RadioGroup1Yes);
    enterScore(u"185"_s, u"25"_s);
    QCOMPARE(ui->Label3->text(), u"185.25"_s);
}

void TestForm1::realUkrainianLocale()
{
    if (QLocale::system().name() != u"uk_UA"_s)
        QSKIP("runs in the test entry started under the uk_UA.UTF-8 locale");
    m_window->setDecimalSeparatorSource(regionalDecimalSeparator);
    QCOMPARE(m_window->decimalSeparator(), QChar(u','));
    click(ui->RadioGroup1Yes);
    enterScore(u"185"_s, u"250"_s);
    QVERIFY(m_boxes.isEmpty());
    QCOMPARE(ui->Label3->text(), u"185,25"_s);
    QCOMPARE(ConsultState.Score, 185.25);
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
    QVERIFY(m_boxes.isEmpty()); // 185.25 reaches the full-time bar
    click(ui->RadioGroup5Theory);

    QCOMPARE(paneLines(ui->Memo1),
             (QStringList{
                 u"Чи маєте Ви валідні сертифікати НМТ (ЗНО) з конкурсних предметів?"_s,
                 u"Якщо так, введіть конкурсний бал."_s,
                 QString(),
                 diplomaQuestion,
                 QString(),
                 u"Чи бажаєте Ви суміщцвати навчання з роботою?"_s,
                 QString(),
                 u"Чи припускаєте Ви можливість оплати навчання?"_s,
                 QString(),
                 u"У чому Ви бачите найголовнішу складову навичок, які будуть отримані при "
                 u"навчанн?"_s,
                 QString(),
                 QString(),
             }));
    QCOMPARE(paneLines(ui->Memo3), typicalConclusions() + QStringList{QString()});
    QCOMPARE(ConsultState.Step, csSkills);

    // A further choice appends a further complete block.
    click(ui->RadioGroup5Security);
    const QStringList conclusions = paneLines(ui->Memo3);
    QCOMPARE(conclusions.count(u"Питань більше немає."_s), 2);
    QCOMPARE(conclusions.mid(11, 3),
             (QStringList{u"Рекомендується вступ на скорочений термін навчання"_s,
                          u"оскільки наявний диплом коледжу і за обраною спеціальністю"_s,
                          u"наявною є програма скороченого навчання"_s}));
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
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes[0],
             (ShownBox{ShownBox::Kind::Message, u"tst_form1"_s,
                       u"Вашого конкурсного балу буде недостатньо для вступу за держбюджетом"_s}));
    click(ui->RadioGroup4Yes);
    QCOMPARE(m_boxes.size(), 1);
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
    QCOMPARE(paneLines(ui->Memo1).count(u"Чи бажаєте Ви суміщцвати навчання з роботою?"_s), 3);
    // Every question stays open.
    for (const RadioGroup *group :
         {ui->RadioGroup1, ui->RadioGroup2, ui->RadioGroup3, ui->RadioGroup4, ui->RadioGroup5})
        QVERIFY(group->itemsEnabled());

    click(ui->RadioGroup3Yes);
    QVERIFY(ConsultState.CombinesWork);
    QCOMPARE(paneLines(ui->Memo3),
             (QStringList{u"Рекомендується вступ на денну форму навчання"_s,
                          u"Оскільки не передбачається суміщення навчання з роботою"_s,
                          u"Рекомендується вступ на заочну форму навчання"_s,
                          u"Оскільки є бажання суміщення навчання з роботою"_s, QString()}));
}

void TestForm1::help()
{
    // The first press shows below the pane's opening empty line.
    click(ui->Button2);
    QStringList shown = paneLines(ui->Memo2);
    QCOMPARE(shown[0], QString());
    QCOMPARE(shown[1], u"Конкурсний бал вступника бакалаврату у 2023 році рахується на"_s);

    const auto pressAndTakeFirstLine = [this] {
        const int before = ui->Memo2->blockCount();
        click(ui->Button2);
        return ui->Memo2->document()->findBlockByNumber(before - 1).text();
    };
    click(ui->RadioGroup1No);
    QCOMPARE(pressAndTakeFirstLine(),
             u"Згідно діючого Порядку прийому до закладів вищої освіти України"_s);
    click(ui->RadioGroup1Yes);
    enterScore(u"185"_s, u"250"_s);
    QCOMPARE(pressAndTakeFirstLine(),
             u"Якщо вступник має диплом коледжу(диплом молодшого спеціаліста,"_s);
    click(ui->RadioGroup2No);

    // Two presses at the work question: five lines twice, no blank line between.
    click(ui->Button1);
    runToPayment(u"185"_s, true);
    click(ui->RadioGroup2Yes); // a new diploma answer opens the work question again
    click(ui->Button2);
    click(ui->Button2);
    shown = paneLines(ui->Memo2);
    QCOMPARE(shown.size(), 11);
    QCOMPARE(shown[0], u"Якщо вступник планує суміщувати навчання з роботою, то варто"_s);
    QCOMPARE(shown[4], u"кожна протягом 2-3 тижні"_s);
    QCOMPARE(shown[5], shown[0]);
    QCOMPARE(shown[10], QString());

    click(ui->RadioGroup3No);
    click(ui->RadioGroup4No);
    const QString skillsFirst = u"Cпеціальність 121 \"Інженерія програмного забезпечення\""_s;
    QCOMPARE(pressAndTakeFirstLine(), skillsFirst);
    click(ui->RadioGroup5Hardware);
    QCOMPARE(pressAndTakeFirstLine(), skillsFirst);
    QVERIFY(m_boxes.size() <= 1);
}

void TestForm1::keyboardWayIn()
{
    // At start-up the focus goes to the first question's first item: focused, not selected.
    QCOMPARE(QApplication::focusWidget(), ui->RadioGroup1Yes);
    QCOMPARE(ui->RadioGroup1->itemIndex(), -1);

    // Tab skips the closed questions and the closed score entry.
    QTest::keyClick(ui->RadioGroup1Yes, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), ui->Button1);

    QTest::keyClick(ui->Button1, Qt::Key_Backtab);
    QTest::keyClick(ui->RadioGroup1Yes, Qt::Key_Space);
    QCOMPARE(ui->RadioGroup1->itemIndex(), 0);
    QVERIFY(ui->Button4->isEnabled());

    // Into the score fields, each selected whole on the way in.
    QTest::keyClick(ui->RadioGroup1Yes, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), ui->Edit1);
    QCOMPARE(ui->Edit1->selectedText(), u"000"_s);
    QTest::keyClicks(ui->Edit1, u"185"_s);
    QTest::keyClick(ui->Edit1, Qt::Key_Tab);
    QCOMPARE(ui->Edit2->selectedText(), u"000"_s);
    QTest::keyClicks(ui->Edit2, u"250"_s);

    // The panes pass Tab on; Button4 comes last.
    for (QWidget *next : std::initializer_list<QWidget *>{
             ui->Button1, ui->Button2, ui->Button3, ui->Memo1, ui->Memo2, ui->Memo3, ui->Button4}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
    QCOMPARE(ui->Memo2->toPlainText(), u"\n"_s);
    QTest::keyClick(ui->Button4, Qt::Key_Return);
    QCOMPARE(ConsultState.Score, 185.25);
    QCOMPARE(QApplication::focusWidget(), nullptr);

    // With the focus on the window, Tab goes to the first control it can reach.
    QTest::keyClick(m_window.get(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), ui->RadioGroup1Yes);
    QTest::keyClick(ui->RadioGroup1Yes, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), ui->RadioGroup2Yes);
    QTest::keyClick(ui->RadioGroup2Yes, Qt::Key_Down);
    QCOMPARE(ui->RadioGroup2->itemIndex(), 1);
    QCOMPARE(ConsultState.Step, csWork);
}

void TestForm1::textsFitTheirControls()
{
    const QList<QWidget *> all = m_window->findChildren<QWidget *>();
    for (QWidget *widget : all) {
        const QFontMetrics metrics(widget->font());
        const QString name = widget->objectName();
        if (auto *group = qobject_cast<QGroupBox *>(widget)) {
            QStyleOptionGroupBox option;
            option.initFrom(group);
            option.text = group->title();
            option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
            const QRect label = group->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                               QStyle::SC_GroupBoxLabel, group);
            QVERIFY2(group->rect().contains(label), qPrintable(name));
            QVERIFY2(label.width() >= metrics.horizontalAdvance(group->title()), qPrintable(name));
        } else if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
            QVERIFY2(button->sizeHint().width() <= button->width(), qPrintable(name));
            QVERIFY2(metrics.height() <= button->height(), qPrintable(name));
        } else if (auto *label = qobject_cast<QLabel *>(widget)) {
            QVERIFY2(label->width() >= metrics.horizontalAdvance(label->text()), qPrintable(name));
            QVERIFY2(label->parentWidget()->rect().contains(label->geometry()), qPrintable(name));
        }
    }
    // Every control keeps the place the layout gives it.
    QCOMPARE(ui->RadioGroup5->geometry(), QRect(32, 568, 593, 129));
    QCOMPARE(ui->Memo3->geometry(), QRect(8, 456, 465, 153));
}

void TestForm1::windowOpensOnScreen()
{
    const QRect available = m_window->screen()->availableGeometry();
    QVERIFY(available.contains(m_window->pos()));
}

QTEST_MAIN(TestForm1)
#include "tst_form1.moc"
