#include "ui/application.h"

#include "widgets/accessibility.h"
#include "widgets/sessionbus.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QString>
#include <QTranslator>

void prepareApplication()
{
    startSessionBusCheck();
}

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

bool loadQtTranslations()
{
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
        QCoreApplication::installTranslator(translator))
        return true;
    delete translator;
    return false;
}
