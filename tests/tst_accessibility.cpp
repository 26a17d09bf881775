// The window as screen-reader and keyboard users meet it: every control's accessible role and
// name, the boxes read as alerts, and a whole consultation done with keys alone.
#include "access/announcer.h"
#include "consult/consultstate.h"
#include "widgets/boxes.h"
#include "windowtest.h"

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

QAccessibleInterface *accessibleOf(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object);
}

QString accessibleName(QObject *object)
{
    QAccessibleInterface *iface = accessibleOf(object);
    return iface ? iface->text(QAccessible::Name) : u"<no interface>"_s;
}

// Hands each event `watched` gets to `seen`, for as long as it lives.
class EventWatch : public QObject
{
public:
    EventWatch(QObject *watched, std::function<void(QEvent *)> seen)
        : m_seen(std::move(seen))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        m_seen(event);
        return false;
    }

private:
    std::function<void(QEvent *)> m_seen;
};

// The role and name a control reads as: its own text, its caption, or the text of the label that
// names it.
struct Expected
{
    QAccessible::Role role;
    QString name;
};

} // namespace

class TestAccessibility : public WindowTest
{
    Q_OBJECT

private Q_SLOTS:
    void controlsHaveRolesAndNames();
    void radioItemsSitInTheirQuestion();
    void closedQuestionsReadAsUnavailable();
    void closedScoreEntryReadsAsUnavailable();
    void scoreFieldsReadWhole();
    void scrolledFieldPlacesCharactersWhereDrawn_data();
    void scrolledFieldPlacesCharactersWhereDrawn();
    void newLinesAreSpoken();
    void linesWrittenWhereTheFocusIsAreNotAnnounced_data();
    void linesWrittenWhereTheFocusIsAreNotAnnounced();
    void boxesReadAsAlerts_data();
    void boxesReadAsAlerts();
    void keyboardAloneCompletesTheConsultation();
    void lostBusReportedOnce();

private:
    void press(Qt::Key key);
    void type(const QString &text);
    bool tabTo(QWidget *target);
};

void TestAccessibility::controlsHaveRolesAndNames()
{
    const WindowControls &ui = m_open->ui;
    using R = QAccessible::Role;
    const QList<std::pair<QWidget *, Expected>> table = {
        {ui.Label5, {R::StaticText, expected::welcome}},
        {ui.RadioGroup1, {R::Grouping, expected::questionCaptions[0]}},
        {ui.RadioGroup2, {R::Grouping, expected::questionCaptions[1]}},
        {ui.RadioGroup3, {R::Grouping, expected::questionCaptions[2]}},
        {ui.RadioGroup4, {R::Grouping, expected::questionCaptions[3]}},
        {ui.RadioGroup5, {R::Grouping, expected::questionCaptions[4]}},
        {ui.GroupBox1, {R::Grouping, expected::scoreEntryCaption}},
        {ui.Label1, {R::StaticText, expected::wholePartLabel}},
        {ui.Edit1, {R::EditableText, expected::wholePartLabel}},
        {ui.Label2, {R::StaticText, expected::fractionalPartLabel}},
        {ui.Edit2, {R::EditableText, expected::fractionalPartLabel}},
        {ui.Label4, {R::StaticText, expected::scoreLabelCaption}},
        // The score label, empty until a score is accepted, reads as nothing meanwhile: not as its
        // caption, which a reader going line by line would hear twice.
        {ui.Label3, {R::StaticText, QString()}},
        {ui.Button1, {R::Button, expected::restartButton}},
        {ui.Button4, {R::Button, expected::enterScoreButton}},
        {ui.Button2, {R::Button, expected::helpButton}},
        {ui.Button3, {R::Button, expected::exitButton}},
        {ui.GroupBox2, {R::Grouping, expected::dialogueCaption}},
        {ui.Label6, {R::StaticText, expected::requestsLabel}},
        {ui.Memo1, {R::EditableText, expected::requestsLabel}},
        {ui.Label7, {R::StaticText, expected::helpLabel}},
        {ui.Memo2, {R::EditableText, expected::helpLabel}},
        {ui.Label8, {R::StaticText, expected::conclusionsLabel}},
        {ui.Memo3, {R::EditableText, expected::conclusionsLabel}},
    };

    QSet<QWidget *> covered;
    for (const auto &[control, reads] : table) {
        QAccessibleInterface *iface = accessibleOf(control);
        QVERIFY2(iface, qPrintable(control->objectName()));
        QCOMPARE(iface->role(), reads.role);
        QCOMPARE(iface->text(QAccessible::Name), reads.name);
        covered.insert(control);
    }
    for (QRadioButton *item : m_open->window.findChildren<QRadioButton *>())
        covered.insert(item); // the next test checks the items
    // The surface the layout lies on, and the announcer of new lines, are no controls.
    for (const char *surface : {"TForm1Page", "announcer"})
        covered.insert(findControl<QWidget>(m_open->window, surface));

    // A control added to the window without a row here fails, so that it gets a name too.
    for (QWidget *child : m_open->window.findChildren<QWidget *>()) {
        if (child->objectName().isEmpty() || child->objectName().startsWith(u"qt_"_s))
            continue;
        QVERIFY2(covered.contains(child), qPrintable(child->objectName()));
    }

    // The window heads the tree under the application: a window named by its caption.
    QAccessibleInterface *window = accessibleOf(&m_open->window);
    QCOMPARE(window->role(), R::Window);
    QCOMPARE(window->text(QAccessible::Name), expected::windowCaption);
    QVERIFY(window->parent());
    QCOMPARE(window->parent()->role(), R::Application);
    QAccessibleInterface *ancestor = accessibleOf(ui.RadioGroup1)->parent();
    while (ancestor && ancestor->object() != &m_open->window)
        ancestor = ancestor->parent();
    QVERIFY(ancestor);

    // The score label is named by the label above it, and reads as the score once there is one.
    const auto labels = accessibleOf(ui.Label3)->relations(QAccessible::Label);
    QVERIFY(std::ranges::any_of(
        labels, [&ui](const auto &label) { return label.first->object() == ui.Label4; }));
}

