// The human-readable line of the barcodes, drawn from dot masks of its characters. Each
// character is drawn once per cell height with the platform's text drawing (Arial, no
// antialiasing) and its dots are kept for the life of the process: labels draw the same few
// characters at the same sizes again and again, and stamping a mask costs a fraction of
// laying out a text.
#pragma once

#include <vector>

#include "platform/paint.h"

namespace etikon {

// A character of the human-readable line with the left edge of its cell.
struct TTextCell {
    int x;
    char c;
};

// Draws the characters black, each cell (the character's text width by cellHeight, cells'
// top at `top`) first filled white, in order, so that a cell covers what the characters
// before it left in its place. The dots are those the text drawing gives, the parts of a
// glyph outside its cell included; everything is clipped to the image.
void DrawTextCells(platform::CBitmap& image, const std::vector<TTextCell>& cells, int top, int cellHeight);

}  // namespace etikon
