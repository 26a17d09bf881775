// Drives the real window for the benchmarks as a user does: through its controls, found by their
// object names, with clicks on its buttons and radio items and texts put into its fields, the
// events processed after each step. It brings the window to a step of the consultation the way a
// person would answer.
#pragma once

#include "consult/consultstate.h"
#include "ui/form1.h"
#include "windowcontrols.h"

#include <QCoreApplication>
#include <QRadioButton>
#include <QString>
#include <QtGlobal>

#include <memory>
#include <optional>

namespace bench {

// Where no platform is given, as when a benchmark is run by hand: the offscreen platform on the
// virtual screen scripts/bench.sh gives it, 1920 × 1080, which holds the whole window as a desktop
// does. On Qt's own 800 × 600 offscreen screen the window would open smaller, its layout scrolled.
// Call it before the application object is made.
inline void useBenchmarkScreen()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" ABITURIENT_BENCH_SCREEN);
}

// Everything a step left to do: posted events, layout, the paint of what changed.
inline void settle()
{
    QCoreApplication::processEvents();
}

// The one window under test and its controls. makeWindow() makes it (again) and shows it.
inline std::unique_ptr<TForm1> window;
inline std::optional<support::WindowControls> found;

inline TForm1 &form()
{
    return *window;
}

inline const support::WindowControls &ui()
{
    return *found;
}

// Ends the window there is, so that there is only ever one (the program keeps a pointer to it).
inline void endWindow()
{
    found.reset();
    window.reset();
}

// The window made and shown: its opening state played, then the first paint.
inline void makeWindow()
{
    endWindow();
    window = std::make_unique<TForm1>();
    window->show();
    found.emplace(*window);
    settle();
}

// The items of a yes-or-no question, 0 for the certificates to 3 for the payment.
inline QRadioButton *yes(int question)
{
    return ui().yesNo[question][0];
}
inline QRadioButton *no(int question)
{
    return ui().yesNo[question][1];
}

// The typical consultation from a restart as far as `step`: certificates "Так", a score of 150.5
// typed, a diploma "Ні", no work, paying "Так". The restart clears every selection, so each item
// clicked is a new one and fires its question.
inline void reach(TConsultStep step)
{
    if (!form().isVisible())
        form().show(); // "Вихід" closed it
    ui().Button1->click();
    if (step != csScore) {
        yes(0)->click();
        ui().Edit1->setText(QStringLiteral("150"));
        ui().Edit2->setText(QStringLiteral("500"));
        ui().Button4->click();
    }
    if (step >= csWork)
        no(1)->click();
    if (step >= csPayment)
        no(2)->click();
    if (step >= csSkills)
        yes(3)->click();
    settle();
}

} // namespace bench
