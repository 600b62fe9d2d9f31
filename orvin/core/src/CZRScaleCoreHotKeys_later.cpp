// Entry points of the hot keys, built in their own files later. They do the least that keeps the
// program running; the feature's code replaces this file.
#include "core/CZRScaleCore.h"

void CZRScaleCore::ShowHotKeyPage(int, int) {}
