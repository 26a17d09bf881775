/*
 * Tries a widget's runtime type cast by cast, so callers can pass a plain QWidget pointer; a null
 * or unmatched one falls through to false, untouched.
 */
#include "widgets/controls.h"

#include "widgets/fieldgroup.h"
#include "widgets/radiogroup.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

bool setControlUsable(QWidget *control, bool usable)
{
    if (auto *group = qobject_cast<RadioGroup *>(control)) {
        group->setItemsEnabled(usable);
    } else if (auto *fields = qobject_cast<FieldGroup *>(control)) {
        fields->setFieldsEnabled(usable);
    } else if (auto *button = qobject_cast<QPushButton *>(control)) {
        // Must come before disabling: Qt hands a disabled widget's focus to the next in the tab
        // chain.
        if (!usable && button->hasFocus())
            button->clearFocus();
        button->setEnabled(usable);
    } else {
        return false;
    }
    return true;
}

void fitLabelToText(QLabel *label)
{
    label->adjustSize();
    // Measured inside the margins: a 16-pixel font in 15 pixels of contents adds 1 to the full
    // height.
    const int missing = label->fontMetrics().height() - label->contentsRect().height();
    if (missing > 0)
        label->resize(label->width(), label->height() + missing);
}

bool setControlText(QWidget *control, const QString &text)
{
    if (auto *field = qobject_cast<QLineEdit *>(control)) {
        field->setText(text);
    } else if (auto *label = qobject_cast<QLabel *>(control)) {
        label->setText(text);
        fitLabelToText(label);
    } else {
        return false;
    }
    return true;
}
