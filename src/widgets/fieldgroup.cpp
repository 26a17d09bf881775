#include "widgets/fieldgroup.h"

#include "access/accessibility.h"

#include <QAccessible>
#include <QLatin1StringView>
#include <QLineEdit>
#include <QProxyStyle>
#include <QStyleOption>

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

// Windows' own style draws an edit's frame and panel greyed from its disabled state, whatever its
// palette says: for the fields it draws them as enabled, so a closed field looks the same there
// too.
class EnabledLookStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option);
        if (!frame || option->state.testFlag(State_Enabled)) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        QStyleOptionFrame enabled(*frame);
        enabled.state |= State_Enabled;
        enabled.palette.setCurrentColorGroup(QPalette::Inactive);
        QProxyStyle::drawPrimitive(element, &enabled, painter, widget);
    }
};

// Unavailable while its fields are off, whatever it looks like.
QAccessibleInterface *groupInterface(const QString &className, QObject *object)
{
    if (className != QLatin1StringView("FieldGroup") || !object || !object->isWidgetType())
        return nullptr;
    auto *group = static_cast<FieldGroup *>(object);
    return new AccessibleReading(
        group, QAccessible::Grouping, [group] { return group->title(); },
        [group] { return !group->fieldsEnabled(); });
}

} // namespace

FieldGroup::FieldGroup(QWidget *parent)
    : QGroupBox(parent)
{
    QAccessible::installFactory(groupInterface); // before the group first reads as anything
}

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
        if (!m_enabledLook) {
            m_enabledLook = new EnabledLookStyle;
            m_enabledLook->setParent(this);
        }
        if (field->style() != m_enabledLook)
            field->setStyle(m_enabledLook);
        field->setEnabled(enabled);
    }
    reportAvailabilityChanged(this);
}
