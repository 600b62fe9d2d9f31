// ShowMessage: the modal information box.
#include "uikit/ShowMessage.h"

#include <cstdio>

void ShowMessage(const char* message, const char* title, int) {
    std::fprintf(stderr, "%s: %s\n", title ? title : "", message ? message : "");
}
