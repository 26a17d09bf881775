// The window as screen-reader and keyboard users meet it: every control's accessible role and
// name, the boxes read as alerts, and a whole consultation done with keys alone.
#include "consult/consultstate.h"
#include "convert/conversions.h"
#include "ui/form1.h"
#include "ui/application.h"
#include "widgets/boxes.h"
#include "windowtest.h"

#include <QAccessible>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QSet>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QString kWholePartRejected = u"Введено некоректне значення цілої частини конкурсного балу"_s;

QAccessibleInterface *accessibleOf(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object);
}

// A radio item takes clicks on its circle and its text only, at its left end.
QPoint onItem(const QWidget *item)
{
    return {8, item->height() / 2};
}

QString accessibleName(QObject *object)
{
    QAccessibleInterface *iface = accessibleOf(object);
    return iface ? iface->text(QAccessible::Name) : u"<no interface>"_s;
}

// The names of the controls a table below covers, each with its role and where its name comes
// from: its own text, its caption, or the text of the label that names it.
struct Expected
{
    QAccessible::Role role;
    QString name;
};

} // namespace

class AccessibilityTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { setUpApplication(); }
    void init();
    void cleanup();

    void controlsHaveRolesAndNames();
    void radioItemsSitInTheirQuestion();
    void closedQuestionsReadAsUnavailable();
    void boxesReadAsAlerts_data();
    void boxesReadAsAlerts();
    void keyboardAloneCompletesTheConsultation();

private:
    void press(Qt::Key key);
    void type(const QString &text);
    bool tabTo(QWidget *target);

    std::unique_ptr<TForm1> m_window;
    QList<ShownBox> m_boxes;
};

