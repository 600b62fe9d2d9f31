// Font creation with the few values the system sets.
#include "uikit/CreateFontSimple.h"

platform::CFont CreateFontSimple(int height, int weight, platform::BOOL italic,
                                 platform::BYTE charSet, const char* face) {
    return platform::CFont::Create(height, weight, italic != 0, charSet, face != nullptr ? face : "");
}
