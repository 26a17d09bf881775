#include "ui/application.h"

#include "access/accessibility.h"
#include "platform/sessionbus.h"
#include "widgets/windowstyle.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QString>
#include <QTranslator>

namespace {

// The icon of every window: the copy built into the program, PNGs at the sizes that title bars,
// task bars and window switchers ask for, so that each finds one made for it. The icon theme is
// not asked even where the package installed the same picture there: that copy is scalable, and
// Qt draws it only by loading its svg plugins and reading the theme's index and cache before the
// window maps, milliseconds of the start for a picture the program already holds; and Qt puts a
// scalable icon into the X icon property at its largest size alone, which task bars then scale.
QIcon programIcon()
{
    QIcon builtIn;
    for (const int size : {16, 24, 32, 48, 64, 128})
        builtIn.addFile(QStringLiteral(":/icons/%1.png").arg(size), QSize(size, size));
    return builtIn;
}

} // namespace

void prepareApplication()
{
    passOverUnansweringSessionBus();
}

void setUpApplication()
{
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Microsoft Sans Serif"),
                                QStringLiteral("Liberation Sans Narrow"),
                                QStringLiteral("Nimbus Sans Narrow")});
    setWindowStyle();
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
