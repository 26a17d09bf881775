/*
 * Gives callers the same function with an empty body here.
 */
#include "platform/taskbarentry.h"

void labelTaskBarEntry(QWidget *) {}
