// Small helpers of the modes, the settings application, the login and the dispatch: objects of
// the core's table addressed by their index, doing nothing when the table has no such object
// or the main CGOL does not exist.
#pragma once

#include <initializer_list>

#include "core/CZRScaleCore.h"

namespace modes {

void Show(CZRScaleCore& core, int index, bool show);
void ShowAll(CZRScaleCore& core, std::initializer_list<int> indexes, bool show);
void SetStatus(CZRScaleCore& core, int index, int status);
int GetStatus(CZRScaleCore& core, int index);
void SetText(CZRScaleCore& core, int index, const char* text);
const char* GetText(CZRScaleCore& core, int index);  // "" without the object
void SetValue(CZRScaleCore& core, int index, double value);
// The text of an entry object with its dots limited (0: none kept, 1: one kept).
void LimitEntryDots(CZRScaleCore& core, int index, int dots);

}  // namespace modes
