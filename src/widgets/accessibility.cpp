#include "widgets/accessibility.h"

#include "widgets/announcer.h"
#include "widgets/fieldgroup.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QGroupBox>
#include <QLatin1StringView>

namespace {

class AnnouncerInterface : public QAccessibleWidget
{
public:
    explicit AnnouncerInterface(Announcer *announcer)
        : QAccessibleWidget(announcer, QAccessible::Notification)
    {}

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? static_cast<Announcer *>(widget())->text() : QString();
    }
};

// A field group reads as unavailable while its fields are off, whatever it looks like.
class FieldGroupInterface : public QAccessibleWidget
{
public:
    explicit FieldGroupInterface(FieldGroup *group)
        : QAccessibleWidget(group, QAccessible::Grouping)
    {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return static_cast<QGroupBox *>(widget())->title();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        if (!static_cast<FieldGroup *>(widget())->fieldsEnabled())
            state.disabled = true;
        return state;
    }
};

// A window named by its caption; a plain widget at the top would read as a filler.
class WindowInterface : public QAccessibleWidget
{
public:
    explicit WindowInterface(QWidget *window)
        : QAccessibleWidget(window, QAccessible::Window)
    {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return widget()->windowTitle();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface *ourInterface(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    if (className == QLatin1StringView("Announcer"))
        return new AnnouncerInterface(static_cast<Announcer *>(widget));
    if (className == QLatin1StringView("FieldGroup"))
        return new FieldGroupInterface(static_cast<FieldGroup *>(widget));
    if (className == QLatin1StringView("Box"))
        return new QAccessibleWidget(widget, QAccessible::AlertMessage);
    if (className == QLatin1StringView("QWidget") && widget->isWindow())
        return new WindowInterface(widget);
    return nullptr;
}

} // namespace

void installAccessibleInterfaces()
{
    QAccessible::installFactory(ourInterface);
}