void TestAccessibility::radioItemsSitInTheirQuestion()
{
    const WindowControls &ui = m_open->ui;
    const auto questions = ui.questions();
    for (std::size_t q = 0; q < questions.size(); ++q) {
        QAccessibleInterface *groupIface = accessibleOf(questions[q]);
        const QList<RadioItem *> items = questions[q]->items();
        QCOMPARE(items.size(), expected::questionItems[q].size());
        for (qsizetype i = 0; i < items.size(); ++i) {
            QAccessibleInterface *iface = accessibleOf(items[i]);
            QVERIFY2(iface, qPrintable(items[i]->objectName()));
            QCOMPARE(iface->role(), QAccessible::RadioButton);
            QCOMPARE(iface->text(QAccessible::Name), expected::questionItems[q][i]);
            // "Так" alone says nothing: the reader takes the question from the parent.
            QCOMPARE(iface->parent(), groupIface);
            QVERIFY(!iface->state().checked);
            // It lies on its whole row, which takes its clicks: a tool that follows the pointer
            // finds it at the row's far end too.
            const QRect row(items[i]->mapToGlobal(QPoint(0, 0)), items[i]->size());
            QCOMPARE(iface->rect(), row);
            QCOMPARE(groupIface->childAt(row.right() - 1, row.center().y()), iface);
        }
    }

    click(ui.RadioGroup1No);
    QVERIFY(accessibleOf(ui.RadioGroup1No)->state().checked);
    QVERIFY(!accessibleOf(ui.RadioGroup1Yes)->state().checked);
}

// A closed question reads as unavailable, the group as its items, although only the items grey;
// each answer opens the next question, which then reads as usable.
void TestAccessibility::closedQuestionsReadAsUnavailable()
{
    const WindowControls &ui = m_open->ui;
    const auto questions = ui.questions();
    auto checkOpen = [&](std::size_t open) {
        for (std::size_t q = 0; q < questions.size(); ++q) {
            const bool usable = q <= open;
            QCOMPARE(accessibleOf(questions[q])->state().disabled, !usable);
            for (QRadioButton *item : questions[q]->items())
                QCOMPARE(accessibleOf(item)->state().disabled, !usable);
        }
    };
    checkOpen(0);
    QVERIFY(accessibleOf(ui.Button4)->state().disabled);
    QVERIFY(!accessibleOf(ui.Button1)->state().disabled);

    click(ui.RadioGroup1Yes);
    ui.Edit1->setText(u"185"_s);
    ui.Edit2->setText(u"250"_s);
    QTest::mouseClick(ui.Button4, Qt::LeftButton);
    checkOpen(1);
    click(ui.RadioGroup2Yes);
    checkOpen(2);
    QTest::mouseClick(ui.Button1, Qt::LeftButton); // a restart closes them again
    checkOpen(0);
}

