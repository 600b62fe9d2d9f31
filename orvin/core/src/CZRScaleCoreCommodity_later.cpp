// Operations the commodity screen calls that belong to the product card, the hot keys, the
// database view and the modes. They do the least that keeps the program running; the
// features' code replaces this file.
#include "core/CZRScaleCore.h"

void CZRScaleCore::ShowCardPanel(int) {}
