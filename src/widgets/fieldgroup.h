// A group box of entry fields that can be switched off without changing its look: while off, its
// edits ignore clicks and typing and Tab passes them by, but nothing greys. Assistive technology
// reads the group and its edits as unavailable meanwhile.
#pragma once

#include <QGroupBox>

class FieldGroup : public QGroupBox
{
    Q_OBJECT

public:
    explicit FieldGroup(QWidget *parent = nullptr);
    ~FieldGroup() override;
    Q_DISABLE_COPY_MOVE(FieldGroup)

    void setFieldsEnabled(bool enabled);
    bool fieldsEnabled() const { return m_fieldsEnabled; }

private:
    bool m_fieldsEnabled = true;
    QStyle *m_enabledLook = nullptr; // the style the fields draw with: owned by the group
};
