#include "ui/application.h"

#include "access/accessibility.h"
#include "platform/sessionbus.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QImageReader>
#include <QLibraryInfo>
#include <QLocale>
#include <QString>
#include <QTranslator>

namespace {

// The icon of every window: the icon theme's, where the program's icon is installed there and can
// be drawn, and otherwise the copy built into the program. The installed icon is scalable, which
// Qt draws only with its svg plugin (Debian's libqt6svg6): where there is none, the theme is not
// even asked, since looking the icon up there and trying every image plugin on it would take
// several milliseconds of the start for an icon that cannot be drawn.
QIcon programIcon()
{
    if (QImageReader::supportedImageFormats().contains("svg")) {
        const QIcon themed = QIcon::fromTheme(QStringLiteral("ua.abiturient.Abiturient"));
        if (!themed.isNull() && !themed.pixmap(32).isNull())
            return themed;
    }
    QIcon builtIn;
    for (const int size : {16, 24, 32, 48, 64, 128})
        builtIn.addFile(QStringLiteral(":/icons/%1.png").arg(size), QSize(size, size));
    return builtIn;
}

} // namespace

// From Qt 6.8 on, making the application object connects to the session bus already (a bus that
// never answers would hold it there for good), so the bus is checked before it is made. Qt 6.4
// connects only once a widget asks for assistive technology: the bus's answer is awaited in the
// background while the application object is made, and the check is decided after.
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
#define ABITURIENT_BUS_CHECKED_FIRST 1
#endif

void prepareApplication()
{
#ifdef ABITURIENT_BUS_CHECKED_FIRST
    passOverUnansweringSessionBus();
#else
    startSessionBusCheck();
#endif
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
#ifndef ABITURIENT_BUS_CHECKED_FIRST
    passOverUnansweringSessionBus();
#endif
    installAccessibleInterfaces();
    QApplication::setWindowIcon(programIcon());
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
