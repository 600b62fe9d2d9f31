// LimitDots: a number text keeps at most n decimal points; later ones are squeezed out.
#include "uikit/LimitDots.h"

void LimitDots(char* text, int n) {
    if (text == nullptr) return;
    int dots = 0;
    char* out = text;
    for (const char* in = text; *in != '\0'; ++in) {
        if (*in == '.' && ++dots > n) continue;
        *out++ = *in;
    }
    *out = '\0';
}