// While the score entry is closed its group and fields read as unavailable, as greyed controls
// would, but nothing of it greys; open, they read as usable again.
void TestAccessibility::closedScoreEntryReadsAsUnavailable()
{
    const WindowControls &ui = m_open->ui;
    const QList<QWidget *> entry = {ui.GroupBox1, ui.Edit1, ui.Edit2};
    const QImage closed = ui.GroupBox1->grab().toImage();
    for (QWidget *control : entry)
        QVERIFY2(accessibleOf(control)->state().disabled, qPrintable(control->objectName()));

    click(ui.RadioGroup1Yes);
    for (QWidget *control : entry)
        QVERIFY2(!accessibleOf(control)->state().disabled, qPrintable(control->objectName()));
    QVERIFY(accessibleOf(ui.Edit1)->state().editable);
    QCOMPARE(ui.GroupBox1->grab().toImage(), closed);

    QTest::mouseClick(ui.Button1, Qt::LeftButton); // a restart closes it again
    for (QWidget *control : entry)
        QVERIFY2(accessibleOf(control)->state().disabled, qPrintable(control->objectName()));
}

// A score field's text reads whole, as one run of text attributes: with Qt's own reading of a
// one-line field, where each character's run ends where it starts, Orca reads "185" as "18". The
// selection, the cursor, the places of the characters (after each change of the text) and edits by
// assistive technology read and act on the field as shown.
void TestAccessibility::scoreFieldsReadWhole()
{
    const WindowControls &ui = m_open->ui;
    click(ui.RadioGroup1Yes);
    for (QLineEdit *field : {ui.Edit1, ui.Edit2}) {
        QAccessibleInterface *iface = accessibleOf(field);
        QAccessibleTextInterface *text = iface->textInterface();
        QVERIFY2(text, qPrintable(field->objectName()));
        field->setText(u"185"_s);
        QCOMPARE(text->characterCount(), 3);
        QCOMPARE(text->text(0, 3), u"185"_s);
        QCOMPARE(iface->text(QAccessible::Value), u"185"_s);
        int start = -1;
        int end = -1;
        for (int offset = 0; offset < 3; ++offset) {
            QCOMPARE(text->attributes(offset, &start, &end), QString());
            QCOMPARE(std::pair(start, end), std::pair(0, 3));
        }
        QCOMPARE(text->textAtOffset(1, QAccessible::LineBoundary, &start, &end), u"185"_s);

        field->selectAll();
        QCOMPARE(text->selectionCount(), 1);
        text->selection(0, &start, &end);
        QCOMPARE(std::pair(start, end), std::pair(0, 3));
        field->setCursorPosition(1);
        QCOMPARE(text->selectionCount(), 0);
        QCOMPARE(text->cursorPosition(), 1);

        const QRect shown(field->mapToGlobal(QPoint(0, 0)), field->size());
        const QRect first = text->characterRect(0);
        const QRect second = text->characterRect(1);
        QVERIFY(shown.contains(first));
        QVERIFY(shown.contains(second));
        QCOMPARE(second.left(), first.right() + 1);
        QCOMPARE(text->offsetAtPoint(second.topLeft() + QPoint(1, second.height() / 2)), 1);
        QVERIFY(text->characterRect(3).isNull());
        // The places follow the text as it changes: wider letters before it move a character right.
        const QRect third = text->characterRect(2);
        field->setText(u"WW5"_s);
        QCOMPARE_GT(text->characterRect(2).left(), third.left());
        field->setText(u"185"_s);
        QCOMPARE(text->characterRect(1), second);

        QAccessibleEditableTextInterface *editable = iface->editableTextInterface();
        QVERIFY(editable);
        editable->replaceText(0, 3, u"250"_s);
        QCOMPARE(field->text(), u"250"_s);
        editable->deleteText(1, 3);
        editable->insertText(1, u"49"_s);
        QCOMPARE(field->text(), u"249"_s);
        QCOMPARE(text->cursorPosition(), 3);
    }
}

