// Entry points of the loading protocol, built in its own file later. It does the least that keeps the
// program running; the feature's code replaces this file.
#include "core/CZRScaleCore.h"

// Loading protocol: no session is held, so there is nothing to reset, accept or read.
void CZRScaleCore::ResetLoadingProtocol() {}
void CZRScaleCore::AcceptClient(int) {}
void CZRScaleCore::ReceiveData(int) {}
void CZRScaleCore::CloseClient(int) {}
