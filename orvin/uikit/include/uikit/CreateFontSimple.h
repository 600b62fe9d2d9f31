// A font from height, weight, italic, character set and face; everything else default.
#pragma once

#include <platform/paint.h>

platform::CFont CreateFontSimple(int height, int weight, platform::BOOL italic,
                                 platform::BYTE charSet, const char* face);
