#include "ui/form1.h"

#include "access/announcer.h"
#include "consult/questions.h"
#include "fit/screenfit.h"
#include "platform/regional.h"
#include "platform/taskbarentry.h"
#include "ui/announcement.h"
#include "ui_form1.h"
#include "widgets/boxes.h"
#include "widgets/controls.h"
#include "widgets/pane.h"
#include "widgets/scrollpage.h"

#include <QApplication>
#include <QEvent>
#include <QLoggingCategory>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

using namespace consult;

TForm1 *Form1 = nullptr;

namespace {

Q_LOGGING_CATEGORY(lcWindow, "abiturient.window")

// Where the window's outer frame opens, and the frame it is sized for until the window manager
// tells the real one (a title bar and borders as Windows draws them at 100 %).
constexpr QPoint kFramePosition{-205, 55};
constexpr QMargins kAssumedFrame{8, 31, 8, 8};

} // namespace

TForm1::TForm1(QWidget *parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::TForm1>())
    , m_decimalSeparatorSource(regionalDecimalSeparator)
{
    Form1 = this;
    // The layout lies on a page of its own size. Where the screen cannot show the whole window,
    // the window is made smaller and the page scrolls inside it; elsewhere nothing scrolls.
    m_page = new QWidget;
    m_ui->setupUi(m_page);
    m_page->setObjectName(QStringLiteral("TForm1Page"));
    setWindowTitle(m_page->windowTitle());
    // The program's entry in a task bar is labelled with the application's title, while the
    // caption is "Form1": task bars that label a window by its icon name read the title there.
    setWindowIconText(applicationTitle());
    labelTaskBarEntry(this);
    setFont(m_page->font());
    m_announcer = new Announcer(m_page);
    m_scrollPage = new ScrollPage(m_page, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(m_scrollPage);
    // Labels size themselves to their text.
    for (QLabel *label : findChildren<QLabel *>())
        fitLabelToText(label);
    for (RadioGroup *group : {m_ui->RadioGroup1, m_ui->RadioGroup2, m_ui->RadioGroup3,
                              m_ui->RadioGroup4, m_ui->RadioGroup5})
        group->bindItems();

    // The rules name a control as the layout does, so each is found by that name.
    for (int control = 0; control < kControlCount; ++control)
        m_controls[std::size_t(control)] =
            m_page->findChild<QWidget *>(QString(controlName(Control(control))));
    Q_ASSERT_X(std::ranges::none_of(m_controls, [](QWidget *w) { return w == nullptr; }), "TForm1",
               "a control the rules can name has no widget");

    m_decimalSeparator = m_decimalSeparatorSource();
    // The window opens with its whole layout where the screen's free area holds the whole frame,
    // and as large as that area allows otherwise; either way it lies inside the area.
    new ScreenFit(this, m_scrollPage, kFramePosition, kAssumedFrame);

    connect(m_ui->Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(m_ui->Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(m_ui->Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    connect(m_ui->Button4, &QPushButton::clicked, this, &TForm1::Button4Click);
    connect(m_ui->RadioGroup1, &RadioGroup::selected, this, &TForm1::RadioGroup1Click);
    connect(m_ui->RadioGroup2, &RadioGroup::selected, this, &TForm1::RadioGroup2Click);
    connect(m_ui->RadioGroup3, &RadioGroup::selected, this, &TForm1::RadioGroup3Click);
    connect(m_ui->RadioGroup4, &RadioGroup::selected, this, &TForm1::RadioGroup4Click);
    connect(m_ui->RadioGroup5, &RadioGroup::selected, this, &TForm1::RadioGroup5Click);

    FormCreate();
}

TForm1::~TForm1()
{
    if (Form1 == this)
        Form1 = nullptr;
}

void TForm1::setDecimalSeparatorSource(std::function<QChar()> source)
{
    m_decimalSeparatorSource = std::move(source);
    m_decimalSeparator = m_decimalSeparatorSource();
}

void TForm1::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LocaleChange)
        m_decimalSeparator = m_decimalSeparatorSource();
    QWidget::changeEvent(event);
}

void TForm1::Button3Click()
{
    Form1->close();
}

void TForm1::FormCreate()
{
    play(openConsultation(ConsultState));
}

void TForm1::Button1Click()
{
    play(restartConsultation(ConsultState));
}

void TForm1::RadioGroup1Click()
{
    play(answerCertificates(ConsultState, YesNo(m_ui->RadioGroup1->itemIndex())));
}

void TForm1::Button4Click()
{
    play(enterScore(ConsultState, m_ui->Edit1->text(), m_ui->Edit2->text(), m_decimalSeparator));
}

void TForm1::Button2Click()
{
    play(showStepHelp(ConsultState));
}

void TForm1::RadioGroup2Click()
{
    play(answerDiploma(ConsultState, YesNo(m_ui->RadioGroup2->itemIndex())));
}

void TForm1::RadioGroup3Click()
{
    play(answerWork(ConsultState, YesNo(m_ui->RadioGroup3->itemIndex())));
}

void TForm1::RadioGroup4Click()
{
    play(answerPayment(ConsultState, YesNo(m_ui->RadioGroup4->itemIndex())));
}

void TForm1::RadioGroup5Click()
{
    play(recommendSpecialty(ConsultState, Skill(m_ui->RadioGroup5->itemIndex())));
}

void TForm1::play(const WindowActions &actions)
{
    const AnnouncementTime time = announcementTime(actions);
    if (time == AnnouncementTime::BeforeActions)
        announceNewLines(actions);
    for (const WindowAction &action : actions)
        play(action);
    if (time == AnnouncementTime::AfterActions)
        announceNewLines(actions);
}

void TForm1::play(const WindowAction &action)
{
    using Kind = WindowAction::Kind;
    switch (action.kind) {
    case Kind::Append:
        if (auto *pane = controlAs<QPlainTextEdit>(action))
            appendToPane(pane, action.lines);
        break;
    case Kind::Clear:
        if (auto *pane = controlAs<QPlainTextEdit>(action))
            clearPane(pane);
        break;
    case Kind::Enable:
    case Kind::Disable:
        if (!setControlUsable(widgetOf(action), action.kind == Kind::Enable))
            cannotPlay(action);
        break;
    case Kind::ClearSelection:
        if (auto *group = controlAs<RadioGroup>(action))
            group->clearSelection();
        break;
    case Kind::SetText:
        if (!setControlText(widgetOf(action), action.text))
            cannotPlay(action);
        break;
    case Kind::Message:
        showMessageBox(this, action.text);
        break;
    case Kind::Error:
        showErrorBox(this, action.text);
        break;
    }
}

// The focus is read as the lines are spoken: after a box, it is where the box left it.
void TForm1::announceNewLines(const WindowActions &actions)
{
    std::optional<Control> focus;
    for (std::size_t control = 0; control < m_controls.size(); ++control)
        if (m_controls[control]->hasFocus())
            focus = Control(control);
    m_announcer->announce(announcementOf(actions, focus));
}

QWidget *TForm1::widgetOf(const WindowAction &action) const
{
    return action.control ? m_controls[std::size_t(*action.control)] : nullptr;
}

template <typename Widget> Widget *TForm1::controlAs(const WindowAction &action) const
{
    auto *typed = qobject_cast<Widget *>(widgetOf(action));
    if (!typed)
        cannotPlay(action);
    return typed;
}

// A rule that names a control for an action it does not take is a programming error: it stops a
// debug build, and elsewhere it is reported and skipped (the window tests fail on the report).
void TForm1::cannotPlay(const WindowAction &action) const
{
    const QWidget *widget = widgetOf(action);
    qCWarning(lcWindow, "cannot play action %d on %s", int(action.kind),
              qPrintable(widget ? widget->objectName() : QString()));
    Q_ASSERT_X(false, "TForm1::play", "a rule named a control that cannot take its action");
}