void TestAccessibility::scrolledFieldPlacesCharactersWhereDrawn_data()
{
    QTest::addColumn<int>("cursor");
    // A text the field held first, whose characters were placed before the text changed.
    QTest::addColumn<QString>("before");
    QTest::newRow("cursor at the start") << 0 << QString();
    QTest::newRow("cursor in the middle") << 8 << QString();
    QTest::newRow("cursor at the end") << 16 << QString();
    QTest::newRow("cursor in the middle, after a text of wider letters") << 8 << u"WWWWWWWW"_s;
}

// A text longer than the 25-pixel field scrolls inside it, to keep the cursor in view: each
// character is placed where the field draws it, so that a magnifier or a reader's caret tracking
// points at the character the field would put the cursor before there; so once the text has
// changed after the characters of another were placed.
void TestAccessibility::scrolledFieldPlacesCharactersWhereDrawn()
{
    QFETCH(int, cursor);
    QFETCH(QString, before);
    const WindowControls &ui = m_open->ui;
    click(ui.RadioGroup1Yes);
    QLineEdit *field = ui.Edit1;
    const QString text = u"1234567890123456"_s;
    field->setFocus();
    QAccessibleTextInterface *iface = accessibleOf(field)->textInterface();
    if (!before.isEmpty()) {
        field->setText(before);
        field->repaint();
        QVERIFY(!iface->characterRect(0).isNull());
    }
    field->setText(text);
    field->setCursorPosition(cursor);
    field->repaint(); // the field scrolls its text as it paints
    const QRect shown(field->mapToGlobal(QPoint(0, 0)), field->size());
    for (int offset = 0; offset < text.size(); ++offset) {
        const QRect character = iface->characterRect(offset);
        const QPoint left = field->mapFromGlobal(character.topLeft() + QPoint(1, 0));
        QCOMPARE(field->cursorPositionAt(left), offset);
    }
    // A character beside the cursor is in view.
    auto inView = [&](int offset) {
        return offset >= 0 && offset < text.size() && shown.contains(iface->characterRect(offset));
    };
    QVERIFY(inView(cursor - 1) || inView(cursor));
}

namespace {

#ifdef ABITURIENT_ANNOUNCEMENT_EVENT
// Qt's announcements as assistive technology is told of them: their text, whether polite, and
// whether made by the announcer.
QStringList announcements;
QObject *announcingObject = nullptr;
bool allPolite = true;

void takeAnnouncement(QAccessibleEvent *event)
{
    if (event->type() != QAccessible::Announcement)
        return;
    const auto *announcement = static_cast<QAccessibleAnnouncementEvent *>(event);
    announcements.append(announcement->message());
    announcingObject = event->object();
    allPolite =
        allPolite && announcement->politeness() == QAccessible::AnnouncementPoliteness::Polite;
}
#endif

// The lines of a pane text without its empty ones, as they are spoken.
QString spoken(const QStringList &lines)
{
    QStringList said = lines;
    said.removeAll(QString());
    return said.join(u'\n');
}

} // namespace

