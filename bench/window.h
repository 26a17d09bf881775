// Drives the real window for the benchmarks: calls its handlers and brings it to a step of the
// consultation the way a person would answer, processing the events after each call. Include it
// in one source file per program: it holds explicit instantiations.
#pragma once

#include "consult/questions.h"
#include "ui/form1.h"

#include <QCoreApplication>
#include <QRadioButton>

#include <array>
#include <functional>
#include <utility>

namespace bench {

// The handlers, and `play` that plays a rule's actions, are private members of the window.
// An explicit instantiation may name a private member, which lets the benchmark call each
// handler itself rather than through a control, with no seam in the window.
template <typename Tag, typename Tag::type member> struct PrivateAccess
{
    friend typename Tag::type privateMember(Tag) { return member; }
};

#define ABITURIENT_PRIVATE(name, memberType)                                                       \
    struct name##Tag                                                                               \
    {                                                                                              \
        using type = memberType;                                                                   \
        friend type privateMember(name##Tag);                                                      \
    };                                                                                             \
    template struct PrivateAccess<name##Tag, &TForm1::name>;

using Handler = void (TForm1::*)();
ABITURIENT_PRIVATE(FormCreate, Handler)
ABITURIENT_PRIVATE(Button1Click, Handler)
ABITURIENT_PRIVATE(RadioGroup1Click, Handler)
ABITURIENT_PRIVATE(Button4Click, Handler)
ABITURIENT_PRIVATE(Button2Click, Handler)
ABITURIENT_PRIVATE(RadioGroup2Click, Handler)
ABITURIENT_PRIVATE(RadioGroup3Click, Handler)
ABITURIENT_PRIVATE(RadioGroup4Click, Handler)
ABITURIENT_PRIVATE(RadioGroup5Click, Handler)
ABITURIENT_PRIVATE(Button3Click, Handler)
ABITURIENT_PRIVATE(play, void (TForm1::*)(const WindowActions &))

#undef ABITURIENT_PRIVATE

// The window under test, made by the benchmark's main().
inline TForm1 *form = nullptr;

inline const Ui::TForm1 &ui()
{
    return form->controls();
}

// Everything the call left to do: posted events, layout, the paint of what changed.
inline void settle()
{
    QCoreApplication::processEvents();
}

template <typename Tag> void call()
{
    (form->*privateMember(Tag{}))();
}

inline void check(RadioGroup *group, int item)
{
    group->items().at(item)->setChecked(true);
}

// Brings the window to `step` along the typical consultation: certificates, a score of 150.5, a
// diploma "Ні", no work, paying "Так". It shows the window again if "Вихід" closed it.
inline void reach(TConsultStep step)
{
    if (!form->isVisible())
        form->show();
    call<Button1ClickTag>();
    if (step != csScore) {
        check(ui().RadioGroup1, 0);
        call<RadioGroup1ClickTag>();
        ui().Edit1->setText(QStringLiteral("150"));
        ui().Edit2->setText(QStringLiteral("500"));
        call<Button4ClickTag>();
    }
    const std::array<std::pair<TConsultStep, std::function<void()>>, 3> answers = {{
        {csWork, [] { check(ui().RadioGroup2, 1), call<RadioGroup2ClickTag>(); }},
        {csPayment, [] { check(ui().RadioGroup3, 1), call<RadioGroup3ClickTag>(); }},
        {csSkills, [] { check(ui().RadioGroup4, 0), call<RadioGroup4ClickTag>(); }},
    }};
    for (const auto &[reached, answer] : answers) {
        if (step < reached)
            break;
        answer();
    }
    settle();
}

} // namespace bench
