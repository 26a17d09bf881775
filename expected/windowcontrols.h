// The window's controls as a user finds them: by their object names (those of `expected::layout`
// and the radio items'). The benchmarks and the huge-input figures drive the window through them.
// Needs the window's widget layer: link `abiturient_expected_window`.
#pragma once

#include "widgets/fieldgroup.h"
#include "widgets/radiogroup.h"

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

namespace expected {

using namespace Qt::StringLiterals;

// The control named `name` inside `window`; a missing one ends the program at once.
template <typename Widget> Widget *findControl(const QWidget &window, const QString &name)
{
    auto *control = window.findChild<Widget *>(name);
    if (!control) {
        std::fprintf(stderr, "the window has no %s named %s\n",
                     Widget::staticMetaObject.className(), qUtf8Printable(name));
        std::abort();
    }
    return control;
}

// The names of the skills question's items end with these, in the items' order.
inline constexpr std::array<const char *, 6> skillItemNames = {
    "Practice", "Theory", "Hardware", "Mathematics", "Security", "InformationSystems",
};

// Each control a user can reach; the panes' labels and the frames are left out.
struct WindowControls
{
    explicit WindowControls(const QWidget &window)
        : GroupBox1(findControl<FieldGroup>(window, u"GroupBox1"_s))
        , Edit1(findControl<QLineEdit>(window, u"Edit1"_s))
        , Edit2(findControl<QLineEdit>(window, u"Edit2"_s))
        , Label3(findControl<QLabel>(window, u"Label3"_s))
        , Button1(findControl<QPushButton>(window, u"Button1"_s))
        , Button2(findControl<QPushButton>(window, u"Button2"_s))
        , Button3(findControl<QPushButton>(window, u"Button3"_s))
        , Button4(findControl<QPushButton>(window, u"Button4"_s))
        , Memo1(findControl<QPlainTextEdit>(window, u"Memo1"_s))
        , Memo2(findControl<QPlainTextEdit>(window, u"Memo2"_s))
        , Memo3(findControl<QPlainTextEdit>(window, u"Memo3"_s))
    {
        for (int q = 0; q < int(questions.size()); ++q)
            questions[q] = findControl<RadioGroup>(window, u"RadioGroup%1"_s.arg(q + 1));
        for (int q = 0; q < int(yesNo.size()); ++q) {
            yesNo[q][0] = findControl<QRadioButton>(window, u"RadioGroup%1Yes"_s.arg(q + 1));
            yesNo[q][1] = findControl<QRadioButton>(window, u"RadioGroup%1No"_s.arg(q + 1));
        }
        for (int i = 0; i < int(skills.size()); ++i)
            skills[i] = findControl<QRadioButton>(window, u"RadioGroup5"_s +
                                                              QLatin1StringView(skillItemNames[i]));
    }

    // The five questions, RadioGroup1 to RadioGroup5: certificates, diploma, work, payment, skills.
    std::array<RadioGroup *, 5> questions{};
    // The items of the four yes-or-no questions, by question: [0] "Так", [1] "Ні".
    std::array<std::array<QRadioButton *, 2>, 4> yesNo{};
    // The items of the skills question, by index.
    std::array<QRadioButton *, 6> skills{};
    FieldGroup *GroupBox1; // the score entry
    QLineEdit *Edit1;      // the whole part
    QLineEdit *Edit2;      // the fractional part
    QLabel *Label3;        // the accepted score
    QPushButton *Button1;  // restart
    QPushButton *Button2;  // help
    QPushButton *Button3;  // exit
    QPushButton *Button4;  // enter the score
    QPlainTextEdit *Memo1; // requests
    QPlainTextEdit *Memo2; // help
    QPlainTextEdit *Memo3; // conclusions
};

} // namespace expected
