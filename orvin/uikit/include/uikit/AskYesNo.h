// The modal question with "Да" and "Нет" (placement 0 centred, other values low).
#pragma once

#include <platform/types.h>

// TRUE when "Да" was chosen (Enter also answers "Да"); "Нет", Esc and a dialog that could
// not be run give FALSE.
platform::BOOL AskYesNo(const char* message, const char* title, int placement);
