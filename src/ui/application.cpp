#include "ui/application.h"

#include "widgets/accessibility.h"
#include "widgets/sessionbus.h"

#include <QApplication>
#include <QFont>
#include <QString>

void setUpApplication()
{
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Microsoft Sans Serif"),
                                QStringLiteral("Liberation Sans Narrow"),
                                QStringLiteral("Nimbus Sans Narrow")});
#ifndef Q_OS_WIN
    // Windows draws group captions on the frame line itself; elsewhere the classic style does.
    QApplication::setStyle(QStringLiteral("Windows"));
#endif
    passOverUnansweringSessionBus();
    installAccessibleInterfaces();
}
