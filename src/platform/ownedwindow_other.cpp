/*
 * Ownership here is Qt's transient parent alone, with no native call.
 */
#include "platform/ownedwindow.h"

#include <QWindow>

void makeOwnedBy(QWindow *window, QWindow *owner)
{
    window->setTransientParent(owner);
}