// Each new question, conclusion and recommendation, and a help text asked for, is spoken once, in
// the order written, while the focus stays where the user put it.
void TestAccessibility::newLinesAreSpoken()
{
    const WindowControls &ui = m_open->ui;
    auto *announcer = findControl<QWidget>(m_open->window, "announcer");
    // With no assistive technology listening, nothing is announced at all.
    click(ui.RadioGroup1No);
    QVERIFY(!announcer->isVisible());
    QTest::mouseClick(ui.Button1, Qt::LeftButton);

    QStringList notifications;
    setAnnouncementRecorder([&notifications](const QString &text) { notifications.append(text); });
    const auto listening = qScopeGuard([] { setAnnouncementRecorder({}); });
    // Each is handed to the platform's own channel too, for the program's window.
    QStringList platformNotifications;
    QWidget *notifiedWindow = nullptr;
    setPlatformNotifier([&](QWidget *window, const QString &text) {
        notifiedWindow = window;
        platformNotifications.append(text);
    });
    const auto platformListening = qScopeGuard([] { setPlatformNotifier({}); });
#ifdef ABITURIENT_ANNOUNCEMENT_EVENT
    QAccessible::installUpdateHandler(takeAnnouncement);
    QAccessible::setActive(true);
    const auto told = qScopeGuard([] {
        QAccessible::setActive(false);
        QAccessible::installUpdateHandler(nullptr);
    });
#endif
    // A screen reader presents the notification as it shows, by the name it has then.
    QStringList shownAs;
    int hidden = 0;
    EventWatch watch(announcer, [&](QEvent *event) {
        if (event->type() == QEvent::Show)
            shownAs.append(accessibleName(announcer));
        hidden += event->type() == QEvent::Hide;
    });

    click(ui.RadioGroup1No);
    click(ui.RadioGroup1Yes);
    ui.Edit1->setText(u"185"_s);
    ui.Edit2->setText(u"250"_s);
    QTest::mouseClick(ui.Button4, Qt::LeftButton);
    click(ui.RadioGroup2Yes);
    click(ui.RadioGroup3No);
    click(ui.RadioGroup4No);
    click(ui.RadioGroup5Theory);
    QCOMPARE(QApplication::focusWidget(), ui.RadioGroup5Theory);
    QTest::mouseClick(ui.Button2, Qt::LeftButton);

    // The announcer reads as a notification of the last text, and takes no focus.
    QAccessibleInterface *iface = accessibleOf(announcer);
    QCOMPARE(iface->role(), QAccessible::Notification);
    QCOMPARE(iface->text(QAccessible::Name), notifications.value(notifications.size() - 1));
    QCOMPARE(announcer->focusPolicy(), Qt::NoFocus);
#ifdef ABITURIENT_ANNOUNCEMENT_EVENT
    // Each one reached assistive technology as a polite announcement by the announcer, which
    // never showed: a screen reader moving from object to object meets no copy of it.
    QCOMPARE(announcements, notifications);
    QVERIFY(allPolite);
    QCOMPARE(announcingObject, announcer);
    QVERIFY(shownAs.isEmpty());
    QVERIFY(!announcer->isVisible());
#else
    // Each one showed once with its text, and the announcer is hidden again between them.
    QTRY_VERIFY(!announcer->isVisible());
    QCOMPARE(shownAs, notifications);
    QCOMPARE(hidden, shownAs.size());
#endif
    QCOMPARE(notifications, (QStringList{
                                spoken(expected::noCertificates),
                                expected::diplomaQuestion,
                                expected::workQuestion,
                                spoken(expected::fullTime + QStringList{expected::paymentQuestion}),
                                expected::skillsQuestion,
                                spoken(expected::typicalRecommendation),
                                spoken(expected::help[csSkills]),
                            }));
    QCOMPARE(platformNotifications, notifications);
    QCOMPARE(notifiedWindow, static_cast<QWidget *>(&m_open->window));
}

void TestAccessibility::linesWrittenWhereTheFocusIsAreNotAnnounced_data()
{
    QTest::addColumn<QString>("focused");
    QTest::addColumn<bool>("announced");
    QTest::newRow("focus in the help pane") << u"Memo2"_s << false;
    QTest::newRow("focus in the requests pane") << u"Memo1"_s << true;
}

// A screen reader speaks text written into the control that has the focus by itself: the help
// written into the focused help pane is not announced again. Only assistive technology gets
// there, pressing the help button by its action while the focus stays in the pane.
void TestAccessibility::linesWrittenWhereTheFocusIsAreNotAnnounced()
{
    QFETCH(QString, focused);
    QFETCH(bool, announced);
    const WindowControls &ui = m_open->ui;
    QStringList notifications;
    setAnnouncementRecorder([&notifications](const QString &text) { notifications.append(text); });
    const auto listening = qScopeGuard([] { setAnnouncementRecorder({}); });

    auto *pane = findControl<QPlainTextEdit>(m_open->window, focused.toLatin1().constData());
    pane->setFocus();
    QAccessibleActionInterface *button = accessibleOf(ui.Button2)->actionInterface();
    QVERIFY(button);
    button->doAction(QAccessibleActionInterface::pressAction());
    QTRY_COMPARE(ui.Memo2->toPlainText(), u"\n"_s + expected::help[csScore].join(u'\n') + u'\n');
    QCOMPARE(QApplication::focusWidget(), pane);
    QCOMPARE(notifications,
             announced ? QStringList{spoken(expected::help[csScore])} : QStringList{});
}

