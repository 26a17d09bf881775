/*
 * Reads the system locale's separator, which QLocale::setDefault() does not change.
 */
#include "platform/regional.h"

#include <QLocale>
#include <QString>

QChar regionalDecimalSeparator()
{
    const QString point = QLocale::system().decimalPoint();
    return point.size() == 1 ? point.front() : QChar(u'.');
}