void AccessibilityTest::init()
{
    m_boxes.clear();
    setBoxRecorder([this](const ShownBox &box) { m_boxes.append(box); });
    m_window = std::make_unique<TForm1>();
    m_window->setDecimalSeparatorSource([] { return u','; });
    m_window->show();
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

void AccessibilityTest::cleanup()
{
    m_window.reset();
    setBoxRecorder({});
}

void AccessibilityTest::controlsHaveRolesAndNames()
{
    const WindowControls ui(*m_window);
    using R = QAccessible::Role;
    const QList<std::pair<QWidget *, Expected>> table = {
        {ui.Label5, {R::StaticText, ui.Label5->text()}},
        {ui.RadioGroup1, {R::Grouping, ui.RadioGroup1->title()}},
        {ui.RadioGroup2, {R::Grouping, ui.RadioGroup2->title()}},
        {ui.RadioGroup3, {R::Grouping, ui.RadioGroup3->title()}},
        {ui.RadioGroup4, {R::Grouping, ui.RadioGroup4->title()}},
        {ui.RadioGroup5, {R::Grouping, ui.RadioGroup5->title()}},
        {ui.GroupBox1, {R::Grouping, ui.GroupBox1->title()}},
        {ui.Label1, {R::StaticText, ui.Label1->text()}},
        {ui.Edit1, {R::EditableText, ui.Label1->text()}},
        {ui.Label2, {R::StaticText, ui.Label2->text()}},
        {ui.Edit2, {R::EditableText, ui.Label2->text()}},
        {ui.Label4, {R::StaticText, ui.Label4->text()}},
        // The score label, empty until a score is accepted, reads as the score entry meanwhile.
        {ui.Label3, {R::StaticText, ui.GroupBox1->title()}},
        {ui.Button1, {R::Button, ui.Button1->text()}},
        {ui.Button4, {R::Button, ui.Button4->text()}},
        {ui.Button2, {R::Button, ui.Button2->text()}},
        {ui.Button3, {R::Button, ui.Button3->text()}},
        {ui.GroupBox2, {R::Grouping, ui.GroupBox2->title()}},
        {ui.Label6, {R::StaticText, ui.Label6->text()}},
        {ui.Memo1, {R::EditableText, ui.Label6->text()}},
        {ui.Label7, {R::StaticText, ui.Label7->text()}},
        {ui.Memo2, {R::EditableText, ui.Label7->text()}},
        {ui.Label8, {R::StaticText, ui.Label8->text()}},
        {ui.Memo3, {R::EditableText, ui.Label8->text()}},
    };

    QSet<QWidget *> covered;
    for (const auto &[control, expected] : table) {
        QAccessibleInterface *iface = accessibleOf(control);
        QVERIFY2(iface, qPrintable(control->objectName()));
        QCOMPARE(iface->role(), expected.role);
        QCOMPARE(iface->text(QAccessible::Name), expected.name);
        if (expected.role != R::StaticText && expected.role != R::Grouping)
            QVERIFY2(!expected.name.isEmpty(), qPrintable(control->objectName()));
        covered.insert(control);
    }
    for (QRadioButton *item : m_window->findChildren<QRadioButton *>())
        covered.insert(item); // the next test checks the items

    // A control added to the window without a row here fails, so that it gets a name too.
    for (QWidget *child : m_window->findChildren<QWidget *>()) {
        if (child->objectName().isEmpty() || child->objectName().startsWith(u"qt_"_s))
            continue;
        QVERIFY2(covered.contains(child), qPrintable(child->objectName()));
    }

    // The window heads the tree under the application, named by its caption.
    QAccessibleInterface *window = accessibleOf(m_window.get());
    QCOMPARE(window->text(QAccessible::Name), m_window->windowTitle());
    QVERIFY(window->parent());
    QCOMPARE(window->parent()->role(), R::Application);
    QVERIFY(window->indexOfChild(accessibleOf(ui.RadioGroup1)) >= 0);
}

void AccessibilityTest::radioItemsSitInTheirQuestion()
{
    const WindowControls ui(*m_window);
    int items = 0;
    for (RadioGroup *group :
         {ui.RadioGroup1, ui.RadioGroup2, ui.RadioGroup3, ui.RadioGroup4, ui.RadioGroup5}) {
        QAccessibleInterface *groupIface = accessibleOf(group);
        for (QRadioButton *item : group->items()) {
            QAccessibleInterface *iface = accessibleOf(item);
            QVERIFY2(iface, qPrintable(item->objectName()));
            QCOMPARE(iface->role(), QAccessible::RadioButton);
            QCOMPARE(iface->text(QAccessible::Name), item->text());
            QVERIFY(!iface->text(QAccessible::Name).isEmpty());
            // "Так" alone says nothing: the reader takes the question from the parent.
            QCOMPARE(iface->parent(), groupIface);
            QVERIFY(!iface->state().checked);
            ++items;
        }
    }
    QCOMPARE(items, 14);

    QTest::mouseClick(ui.RadioGroup1No, Qt::LeftButton, {}, onItem(ui.RadioGroup1No));
    QVERIFY(accessibleOf(ui.RadioGroup1No)->state().checked);
    QVERIFY(!accessibleOf(ui.RadioGroup1Yes)->state().checked);
}

void AccessibilityTest::closedQuestionsReadAsUnavailable()
{
    const WindowControls ui(*m_window);
    QVERIFY(!accessibleOf(ui.RadioGroup1Yes)->state().disabled);
    for (QRadioButton *item : {ui.RadioGroup2Yes, ui.RadioGroup3No, ui.RadioGroup5Security})
        QVERIFY2(accessibleOf(item)->state().disabled, qPrintable(item->objectName()));
    QVERIFY(accessibleOf(ui.Button4)->state().disabled);
    QVERIFY(!accessibleOf(ui.Button1)->state().disabled);
}

void AccessibilityTest::boxesReadAsAlerts_data()
{
    QTest::addColumn<QString>("wholePart");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Qt::Key>("closingKey");

    QTest::newRow("message box, closed by Enter")
        << u"15a"_s << kWholePartRejected << Qt::Key_Return;
    QTest::newRow("error box, closed by Esc")
        << u"$64"_s << convert::conversionErrorMessage(u"$64,000") + u'.' << Qt::Key_Escape;
}

// The boxes are shown for real here: the recorder is taken out, and a queued call reads the box
// that the program has opened and closes it with a key. Assistive technology takes a window of
// the alert role for an alert and reads its text at once. (Qt sends the alert event itself only
// while a screen reader is attached, which the offscreen platform never reports.)
void AccessibilityTest::boxesReadAsAlerts()
{
    QFETCH(QString, wholePart);
    QFETCH(QString, text);
    QFETCH(Qt::Key, closingKey);

    const WindowControls ui(*m_window);
    QTest::mouseClick(ui.RadioGroup1Yes, Qt::LeftButton, {}, onItem(ui.RadioGroup1Yes));
    ui.Edit1->setText(wholePart);
    setBoxRecorder({});

    struct Seen
    {
        bool box = false;
        QAccessible::Role role = QAccessible::NoRole;
        QString name;
        bool textReadable = false;
        bool closedByKey = false;
    } seen;
    // A timer of this scope: should no box open, it dies with the test instead of firing later.
    QTimer inspector;
    inspector.setSingleShot(true);
    connect(&inspector, &QTimer::timeout, this, [&] {
        QPointer<QWidget> box = QApplication::activeModalWidget();
        seen.box = qobject_cast<QMessageBox *>(box.data()) != nullptr;
        if (!seen.box)
            return;
        QAccessibleInterface *iface = accessibleOf(box);
        seen.role = iface->role();
        seen.name = iface->text(QAccessible::Name);
        for (int i = 0; i < iface->childCount(); ++i) {
            QAccessibleInterface *child = iface->child(i);
            if (child->role() == QAccessible::StaticText && child->text(QAccessible::Name) == text)
                seen.textReadable = true;
        }
        QTest::keyClick(box->windowHandle(), closingKey);
        seen.closedByKey = !box || !box->isVisible();
        if (!seen.closedByKey)
            static_cast<QMessageBox *>(box.data())->done(QMessageBox::Ok);
    });
    inspector.start(0);
    QTest::mouseClick(ui.Button4, Qt::LeftButton);

    QVERIFY2(seen.box, "no message box was open");
    QCOMPARE(seen.role, QAccessible::AlertMessage);
    QCOMPARE(seen.name, applicationTitle());
    QVERIFY(seen.textReadable);
    QVERIFY(seen.closedByKey);
}

// Only keys, sent to the window as the keyboard sends them: the focused control gets them.
void AccessibilityTest::press(Qt::Key key)
{
    QTest::keyClick(m_window->windowHandle(), key);
}

void AccessibilityTest::type(const QString &text)
{
    for (QChar c : text)
        QTest::keyClick(m_window->windowHandle(), c.toLatin1());
}

// Presses Tab until `target` has the focus; false once Tab has gone round every control.
bool AccessibilityTest::tabTo(QWidget *target)
{
    const qsizetype controls = m_window->findChildren<QWidget *>().size();
    for (qsizetype presses = 0; presses <= controls; ++presses) {
        if (QApplication::focusWidget() == target)
            return true;
        press(Qt::Key_Tab);
    }
    return false;
}

void AccessibilityTest::keyboardAloneCompletesTheConsultation()
{
    const WindowControls ui(*m_window);

    // The first question has nothing selected; Tab still enters it through its first item.
    QVERIFY(tabTo(ui.RadioGroup1Yes));
    press(Qt::Key_Space);
    QVERIFY(ui.RadioGroup1Yes->isChecked());

    QVERIFY(tabTo(ui.Edit1));
    type(u"185"_s);
    press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), ui.Edit2);
    type(u"250"_s);
    QCOMPARE(ui.Edit1->text(), u"185"_s);
    QCOMPARE(ui.Edit2->text(), u"250"_s);
    QVERIFY(tabTo(ui.Button4));
    press(Qt::Key_Return);
    QCOMPARE(ConsultState.Score, 185.25);
    QCOMPARE(accessibleName(ui.Label3), u"185,25"_s);

    // The score button has gone grey with the focus; Tab picks up from the window.
    QVERIFY(tabTo(ui.RadioGroup2Yes));
    press(Qt::Key_Space);
    QVERIFY(tabTo(ui.RadioGroup3Yes));
    press(Qt::Key_Down);
    QVERIFY(ui.RadioGroup3No->isChecked());
    QVERIFY(tabTo(ui.RadioGroup4Yes));
    press(Qt::Key_Down);
    QVERIFY(ui.RadioGroup4No->isChecked());
    QVERIFY(tabTo(ui.RadioGroup5Practice));
    press(Qt::Key_Down);
    QVERIFY(ui.RadioGroup5Theory->isChecked());

    QCOMPARE(ui.Memo3->toPlainText(), typicalConclusions().join(u'\n') + u'\n');
    QVERIFY(m_boxes.isEmpty());

    QVERIFY(tabTo(ui.Button2));
    press(Qt::Key_Space);
    QVERIFY(ui.Memo2->toPlainText().endsWith(expected::help[csSkills].join(u'\n') + u'\n'));
}

QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
