// CGOLImage: one loaded picture file (BMP or JPEG) and its size in pixels.
#pragma once

#include <platform/picture.h>

#include "gol/GOLPlatform.h"

class CGOLImage {
public:
    // Loads a file below the allowed folders (GOLFileAccess); FALSE when it is missing,
    // outside them or not a picture (width and height are then 0).
    BOOL Load(const char* path);
    // Draws the whole picture into the rectangle.
    BOOL Render(GOLDC& dc, const RECT& r) const;

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    long long FileSize() const { return m_fileSize; }

private:
    platform::CPicture m_picture;
    int m_height = 0;
    long long m_fileSize = 0;
    int m_width = 0;
};
