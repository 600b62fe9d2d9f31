// Pictures: BMP and JPEG (and PNG) decoded from a file or from memory, drawn into a DC.
#pragma once

#include <cstddef>
#include <string>

#include "platform/paint.h"

namespace platform {

class CPicture {
public:
    CPicture() = default;

    // Loads a picture from a native file path (as the path mapping returns it). Returns
    // false, leaving the picture null, when the file is missing or not a picture.
    bool Load(const std::string& path);
    // Loads from bytes in memory (a whole BMP / JPEG / PNG file).
    bool LoadFromMemory(const void* data, std::size_t size);

    bool IsNull() const { return bitmap_.IsNull(); }
    int Width() const { return bitmap_.Width(); }   // pixels
    int Height() const { return bitmap_.Height(); }  // pixels

    // Draws the whole picture scaled into dest (smooth when the DC is in HALFTONE mode). The
    // picture scaled to the last size it was drawn in is kept, so a screen painted again
    // copies it instead of scaling it again (the pixels are the same).
    void Draw(CDC& dc, const RECT& dest) const;
    // Draws at x,y in its own size.
    void Draw(CDC& dc, int x, int y) const;

    const CBitmap& Bitmap() const { return bitmap_; }

private:
    CBitmap bitmap_;
    mutable CBitmap scaled_;       // bitmap_ scaled to scaledWidth_ x scaledHeight_
    mutable int scaledWidth_ = 0, scaledHeight_ = 0;
    mutable bool scaledSmooth_ = false;
};

}  // namespace platform
