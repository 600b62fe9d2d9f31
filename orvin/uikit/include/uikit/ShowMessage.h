// The modal information box with the single button "Продолжить" (placement 0 centred,
// other values low on the screen).
#pragma once

void ShowMessage(const char* message, const char* title, int placement);
