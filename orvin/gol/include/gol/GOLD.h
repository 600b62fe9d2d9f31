// GOLD: the object descriptor, the fixed property record of every GOL object. The creator
// fills one and the object's constructor copies it; the descriptor owns its text.
#pragma once

#include <cstdint>

#include "gol/GOLTypes.h"

struct GOLD {
    static constexpr int kPictureMax = 259;  // characters of `picture`, then a NUL

    std::uint16_t id = 0;      // given by CGOL when added; 0 = not yet added
    std::int32_t kind = 0;     // GOL_FONT, GOL_PICTURE, ...
    std::int32_t subtype = 0;  // variant within the kind
    HWND hWnd = nullptr;       // own window: windows and the keypad only
    std::uint16_t parent = 0;  // id of the holding GOL window; 0 = the owner window
    std::int16_t link = 0;     // object this one is linked to
    std::int16_t backLink = 0; // object linked to this one
    BOOL hidden = FALSE;
    BOOL disabled = FALSE;
    RECT area{};
    char picture[kPictureMax + 1] = {};
    std::int32_t timer = 0;
    COLORREF color = 0;
    COLORREF backColor = 0;
    char* text = nullptr;      // owned heap text; null = none
    std::int32_t size = 0;
    std::int32_t status = 0;
    double value = 0.0;
    std::int32_t border = 0;
    std::int32_t option = 0;

    GOLD() = default;
    GOLD(const GOLD& other);
    GOLD& operator=(const GOLD& other);
    ~GOLD();

    // Replaces the owned text by a copy (null: none).
    void SetTextCopy(const char* t);
    // Copies at most 259 characters of the name (null: empty).
    void SetPictureCopy(const char* name);
};
