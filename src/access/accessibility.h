// How the program presents itself to assistive technology where Qt's own reading would mislead,
// for what is no widget's own: a value under a caption as itself, a one-line field's text as one
// run of attributes placed where it is drawn, and the program's window as a window named by its
// caption. Each of our widgets installs its own reading beside its class, from the pieces here.
#pragma once

#include <QAccessible>
#include <QAccessibleWidget>
#include <QString>

#include <functional>

class QWidget;

// Installs the readings above for the whole application, and has the loss of the accessibility
// bus reported once, not once per key press; call it once the application object exists.
void installAccessibleInterfaces();

// Tells assistive technology that `group` now reads as usable or as unavailable, as its controls
// are: a client keeps the states it has read until it is told of a change, and Qt tells it only
// when the widget itself is enabled or disabled.
void reportAvailabilityChanged(QWidget *group);

// A widget's reading with its name, and whether it is unavailable, decided by our widget.
class AccessibleReading : public QAccessibleWidget
{
public:
    AccessibleReading(QWidget *widget, QAccessible::Role role, std::function<QString()> name,
                      std::function<bool()> unavailable = {});

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;

private:
    std::function<QString()> m_name;
    std::function<bool()> m_unavailable;
};
