// Entry point of the screen builder, built in its own file later. It does the least that keeps the
// program running; the feature's code replaces this file.
#include "core/CZRScaleCore.h"

// Screens: nothing is built yet, so every table entry stays 0 and the core's object
// operations leave them alone.
platform::BOOL CZRScaleCore::BuildScreens() { return FALSE; }
