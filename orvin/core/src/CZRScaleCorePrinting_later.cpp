// Entry points of printing, zero, tare and feed, built in their own files later. They do the least
// that keeps the program running; the feature's code replaces this file.
#include "core/CZRScaleCore.h"

platform::BOOL CZRScaleCore::PrintLabel() { return FALSE; }
void CZRScaleCore::Feed() {}
void CZRScaleCore::Tare() {}
void CZRScaleCore::Zero() {}