void TestAccessibility::boxesReadAsAlerts_data()
{
    QTest::addColumn<QString>("wholePart");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Qt::Key>("closingKey");

    QTest::newRow("message box, closed by Enter")
        << u"15a"_s << expected::badWholePart << Qt::Key_Return;
    QTest::newRow("error box, closed by Esc")
        << u"$64"_s << expected::conversionError(u"$64,000"_s) + u'.' << Qt::Key_Escape;
}

// The boxes are shown for real here: the recorder is taken out, and a queued call reads the box
// that the program has opened and closes it with a key. Assistive technology takes a window of
// the alert role for an alert and reads its text at once. (Qt sends the alert event itself only
// while a screen reader is attached, which the offscreen platform never reports.)
void TestAccessibility::boxesReadAsAlerts()
{
    QFETCH(QString, wholePart);
    QFETCH(QString, text);
    QFETCH(Qt::Key, closingKey);

    const WindowControls &ui = m_open->ui;
    click(ui.RadioGroup1Yes);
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
        seen.box = qobject_cast<QDialog *>(box.data()) != nullptr;
        if (!seen.box)
            return;
        QAccessibleInterface *iface = accessibleOf(box);
        seen.role = iface->role();
        seen.name = iface->text(QAccessible::Name);
        QList<QAccessibleInterface *> within{iface};
        while (!within.isEmpty()) {
            QAccessibleInterface *next = within.takeFirst();
            for (int i = 0; i < next->childCount(); ++i)
                within.append(next->child(i));
            if (next->role() == QAccessible::StaticText && next->text(QAccessible::Name) == text)
                seen.textReadable = true;
        }
        QTest::keyClick(box->windowHandle(), closingKey);
        seen.closedByKey = !box || !box->isVisible();
        if (!seen.closedByKey)
            static_cast<QDialog *>(box.data())->done(QDialog::Accepted);
    });
    inspector.start(0);
    QTest::mouseClick(ui.Button4, Qt::LeftButton);

    QVERIFY2(seen.box, "no message box was open");
    QCOMPARE(seen.role, QAccessible::AlertMessage);
    QCOMPARE(seen.name, u"tst_accessibility"_s); // the executable's name
    QVERIFY(seen.textReadable);
    QVERIFY(seen.closedByKey);
}

// Only keys, sent to the window as the keyboard sends them: the focused control gets them.
void TestAccessibility::press(Qt::Key key)
{
    QTest::keyClick(m_open->window.windowHandle(), key);
}

void TestAccessibility::type(const QString &text)
{
    for (QChar c : text)
        QTest::keyClick(m_open->window.windowHandle(), c.toLatin1());
}

// Presses Tab until `target` has the focus; false once Tab has gone round every control.
bool TestAccessibility::tabTo(QWidget *target)
{
    const qsizetype controls = m_open->window.findChildren<QWidget *>().size();
    for (qsizetype presses = 0; presses <= controls; ++presses) {
        if (QApplication::focusWidget() == target)
            return true;
        press(Qt::Key_Tab);
    }
    return false;
}

