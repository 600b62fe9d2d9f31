// Device polling, the status evaluation and the product display that printing, zero and tare
// call, built with the device state and the commodity screen later. They do the least that
// keeps the program running; the feature's code replaces this file.
#include "core/CZRScaleCore.h"

void CZRScaleCore::PollDevices(int) {}
void CZRScaleCore::EvaluateStatus() {}
void CZRScaleCore::ShowProduct(CZRRecordProduct&, int, int) {}
