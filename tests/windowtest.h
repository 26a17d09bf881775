// What the window tests share: the window's controls found by their object names, the window
// opened with its boxes recorded, a user's click on a radio item and paste into a field, a pane's
// lines as shown, and the failure of every window test on the report of an action the window
// cannot play.
#pragma once

#include "expected.h"
#include "ui/form1.h"
#include "widgets/boxes.h"
#include "widgets/fieldgroup.h"
#include "widgets/radiogroup.h"

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include <array>

using namespace Qt::StringLiterals;

// The control named `name` inside `window`; a missing one ends the test run at once.
template <typename Widget> Widget *findControl(const QWidget &window, const char *name)
{
    auto *control = window.findChild<Widget *>(QLatin1StringView(name));
    if (!control)
        qFatal("the window has no %s named %s", Widget::staticMetaObject.className(), name);
    return control;
}

// The window's controls, as a user finds them: by what they are called.
struct WindowControls
{
    explicit WindowControls(const QWidget &window)
        : RadioGroup1(findControl<RadioGroup>(window, "RadioGroup1"))
        , RadioGroup2(findControl<RadioGroup>(window, "RadioGroup2"))
        , RadioGroup3(findControl<RadioGroup>(window, "RadioGroup3"))
        , RadioGroup4(findControl<RadioGroup>(window, "RadioGroup4"))
        , RadioGroup5(findControl<RadioGroup>(window, "RadioGroup5"))
        , RadioGroup1Yes(findControl<QRadioButton>(window, "RadioGroup1Yes"))
        , RadioGroup1No(findControl<QRadioButton>(window, "RadioGroup1No"))
        , RadioGroup2Yes(findControl<QRadioButton>(window, "RadioGroup2Yes"))
        , RadioGroup2No(findControl<QRadioButton>(window, "RadioGroup2No"))
        , RadioGroup3Yes(findControl<QRadioButton>(window, "RadioGroup3Yes"))
        , RadioGroup3No(findControl<QRadioButton>(window, "RadioGroup3No"))
        , RadioGroup4Yes(findControl<QRadioButton>(window, "RadioGroup4Yes"))
        , RadioGroup4No(findControl<QRadioButton>(window, "RadioGroup4No"))
        , RadioGroup5Practice(findControl<QRadioButton>(window, "RadioGroup5Practice"))
        , RadioGroup5Theory(findControl<QRadioButton>(window, "RadioGroup5Theory"))
        , RadioGroup5Hardware(findControl<QRadioButton>(window, "RadioGroup5Hardware"))
        , RadioGroup5Mathematics(findControl<QRadioButton>(window, "RadioGroup5Mathematics"))
        , RadioGroup5Security(findControl<QRadioButton>(window, "RadioGroup5Security"))
        , RadioGroup5InformationSystems(
              findControl<QRadioButton>(window, "RadioGroup5InformationSystems"))
        , GroupBox1(findControl<FieldGroup>(window, "GroupBox1"))
        , Edit1(findControl<QLineEdit>(window, "Edit1"))
        , Edit2(findControl<QLineEdit>(window, "Edit2"))
        , Label1(findControl<QLabel>(window, "Label1"))
        , Label2(findControl<QLabel>(window, "Label2"))
        , Label3(findControl<QLabel>(window, "Label3"))
        , Label4(findControl<QLabel>(window, "Label4"))
        , Label5(findControl<QLabel>(window, "Label5"))
        , Button1(findControl<QPushButton>(window, "Button1"))
        , Button2(findControl<QPushButton>(window, "Button2"))
        , Button3(findControl<QPushButton>(window, "Button3"))
        , Button4(findControl<QPushButton>(window, "Button4"))
        , GroupBox2(findControl<QGroupBox>(window, "GroupBox2"))
        , Label6(findControl<QLabel>(window, "Label6"))
        , Label7(findControl<QLabel>(window, "Label7"))
        , Label8(findControl<QLabel>(window, "Label8"))
        , Memo1(findControl<QPlainTextEdit>(window, "Memo1"))
        , Memo2(findControl<QPlainTextEdit>(window, "Memo2"))
        , Memo3(findControl<QPlainTextEdit>(window, "Memo3"))
    {}