// The whole consultation with keys alone, sent to the window as the keyboard sends them: the
// focus order, the fields selected whole on the way in, and the answers by Space and arrows.
void TestAccessibility::keyboardAloneCompletesTheConsultation()
{
    const WindowControls &ui = m_open->ui;
    const auto focused = [] { return QApplication::focusWidget(); };

    // At start-up the focus goes to the first question's first item: focused, not selected.
    QCOMPARE(focused(), ui.RadioGroup1Yes);
    QCOMPARE(ui.RadioGroup1->itemIndex(), -1);
    // Tab skips the closed questions and the closed score entry.
    press(Qt::Key_Tab);
    QCOMPARE(focused(), ui.Button1);
    press(Qt::Key_Backtab);
    QCOMPARE(focused(), ui.RadioGroup1Yes);
    press(Qt::Key_Space);
    QVERIFY(ui.RadioGroup1Yes->isChecked());
    QCOMPARE(ui.RadioGroup1->itemIndex(), 0);
    QVERIFY(ui.Button4->isEnabled());

    // Into the score fields, each selected whole on the way in.
    press(Qt::Key_Tab);
    QCOMPARE(focused(), ui.Edit1);
    QCOMPARE(ui.Edit1->selectedText(), expected::untypedScoreField);
    type(u"185"_s);
    press(Qt::Key_Tab);
    QCOMPARE(focused(), ui.Edit2);
    QCOMPARE(ui.Edit2->selectedText(), expected::untypedScoreField);
    type(u"250"_s);
    QCOMPARE(ui.Edit1->text(), u"185"_s);
    QCOMPARE(ui.Edit2->text(), u"250"_s);

    // The panes pass Tab on; Button4 comes last.
    for (QWidget *next : std::initializer_list<QWidget *>{
             ui.Button1, ui.Button2, ui.Button3, ui.Memo1, ui.Memo2, ui.Memo3, ui.Button4}) {
        press(Qt::Key_Tab);
        QCOMPARE(focused(), next);
    }
    QCOMPARE(ui.Memo2->toPlainText(), u"\n"_s);
    press(Qt::Key_Return);
    QCOMPARE(ConsultState.Score, 185.25);
    QCOMPARE(accessibleName(ui.Label3), u"185,25"_s);
    // The score button has gone grey with the focus, which is left on the window itself.
    QCOMPARE(focused(), nullptr);

    // With the focus on the window, Tab goes to the first control it can reach.
    press(Qt::Key_Tab);
    QCOMPARE(focused(), ui.RadioGroup1Yes);
    press(Qt::Key_Tab);
    QCOMPARE(focused(), ui.RadioGroup2Yes);
    press(Qt::Key_Down);
    QCOMPARE(ui.RadioGroup2->itemIndex(), 1);
    QCOMPARE(ConsultState.Step, csWork);
    press(Qt::Key_Up);
    QVERIFY(ui.RadioGroup2Yes->isChecked());
    QVERIFY(ConsultState.HasDiploma);

    // Each answered question hands Tab on to the one it opened, entered through its first item.
    press(Qt::Key_Tab);
    QCOMPARE(focused(), ui.RadioGroup3Yes);
    press(Qt::Key_Down);
    QVERIFY(ui.RadioGroup3No->isChecked());
    press(Qt::Key_Tab);
    QCOMPARE(focused(), ui.RadioGroup4Yes);
    press(Qt::Key_Down);
    QVERIFY(ui.RadioGroup4No->isChecked());
    press(Qt::Key_Tab);
    QCOMPARE(focused(), ui.RadioGroup5Practice);
    press(Qt::Key_Down);
    QVERIFY(ui.RadioGroup5Theory->isChecked());

    QCOMPARE(ui.Memo3->toPlainText(), expected::typicalConclusions.join(u'\n') + u'\n');
    QVERIFY(m_open->boxes.isEmpty());

    QVERIFY(tabTo(ui.Button2));
    press(Qt::Key_Space);
    QCOMPARE(ui.Memo2->toPlainText(), u"\n"_s + expected::help[csSkills].join(u'\n') + u'\n');
}

// Once the accessibility bus is gone, Qt reports each key event it cannot hand on: the first report
// says what it means, and the rest are dropped.
void TestAccessibility::lostBusReportedOnce()
{
    const char *report =
        "QSpiApplication::keyEventError \"org.freedesktop.DBus.Error.Disconnected\" "
        "\"Not connected to D-Bus server\"";
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(u"^QSpiApplication::keyEventError .*\\(assistive "
                                            "technology no longer reaches the program"_s));
    QTest::failOnWarning(QRegularExpression(u"^QSpiApplication::keyEventError"_s));
    for (int key = 0; key < 3; ++key)
        qWarning("%s", report);
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
