#include "widgets/fieldgroup.h"

#include <QAccessible>
#include <QLineEdit>

namespace {

// The palette of an enabled field for its disabled state too: a field that is off looks the same.
QPalette enabledLook(QPalette palette)
{
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        const auto r = QPalette::ColorRole(role);
        palette.setBrush(QPalette::Disabled, r, palette.brush(QPalette::Inactive, r));
    }
    return palette;
}

} // namespace

FieldGroup::FieldGroup(QWidget *parent)
    : QGroupBox(parent)
{}

FieldGroup::~FieldGroup() = default;

void FieldGroup::setFieldsEnabled(bool enabled)
{
    m_fieldsEnabled = enabled;
    // A field that is off is disabled, so that it takes no click, key or Tab and assistive
    // technology reads it as unavailable, but it keeps the look of an enabled one.
    for (QLineEdit *field : findChildren<QLineEdit *>()) {
        if (!enabled && field->hasFocus())
            field->clearFocus(); // the focus stays on the window, not on the next control
        field->setPalette(enabledLook(field->palette()));
        field->setEnabled(enabled);
    }
    QAccessible::State changed;
    changed.disabled = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}
