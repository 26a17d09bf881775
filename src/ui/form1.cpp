#include "ui/form1.h"

#include "consult/questions.h"
#include "convert/conversions.h"
#include "help/stephelp.h"
#include "widgets/boxes.h"
#include "widgets/pane.h"
#include "widgets/placement.h"
#include "widgets/regional.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QGuiApplication>
#include <QScreen>

TForm1 *Form1 = nullptr;

namespace {

// The layout was measured for captions drawn on the frame line of their group and for a font
// family that exists on Windows only. Elsewhere the classic style draws captions that way, and a
// narrow family keeps every caption and item inside its control.
void useLayoutLook()
{
    static const bool done = [] {
        QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                                   {QStringLiteral("Microsoft Sans Serif"),
                                    QStringLiteral("Liberation Sans Narrow"),
                                    QStringLiteral("Nimbus Sans Narrow")});
#ifndef Q_OS_WIN
        QApplication::setStyle(QStringLiteral("Windows"));
#endif
        return true;
    }();
    Q_UNUSED(done);
}

// The outer frame of the window as laid out, measured where the window first opens.
constexpr QRect kLayoutFrame{-205, 55, 1362, 738};

} // namespace

TForm1::TForm1(QWidget *parent)
    : QWidget(parent)
    , m_decimalSeparatorSource(regionalDecimalSeparator)
{
    Form1 = this;
    useLayoutLook();
    m_ui.setupUi(this);
    // Labels size themselves to their text.
    for (QLabel *label : findChildren<QLabel *>())
        label->adjustSize();
    for (RadioGroup *group :
         {m_ui.RadioGroup1, m_ui.RadioGroup2, m_ui.RadioGroup3, m_ui.RadioGroup4, m_ui.RadioGroup5})
        group->bindItems();
    m_decimalSeparator = m_decimalSeparatorSource();
    placeOnScreen();

    connect(m_ui.Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(m_ui.Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(m_ui.Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    connect(m_ui.Button4, &QPushButton::clicked, this, &TForm1::Button4Click);
    connect(m_ui.RadioGroup1, &RadioGroup::selected, this, &TForm1::RadioGroup1Click);
    connect(m_ui.RadioGroup2, &RadioGroup::selected, this, &TForm1::RadioGroup2Click);
    connect(m_ui.RadioGroup3, &RadioGroup::selected, this, &TForm1::RadioGroup3Click);
    connect(m_ui.RadioGroup4, &RadioGroup::selected, this, &TForm1::RadioGroup4Click);
    connect(m_ui.RadioGroup5, &RadioGroup::selected, this, &TForm1::RadioGroup5Click);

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
    play(answerCertificates(ConsultState, m_ui.RadioGroup1->itemIndex()));
}

void TForm1::Button4Click()
{
    play(enterScore(ConsultState, m_ui.Edit1->text(), m_ui.Edit2->text(), m_decimalSeparator));
}

void TForm1::Button2Click()
{
    appendLines(m_ui.Memo2, help::stepHelp(ConsultState.Step));
}

void TForm1::RadioGroup2Click()
{
    play(answerDiploma(ConsultState, m_ui.RadioGroup2->itemIndex()));
}

void TForm1::RadioGroup3Click()
{
    play(answerWork(ConsultState, m_ui.RadioGroup3->itemIndex()));
}

void TForm1::RadioGroup4Click()
{
    play(answerPayment(ConsultState, m_ui.RadioGroup4->itemIndex()));
}

void TForm1::RadioGroup5Click()
{
    play(recommendSpecialty(ConsultState, m_ui.RadioGroup5->itemIndex()));
}

void TForm1::play(const WindowActions &actions)
{
    using Kind = WindowAction::Kind;
    for (const WindowAction &action : actions) {
        switch (action.kind) {
        case Kind::Append:
            appendLines(pane(action.control), action.lines);
            break;
        case Kind::Clear:
            pane(action.control)->clear();
            break;
        case Kind::Enable:
            setControlEnabled(action.control, true);
            break;
        case Kind::Disable:
            setControlEnabled(action.control, false);
            break;
        case Kind::ClearSelection:
            radioGroup(action.control)->clearSelection();
            break;
        case Kind::SetText:
            setControlText(action.control, action.lines.value(0));
            break;
        case Kind::Message:
            showMessageBox(action.lines.value(0));
            break;
        case Kind::Error:
            showErrorBox(action.lines.value(0));
            break;
        }
    }
}

QPlainTextEdit *TForm1::pane(Control control) const
{
    switch (control) {
    case Control::Memo2:
        return m_ui.Memo2;
    case Control::Memo3:
        return m_ui.Memo3;
    default:
        return m_ui.Memo1;
    }
}

RadioGroup *TForm1::radioGroup(Control control) const
{
    switch (control) {
    case Control::RadioGroup2:
        return m_ui.RadioGroup2;
    case Control::RadioGroup3:
        return m_ui.RadioGroup3;
    case Control::RadioGroup4:
        return m_ui.RadioGroup4;
    case Control::RadioGroup5:
        return m_ui.RadioGroup5;
    default:
        return m_ui.RadioGroup1;
    }
}

void TForm1::setControlEnabled(Control control, bool enabled)
{
    switch (control) {
    case Control::RadioGroup1:
    case Control::RadioGroup2:
    case Control::RadioGroup3:
    case Control::RadioGroup4:
    case Control::RadioGroup5:
        radioGroup(control)->setItemsEnabled(enabled);
        break;
    case Control::GroupBox1:
        m_ui.GroupBox1->setFieldsEnabled(enabled);
        break;
    case Control::Button4:
        // Disabling the focused button leaves the focus on the window itself, not on a neighbour.
        if (!enabled && m_ui.Button4->hasFocus())
            m_ui.Button4->clearFocus();
        m_ui.Button4->setEnabled(enabled);
        break;
    default:
        break;
    }
}

void TForm1::setControlText(Control control, const QString &text)
{
    switch (control) {
    case Control::Edit1:
        m_ui.Edit1->setText(text);
        break;
    case Control::Edit2:
        m_ui.Edit2->setText(text);
        break;
    case Control::Label3:
        m_ui.Label3->setText(text);
        m_ui.Label3->adjustSize(); // the score label sizes itself to the score
        break;
    default:
        break;
    }
}

void TForm1::placeOnScreen()
{
    const QScreen *screen = QGuiApplication::screenAt(kLayoutFrame.topLeft());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen)
        move(placeInside(kLayoutFrame, screen->availableGeometry()));
}
