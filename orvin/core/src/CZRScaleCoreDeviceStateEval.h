// One evaluation of the device state: the texts and codes it puts into the error slots and the
// conditions its later steps read.
#pragma once

#include <string>

#include "core/CZRScaleCore.h"

namespace commodity {

struct Evaluation {
    std::string text[CZRScaleCore::kErrorSlots];
    int code[CZRScaleCore::kErrorSlots] = {};
    bool administrator = false;
    bool problem = false;          // the printer cannot serve a customer on its own
    bool printerMessage = false;   // the printer asks for something (its indicator shows it)
    bool pieceWithoutFactor = false;  // piece goods not counted by weight: the scale does not matter

    void Set(int slot, const std::string& message, int errorCode);
};

// Indicators, buttons, product-card looks, system screen, customer-window marks, basket mode
// and the self-service line and auto-zero.
void ShowDeviceState(CZRScaleCore& core, Evaluation& e);
// The caption of the names-mode button for the mode and the names mode (the card's "home").
void ShowNamesModeCaption(CZRScaleCore& core);
// Each slot whose text differs from the last evaluation's is shown (with a code) or put as a
// plain message; unchanged slots keep what other operations put there.
void ShowSlots(CZRScaleCore& core, const Evaluation& e);

}  // namespace commodity
