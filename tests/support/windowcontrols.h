// The window's controls as a user finds them: by their object names (those of `expected::layout`
// and the radio items'). The tests, the benchmarks and the huge-input figures drive the window
// through them.
#pragma once

#include "expected.h"
#include "widgets/fieldgroup.h"
#include "widgets/radiogroup.h"

#include <QGroupBox>
#include <QLabel>
#include <QLatin1StringView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QWidget>

#include <array>
#include <cstdio>
#include <cstdlib>

namespace support {

using namespace Qt::StringLiterals;

// The control named `name` inside `window`; a missing one ends the program at once.
template <typename Widget> Widget *findControl(const QWidget &window, const QString &name)
{
    // The search goes through all descendants and matches type as well as name, so a control that
    // exists under this name but with another class also counts as missing. Aborting here spares
    // every caller a null check.
    auto *control = window.findChild<Widget *>(name);
    if (!control) {
        std::fprintf(stderr, "the window has no %s named %s\n",
                     Widget::staticMetaObject.className(), qUtf8Printable(name));
        std::abort();
    }
    return control;
}

// Every control of the window, and the items of its questions.
struct WindowControls
{
    // Looks each control up once, so the window must be fully built before this and must outlive
    // the struct. Members are initialised in the order they are declared, not the order written
    // here: yesNo and skills copy pointers found earlier and must stay declared after them, or
    // they would copy uninitialised values.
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
        , yesNo{{{RadioGroup1Yes, RadioGroup1No},
                 {RadioGroup2Yes, RadioGroup2No},
                 {RadioGroup3Yes, RadioGroup3No},
                 {RadioGroup4Yes, RadioGroup4No}}}
        , skills(std::to_array({RadioGroup5Practice, RadioGroup5Theory, RadioGroup5Hardware,
                                RadioGroup5Mathematics, RadioGroup5Security,
                                RadioGroup5InformationSystems}))
    {}

    // In the order the questions are asked, counted from 0: questions()[4] is RadioGroup5, the
    // skills question. Tests use the same index for the expected captions and items, so the order
    // must match theirs.
    std::array<RadioGroup *, 5> questions() const
    {
        return {RadioGroup1, RadioGroup2, RadioGroup3, RadioGroup4, RadioGroup5};
    }

    // All the pointers here are borrowed: the window owns the controls, and none may be used once
    // it is gone.
    RadioGroup *RadioGroup1, *RadioGroup2, *RadioGroup3, *RadioGroup4, *RadioGroup5;
    // The same pointers are reachable by index through yesNo: yesNo[2][1] is RadioGroup3No.
    QRadioButton *RadioGroup1Yes, *RadioGroup1No, *RadioGroup2Yes, *RadioGroup2No, *RadioGroup3Yes,
        *RadioGroup3No, *RadioGroup4Yes, *RadioGroup4No;
    // Listed in the order of skills, so that skills[1] is RadioGroup5Theory; a new item needs a
    // place in both.
    QRadioButton *RadioGroup5Practice, *RadioGroup5Theory, *RadioGroup5Hardware,
        *RadioGroup5Mathematics, *RadioGroup5Security, *RadioGroup5InformationSystems;
    // The score entry, closed until the first question is answered with yes. It is looked up as a
    // FieldGroup, so a plain QGroupBox of this name would not be found.
    FieldGroup *GroupBox1;
    // The whole and the fractional part of the score: "185" and "250" are accepted as 185.25.
    QLineEdit *Edit1, *Edit2;
    // Label1 and Label2 name the two score fields. Label4 is the caption of Label3, which stays
    // empty until a score is accepted and then shows it, as in "185,25". Label5 holds the welcome
    // text.
    QLabel *Label1, *Label2, *Label3, *Label4, *Label5;
    // In order: restart, help, exit and enter the score. Button4 is disabled at the start and
    // again once a score is accepted, so a click on it works only in between.
    QPushButton *Button1, *Button2, *Button3, *Button4;
    QGroupBox *GroupBox2;
    // Each names the pane below with the matching place in the list: Label6 goes with Memo1,
    // Label8 with Memo3.
    QLabel *Label6, *Label7, *Label8;
    // The requests, the help and the conclusions. Their text can end with a line break, which a
    // comparison with toPlainText() has to include.
    QPlainTextEdit *Memo1, *Memo2, *Memo3;
    // The items of the four yes-or-no questions, by question: [0] "Так", [1] "Ні".
    std::array<std::array<QRadioButton *, 2>, 4> yesNo;
    // The items of the skills question, by index; one for each of `skillItems`, or this does not
    // compile.
    std::array<QRadioButton *, expected::skillItems.size()> skills;
};

} // namespace support
