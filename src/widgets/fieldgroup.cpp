#include "widgets/fieldgroup.h"

#include <QLineEdit>

FieldGroup::FieldGroup(QWidget *parent)
    : QGroupBox(parent)
{}

FieldGroup::~FieldGroup() = default;

void FieldGroup::setFieldsEnabled(bool enabled)
{
    m_fieldsEnabled = enabled;
    for (QLineEdit *field : findChildren<QLineEdit *>()) {
        if (!enabled && field->hasFocus())
            field->clearFocus(); // the focus stays on the window, not on the next control
        field->setFocusPolicy(enabled ? Qt::StrongFocus : Qt::NoFocus);
        field->setAttribute(Qt::WA_TransparentForMouseEvents, !enabled);
    }
}
