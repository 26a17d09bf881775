#include "platform/sessionbus.h"

// Of the platforms the program is built for, only Linux has Qt's accessibility on a session bus.

void passOverUnansweringSessionBus() {}
