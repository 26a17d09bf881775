/*
 * Sets the classic style on the whole application, replacing the platform's default.
 */
#include "widgets/windowstyle.h"

#include "widgets/classicstyle.h"

#include <QApplication>

void setWindowStyle()
{
    QApplication::setStyle(newClassicStyle());
}
