// Entry points of the exports and the exchange timer, built in their own files later. They do the
// least that keeps the program running; the feature's code replaces this file.
#include "core/CZRScaleCore.h"

// Exports and the exchange timer.
void CZRScaleCore::ExchangeTimer() {}
platform::BOOL CZRScaleCore::ExportData() { return FALSE; }
platform::BOOL CZRScaleCore::ExportReport(platform::BOOL, int, platform::BOOL) { return FALSE; }
