// The user's regional settings, as far as the score entry needs them.
#pragma once

#include <QChar>

// The decimal separator of the regional settings, or '.' when it cannot be read (not a single
// character).
QChar regionalDecimalSeparator();
