#include "access/notifier.h"

// Qt hands the announcer to assistive technology itself here.

void raisePlatformNotification(QWidget *, const QString &) {}
