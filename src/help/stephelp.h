// The help button's texts, chosen by the open step of the consultation.
#pragma once

#include <QStringList>

namespace help {

// The help text for `step` (the consultation's step number, 0 to 5), one entry per line to append;
// an empty entry is an empty line. Any other number gets the text on the competitive score, the
// same as step 0.
QStringList stepHelp(int step);

} // namespace help
