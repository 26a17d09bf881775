/*
 * Does nothing, so the application keeps the style Qt picked.
 */
#include "widgets/windowstyle.h"

void setWindowStyle() {}
