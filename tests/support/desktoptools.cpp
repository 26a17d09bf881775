/*
 * Gathers every missing command and library before it prints, so that one SKIP line names them
 * all; the first gap does not end the search.
 */
#include "desktoptools.h"

#include <QProcess>
#include <QStandardPaths>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace support {

bool toolsFound(const char *what, const QStringList &more, bool atspiClient)
{
    QStringList missing;
    for (const QString &tool :
         QStringList{u"Xvfb"_s, u"openbox"_s, u"xdotool"_s, u"dbus-run-session"_s, u"dbus-send"_s} +
             more)
        if (QStandardPaths::findExecutable(tool).isEmpty())
            missing.append(tool);
    // execute() returns a negative code when the client cannot be started, so that counts as
    // missing too.
    if (atspiClient &&
        QProcess::execute(QStringLiteral(ABITURIENT_ATSPI_CLIENT), {u"--check"_s}) != 0)
        missing.append(u"python3-gi and gir1.2-atspi-2.0 for the AT-SPI client"_s);
    if (missing.isEmpty())
        return true;
    std::printf("SKIP: %s needs %s, not found (scripts/deps.sh test installs them)\n", what,
                qPrintable(missing.join(u", "_s)));
    return false;
}

} // namespace support