    std::array<RadioGroup *, 5> questions() const
    {
        return {RadioGroup1, RadioGroup2, RadioGroup3, RadioGroup4, RadioGroup5};
    }

    RadioGroup *RadioGroup1, *RadioGroup2, *RadioGroup3, *RadioGroup4, *RadioGroup5;
    QRadioButton *RadioGroup1Yes, *RadioGroup1No, *RadioGroup2Yes, *RadioGroup2No, *RadioGroup3Yes,
        *RadioGroup3No, *RadioGroup4Yes, *RadioGroup4No;
    QRadioButton *RadioGroup5Practice, *RadioGroup5Theory, *RadioGroup5Hardware,
        *RadioGroup5Mathematics, *RadioGroup5Security, *RadioGroup5InformationSystems;
    FieldGroup *GroupBox1;
    QLineEdit *Edit1, *Edit2;
    QLabel *Label1, *Label2, *Label3, *Label4, *Label5;
    QPushButton *Button1, *Button2, *Button3, *Button4;
    QGroupBox *GroupBox2;
    QLabel *Label6, *Label7, *Label8;
    QPlainTextEdit *Memo1, *Memo2, *Memo3;
};

// The window as the window tests open it: shown and made active, with a comma for the decimal
// separator, its boxes recorded in `boxes` in place of being shown. The real boxes come back
// when it goes.
struct OpenWindow
{
    OpenWindow()
    {
        setBoxRecorder([this](const ShownBox &box) { boxes.append(box); });
        window.setDecimalSeparatorSource([] { return QChar(u','); });
        window.show();
        QApplication::setActiveWindow(&window);
    }
    ~OpenWindow() { setBoxRecorder({}); }
    Q_DISABLE_COPY_MOVE(OpenWindow)

    // Waits until the window is active; false when it does not become so.
    bool ready() { return QTest::qWaitForWindowActive(&window); }

    QList<ShownBox> boxes;
    TForm1 window;
    const WindowControls ui{window};
};

// A radio item takes clicks on its button and caption, not on the empty rest of its width.
inline QPoint clickPoint(QRadioButton *item)
{
    QStyleOptionButton option;
    option.initFrom(item);
    option.text = item->text();
    return item->style()->subElementRect(QStyle::SE_RadioButtonClickRect, &option, item).center();
}

inline void click(QRadioButton *item)
{
    QTest::mouseClick(item, Qt::LeftButton, {}, clickPoint(item));
}

// A user's paste into a field that has the focus: the clipboard takes the text, and Ctrl+V puts
// it in place of the selection.
inline void paste(QLineEdit *field, const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
}

// A pane's lines as shown: a text that ends with a line break shows an empty last line.
inline QStringList paneLines(const QPlainTextEdit *pane)
{
    return pane->toPlainText().split(u'\n');
}

// A rule that names a control for an action it cannot take is a programming error that the
// window reports with a warning: the test function that sees one fails. Call it in init(), since
// the patterns go at the end of each test function.
inline void failOnUnplayableActions()
{
    QTest::failOnWarning(
        QRegularExpression(u"^"_s + QRegularExpression::escape(expected::unplayableAction)));
}

// The conclusions of the typical consultation: 185 and 250, a diploma, full time, no payment, the
// second skill item.
inline QStringList typicalConclusions()
{
    return expected::fullTime + expected::shortenedTerm +
           QStringList{expected::specialties[1],
                       expected::otherSpecialtyReason,
                       expected::fullTimePassScore,
                       QString::number(expected::fullTimePassScores[1]),
                       expected::budget,
                       expected::noMoreQuestions};
}
