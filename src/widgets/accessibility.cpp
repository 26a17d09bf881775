#include "widgets/accessibility.h"

#include "widgets/announcer.h"
#include "widgets/fieldgroup.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLatin1StringView>

#include <functional>
#include <utility>

namespace {

// A widget's reading with its name, and whether it is unavailable, decided by our widget.
class Interface : public QAccessibleWidget
{
public:
    Interface(QWidget *widget, QAccessible::Role role, std::function<QString()> name,
              std::function<bool()> unavailable = {})
        : QAccessibleWidget(widget, role)
        , m_name(std::move(name))
        , m_unavailable(std::move(unavailable))
    {}

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? m_name() : QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        if (m_unavailable && m_unavailable())
            state.disabled = true;
        return state;
    }

private:
    std::function<QString()> m_name;
    std::function<bool()> m_unavailable;
};

QAccessibleInterface *ourInterface(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    if (className == QLatin1StringView("Announcer")) {
        auto *announcer = static_cast<Announcer *>(widget);
        return new Interface(widget, QAccessible::Notification,
                             [announcer] { return announcer->text(); });
    }
    if (className == QLatin1StringView("FieldGroup")) {
        // Unavailable while its fields are off, whatever it looks like.
        auto *group = static_cast<FieldGroup *>(widget);
        return new Interface(
            widget, QAccessible::Grouping, [group] { return group->title(); },
            [group] { return !group->fieldsEnabled(); });
    }
    if (className == QLatin1StringView("Box"))
        return new QAccessibleWidget(widget, QAccessible::AlertMessage);
    // A plain widget at the top would read as a filler: it is a window, named by its caption.
    if (className == QLatin1StringView("QWidget") && widget->isWindow())
        return new Interface(widget, QAccessible::Window,
                             [widget] { return widget->windowTitle(); });
    return nullptr;
}

} // namespace

void installAccessibleInterfaces()
{
    QAccessible::installFactory(ourInterface);
}
