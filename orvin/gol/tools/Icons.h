// The symbols drawn on button faces and indicators, each scaled into the box it is given.
#pragma once

#include <string>

#include "PictureStyle.h"

namespace pictures::icons {

// SortMarks skips this call for its entry with direction 0, so that picture stays a bare panel.
void Arrow(PictureCanvas& c, const Box& b, COLORREF ink, char direction);  // 'U', 'D', 'L', 'R'
void DoubleArrow(PictureCanvas& c, const Box& b, COLORREF ink, char direction);
// Takes more than canvas, box and ink, so Letters wraps it in a lambda to make it a lamp symbol,
// passing 0.9 in place of the default size.
void Label(PictureCanvas& c, const Box& b, COLORREF ink, const std::string& utf8, double size = 0.7);
// A symbol with exactly these three parameters can be handed over by name, as Lamp takes
// icons::Printer and Styled takes icons::House. Adding a parameter, even a defaulted one, would
// break those uses, since default arguments are not part of a function's type.
void Printer(PictureCanvas& c, const Box& b, COLORREF ink);
void Feed(PictureCanvas& c, const Box& b, COLORREF ink);
void Copy(PictureCanvas& c, const Box& b, COLORREF ink);
void Cross(PictureCanvas& c, const Box& b, COLORREF ink);
void Check(PictureCanvas& c, const Box& b, COLORREF ink);
void Gear(PictureCanvas& c, const Box& b, COLORREF ink, COLORREF face);
void Power(PictureCanvas& c, const Box& b, COLORREF ink);
void Padlock(PictureCanvas& c, const Box& b, COLORREF ink);
void Person(PictureCanvas& c, const Box& b, COLORREF ink);
void Cart(PictureCanvas& c, const Box& b, COLORREF ink);
void Magnifier(PictureCanvas& c, const Box& b, COLORREF ink);
void Grid(PictureCanvas& c, const Box& b, COLORREF ink);
void Rows(PictureCanvas& c, const Box& b, COLORREF ink);
void House(PictureCanvas& c, const Box& b, COLORREF ink);
void LevelUp(PictureCanvas& c, const Box& b, COLORREF ink);
void Tray(PictureCanvas& c, const Box& b, COLORREF ink, bool into);
void Pencil(PictureCanvas& c, const Box& b, COLORREF ink);
void Database(PictureCanvas& c, const Box& b, COLORREF ink);
void Scale(PictureCanvas& c, const Box& b, COLORREF ink);
void Warning(PictureCanvas& c, const Box& b, COLORREF ink, COLORREF mark);

}  // namespace pictures::icons
