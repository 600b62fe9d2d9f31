// Areas of GOL objects as the screen can hold them. Positions and sizes come from scenario
// files and other callers' data; the display server places windows with 16-bit coordinates,
// so a value beyond that is bounded there (with a log line), and every sum or difference the
// toolkit later forms from an area stays far inside the range of int.
#pragma once

#include "gol/GOLTypes.h"

constexpr LONG kGOLMaxCoordinate = 32767;

// The area at (x, y) of w x h with each of the four values bounded to +-kGOLMaxCoordinate.
RECT GOLArea(long long x, long long y, long long w, long long h);

// A RECT with each edge bounded to +-kGOLMaxCoordinate.
RECT GOLBoundedRect(const RECT& r);

// A GOL window's area (screen coordinates) with its width and height bounded to the
// screens' extent: a window larger than every screen together shows nothing more, and its
// back buffer would only take memory.
RECT GOLWindowArea(const RECT& r);
